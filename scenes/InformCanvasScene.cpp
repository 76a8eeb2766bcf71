/*
 * Builds one canvas with four hidden message panels, a popup and a notice, each in an OK-only and
 * a Yes/No form, and hands them to the InformCanvas component. A panel is a root with a
 * CanvasGroup, an inner window or toast, and an Animator with an Enter and an Exit state. Its
 * buttons call the positive or negative response on the panel's component, and its Exit clip ends
 * by calling DisableInformation on that same component.
 */
#include "scenes/InformCanvasScene.h"

#include "foundation/InformCanvas.h"
#include "scenes/UiBuild.h"
#include "scenes/art/UiArt.h"

namespace spider {
namespace {

const Color kInk = Color::FromRgb(0x3B2A14);
const Color kLight = Color::FromRgb(0xFFF8E7);

// Pop in when shown; pop out on "Exit", then hide through the panel itself.
void AddPopAnimation(GameObject* root, const std::string& window, UserInformer* informer) {
    auto* animator = root->AddComponent<Animator>();
    auto enter = std::make_shared<AnimationClip>();
    enter->name = "Enter";
    enter->length = 0.28f;
    // The ease is set just before the track it is meant for, so the order of these lines matters.
    // OutBack runs a little past the end value, which gives the window its bounce.
    enter->ease = Ease::OutBack;
    enter->Scale(window, {{0, {0.7f, 0.7f, 1}}, {0.28f, {1, 1, 1}}});
    enter->ease = Ease::OutQuad;  // the fade eases without overshoot
    // The fade is done at 0.18 s while the scale runs on to 0.28 s, so the panel is fully opaque
    // before it stops growing.
    enter->Alpha("", {{0, 0}, {0.18f, 1}});
    auto exit = std::make_shared<AnimationClip>();
    exit->name = "Exit";
    exit->length = 0.18f;
    exit->ease = Ease::InQuad;
    exit->Scale(window, {{0, {1, 1, 1}}, {0.18f, {0.85f, 0.85f, 1}}});
    exit->Alpha("", {{0, 1}, {0.18f, 0}});
    Ref<UserInformer> owner(informer);
    // The event sits at the clip's full length, when alpha has reached 0; an earlier time would
    // cut the fade short.
    exit->Event(0.18f, [owner] {
        if (owner) owner->DisableInformation();
    });
    animator->AddState("Enter", enter);
    animator->AddState("Exit", exit);
    informer->InformerAnimator = animator;
}

template <typename T>
T* BuildPopup(GameObject* canvas, const std::string& name, bool confirm) {
    GameObject* root = build::Stretched(name, canvas);
    root->AddComponent<CanvasGroup>();
    build::AddDim(root, 0.55f);  // dims and blocks the screen below
    GameObject* window = build::Rect("Window", root, {0.5f, 0.5f}, {0, 0}, {980, 560});
    build::AddImage(window, art::DialogPanel());

    auto* popup = root->AddComponent<T>();
    GameObject* title = build::Rect("PopupTitle", window, {0.5f, 1}, {0, -40}, {880, 90});
    popup->PopupTitle = build::AddLabel(title, "Spider", 58, kInk, true);
    GameObject* info = build::Rect("Info", window, {0.5f, 0.5f}, {0, 30}, {860, 230});
    popup->Info = build::AddLabel(info, "", 42, kInk);

    Ref<T> self(popup);
    // A factory for click handlers: answer(true) returns a lambda with its own copies of the
    // handle and the choice, so it stays valid after this function returns.
    auto answer = [self](bool positive) {
        return [self, positive] {
            if (!self) return;
            self->PlayClick();
            if (positive)
                self->OnPositiveResponse();
            else
                self->OnNegativeResponse();
        };
    };
    // The single OK button counts as a positive response, the same path as Yes.
    if (confirm) {
        build::AddButton(window, "NoButton", {0.5f, 0}, {-200, 50}, {340, 110}, art::SecondaryButton(), "No", kLight,
                         answer(false));
        build::AddButton(window, "YesButton", {0.5f, 0}, {200, 50}, {340, 110}, art::PrimaryButton(), "Yes", kLight,
                         answer(true));
    } else {
        build::AddButton(window, "OkButton", {0.5f, 0}, {0, 50}, {380, 110}, art::PrimaryButton(), "OK", kLight,
                         answer(true));
    }
    AddPopAnimation(root, "Window", popup);
    root->SetActive(false);
    return popup;
}

// Wired like the popup, but it hangs from the top edge, adds no dim over the screen and has no
// title.
GeneralNotification* BuildNotice(GameObject* canvas, const std::string& name, bool confirm) {
    GameObject* root = build::Rect(name, canvas, {0.5f, 1}, {0, -40}, {1160, 170});
    root->AddComponent<CanvasGroup>();
    GameObject* toast = build::Stretched("Toast", root);
    build::AddImage(toast, art::ToastPanel());
    auto* notice = root->AddComponent<GeneralNotification>();
    // A second 190-wide button has to fit beside the text, so the text gives up 180 units.
    float textWidth = confirm ? 680 : 860;
    GameObject* info = build::Rect("Info", toast, {0, 0.5f}, {40, 0}, {textWidth, 130});
    notice->Info = build::AddLabel(info, "", 40, kLight, false, TextAnchor::MiddleLeft);
    Ref<GeneralNotification> self(notice);
    auto answer = [self](bool positive) {
        return [self, positive] {
            if (!self) return;
            if (positive)
                self->OnPositiveResponse();
            else
                self->OnNegativeResponse();
        };
    };
    if (confirm) {
        build::AddButton(toast, "NoButton", {1, 0.5f}, {-230, 0}, {190, 96}, art::SecondaryButton(), "No", kLight,
                         answer(false));
        build::AddButton(toast, "YesButton", {1, 0.5f}, {-24, 0}, {190, 96}, art::PrimaryButton(), "Yes", kLight,
                         answer(true));
    } else {
        build::AddButton(toast, "OkButton", {1, 0.5f}, {-24, 0}, {190, 96}, art::PrimaryButton(), "OK", kLight,
                         answer(true));
    }
    AddPopAnimation(root, "Toast", notice);
    root->SetActive(false);
    return notice;
}

}  // namespace

GameObject* BuildInformCanvas() {
    // The order 100 is above the 0, 20 and 30 used by the menu scene's canvases, so messages
    // appear over the menu, its panels and the store.
    GameObject* canvas = build::Canvas("InformCanvas", 100);
    auto* holder = canvas->AddComponent<InformCanvas>();
    holder->InfoPopup = BuildPopup<GeneralPopup>(canvas, "InfoPopup", false);
    holder->ConfirmPopup = BuildPopup<GeneralPopup>(canvas, "ConfirmPopup", true);
    holder->InfoNotification = BuildNotice(canvas, "InfoNotification", false);
    holder->ConfirmNotification = BuildNotice(canvas, "ConfirmNotification", true);
    canvas->AddComponent<InformCanvasSample>();
    return canvas;
}

}  // namespace spider
