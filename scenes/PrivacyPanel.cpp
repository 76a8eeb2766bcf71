#include "scenes/PrivacyPanel.h"

#include "foundation/SoundController.h"
#include "platform/ui_layout.h"
#include "scenes/UiBuild.h"
#include "scenes/art/MenuArt.h"
#include "scenes/art/UiArt.h"
#include "services/PrivacyController.h"

namespace spider {
namespace {

const Color kInk = Color::FromRgb(0x4A2C0A);
const Color kCaption = Color::FromRgb(0xFFF8E7);
const Color kLink = Color::FromRgb(0x1E5FA8);

constexpr int kSortingOrder = 95;  // over the menu's panels and the celebration, under the popups
constexpr Vec2 kCardSize{1300, 940};
constexpr Vec2 kScrollSize{1180, 580};
constexpr float kTextWidth = 1040;
constexpr float kFadeHeight = 48;

void Click() {
    if (auto* s = SoundController::Inst()) s->PlayMenuSound(SoundClip::Click);
}

// The scrolled content: the shield, the policy text, the policy-page button, top to bottom.
void BuildContent(GameObject* card, PrivacyController& privacy) {
    GameObject* frame = build::Rect("PolicyFrame", card, {0.5f, 0.5f}, {0, 60}, kScrollSize + Vec2{24, 24});
    build::AddImage(frame, art::FieldPanel())->raycastTarget = false;
    GameObject* viewport = build::Rect("PolicyScroll", card, {0.5f, 0.5f}, {0, 60}, kScrollSize);
    build::AddImage(viewport, nullptr, Color::clear());  // takes the drags that scroll
    auto* scroll = viewport->AddComponent<ScrollRect>();
    VerticalLayoutGroup* list = scroll->MakeVerticalList("PolicyContent");
    list->childForceExpand = false;
    list->padding.top = 36;
    list->spacing = 32;
    // The controller sizes the content once the text is laid out.
    Destroy(list->gameObject().GetComponent<ContentSizeFitter>());

    // The text runs on below the frame: its last visible line fades out into the field, so the
    // box reads as one that scrolls. The fade is shorter than the room under the policy button,
    // so at the end of the text nothing is faded.
    GameObject* fade = build::Rect("PolicyFade", card, {0.5f, 0.5f}, {0, 60 - (kScrollSize.y - kFadeHeight) / 2},
                                   {kScrollSize.x, kFadeHeight});
    build::AddImage(fade, art::FieldFade())->raycastTarget = false;

    GameObject* shield = build::Rect("Mascot", &list->gameObject(), {0.5f, 1}, {0, 0}, {180, 180});
    Image* shieldImage = build::AddImage(shield, art::PrivacyShield());
    shieldImage->preserveAspect = true;
    shieldImage->raycastTarget = false;

    GameObject* body = build::Rect("PolicyText", &list->gameObject(), {0.5f, 1}, {0, 0}, {kTextWidth, 100});
    RichText* text = build::AddLabel(body, "", 38, kInk, false, TextAnchor::UpperLeft);
    text->style.bestFit = false;  // the content grows with the text instead
    text->style.lineSpacing = 1.15f;
    text->raycastTarget = false;
    auto* fit = body->AddComponent<ContentSizeFitter>();
    fit->verticalFit = true;

    Ref<PrivacyController> self(&privacy);
    GameObject* link = build::Rect("ReadPolicyButton", &list->gameObject(), {0.5f, 1}, {0, 0}, {640, 100});
    build::AddImage(link, art::NeutralButton());
    link->AddComponent<Button>()->onClick.AddListener([self] {
        Click();
        if (self) self->ReadPolicyButton();
    });
    GameObject* icon = build::Rect("Icon", link, {0, 0.5f}, {34, 0}, {56, 56});
    Image* iconImage = build::AddImage(icon, art::LinkIcon(), kLink);
    iconImage->raycastTarget = false;
    GameObject* cap = build::Rect("Caption", link, {0.5f, 0.5f}, {34, 0}, {520, 84});
    RichText* caption = build::AddLocalizedLabel(cap, "ReadPrivacyPolicy", 38, kLink, true);
    caption->style.wrap = false;
    caption->style.bestFit = true;
    caption->style.minSize = 24;

    privacy._privacyContentTransform = list->gameObject().GetComponent<RectTransform>();
    privacy._mascotTransform = shield->GetComponent<RectTransform>();
    privacy._privacyWebsiteButtonTransform = link->GetComponent<RectTransform>();
    privacy._privacyText = text;
}

// One of the two answers; either closes the panel.
Button* Answer(GameObject* card, GameObject* panel, const std::string& name, float x, SpriteRef look,
               const std::string& key, Color ink, std::function<void()> answer) {
    Ref<GameObject> root(panel);
    Button* b = build::AddButton(card, name, {0.5f, 0.5f}, {x, -370}, {460, 124}, std::move(look), key, ink,
                                 [root, answer = std::move(answer)] {
                                     Click();
                                     answer();
                                     if (root) root->SetActive(false);
                                 });
    if (Transform* c = b->transform().Find("Caption")) {
        RichText* t = c->gameObject().GetComponent<RichText>();
        t->style.bestFit = true;
        t->style.minSize = 28;
    }
    return b;
}

}  // namespace

PrivacyController* BuildPrivacyPanel() {
    auto* privacy = GameObject::Create("PrivacyController")->AddComponent<PrivacyController>();
    GameObject* canvas = build::Canvas("PrivacyCanvas", kSortingOrder);
    auto panel = build::MakePanel(canvas, "PrivacyPolicy", "PrivacyPolicy", kCardSize);
    GameObject* card = panel.card;
    // No close button: the panel is left with one of its answers.
    if (Transform* close = card->transform().Find("ClosePrivacyPolicy")) close->gameObject().SetActive(false);
    if (Transform* title = card->transform().Find("TitleRibbon/Title"))
        if (auto* t = title->gameObject().GetComponent<RichText>()) {
            t->style.bestFit = true;
            t->style.minSize = 28;
        }
    BuildContent(card, *privacy);

    Ref<PrivacyController> self(privacy);
    Button* decline = Answer(card, panel.root, "PolicyRejectedButton", -260, art::NeutralButton(), "Decline", kInk,
                             [self] {
                                 if (self) self->PolicyRejectedButton();
                             });
    privacy->_declineButton = &decline->gameObject();
    Answer(card, panel.root, "PolicyAcceptedButton", 260, art::PrimaryButton(), "Accept", kCaption, [self] {
        if (self) self->PolicyAcceptedButton();
    });
    privacy->_privacyPolicyPanel = panel.root;
    return privacy;
}

}  // namespace spider
