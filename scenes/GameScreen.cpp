#include "scenes/GameScreen.h"

#include <functional>

#include "foundation/Constants.h"
#include "foundation/StringHelper.h"
#include "foundation/UltimateScript.h"
#include "foundation/UserInformer.h"
#include "game/Card.h"
#include "game/Column.h"
#include "game/HintController.h"
#include "game/InGameCanvas.h"
#include "meta/SafeArea.h"
#include "game/InputController.h"
#include "game/MainGameController.h"
#include "game/PowerUps.h"
#include "game/ReferencesGame.h"
#include "game/UIElementController.h"
#include "meta/AdRewardController.h"
#include "meta/GoldPanel.h"
#include "platform/caption_fit.h"
#include "platform/animation.h"
#include "platform/sprite_renderer.h"
#include "scenes/GameHud.h"
#include "scenes/PrizeParts.h"
#include "scenes/SettingsPanel.h"
#include "scenes/StoreScreens.h"
#include "scenes/UiBuild.h"
#include "scenes/WinPanel.h"
#include "scenes/art/EffectArt.h"
#include "scenes/art/MenuArt.h"
#include "scenes/art/UiArt.h"

namespace spider {
namespace {

const Color kInk = Color::FromRgb(0x3B2A14);
const Color kLight = Color::FromRgb(0xFFF8E7);
const Color kDarkInk = Color::FromRgb(0x2B3A33);

// Searches direct children only and returns the first match, or null if there is none. Callers
// here use the result unchecked, so the names they pass have to match the names given at creation.
GameObject* Find(GameObject* root, const std::string& name) {
    Transform& t = root->transform();
    for (int i = 0; i < t.childCount(); ++i)
        if (t.GetChild(i)->gameObject().name() == name) return &t.GetChild(i)->gameObject();
    return nullptr;
}

// A dialog: the screen dimmed (which also keeps touches off the table), a cream window with
// a title, and an optional line of text. Hidden until opened.
GameObject* Dialog(GameObject* canvas, const std::string& name, const std::string& titleKey, Vec2 size,
                   const std::string& infoKey = "") {
    GameObject* root = build::Stretched(name, canvas);
    build::AddDim(root, 0.55f);
    GameObject* window = build::Rect("Window", root, {0.5f, 0.5f}, {0, 0}, size);
    build::AddImage(window, art::DialogPanel());
    GameObject* title = build::Rect("Title", window, {0.5f, 1}, {0, -34}, {size.x - 80, 84});
    build::AddLocalizedLabel(title, titleKey, 56, kInk, true);
    if (!infoKey.empty()) {
        GameObject* info = build::Rect("Info", window, {0.5f, 1}, {0, -130}, {size.x - 120, 150});
        build::AddLocalizedLabel(info, infoKey, 38, kInk)->style.wrap = true;
    }
    // A gentle pop-in each time it opens.
    auto* animator = root->AddComponent<Animator>();
    auto enter = std::make_shared<AnimationClip>();
    enter->name = "Enter";
    enter->length = 0.25f;
    enter->ease = Ease::OutBack;
    enter->Scale("Window", {{0, {0.8f, 0.8f, 1}}, {0.25f, {1, 1, 1}}});
    animator->AddState("Enter", enter);
    root->SetActive(false);
    return root;
}

GameObject* Window(GameObject* dialog) { return Find(dialog, "Window"); }

// The position is measured from the middle of the window's bottom edge, so buttons stay at the
// bottom when a dialog's height changes. The height is fixed at 104.
Button* DialogButton(GameObject* dialog, const std::string& name, Vec2 pos, float width, SpriteRef look,
                     const std::string& key, Color ink, std::function<void()> onClick) {
    return build::AddButton(Window(dialog), name, {0.5f, 0}, pos, {width, 104}, std::move(look), key, ink,
                            std::move(onClick));
}

// Holds a reference and tests it on each click, so a click after the object is gone does nothing.
std::function<void()> Hide(GameObject* g) {
    Ref<GameObject> ref(g);
    return [ref] {
        if (ref) ref->SetActive(false);
    };
}

// Hides the old panel before showing the new one, so the two are not active together in between.
std::function<void()> ShowOnly(GameObject* show, GameObject* hide) {
    Ref<GameObject> s(show), h(hide);
    return [s, h] {
        if (h) h->SetActive(false);
        if (s) s->SetActive(true);
    };
}

// Binds a method without arguments to a click. The target is checked at the time of the click, so
// the button may outlive the controller.
template <typename T>
std::function<void()> Call(T* target, void (T::*fn)()) {
    Ref<T> ref(target);
    return [ref, fn] {
        if (T* t = ref.get()) (t->*fn)();
    };
}

// Runs a, then b, and neither may be empty, as calling an empty std::function throws. Used to let
// the controller's handler run first and change the panels afterwards.
std::function<void()> Both(std::function<void()> a, std::function<void()> b) {
    return [a = std::move(a), b = std::move(b)] {
        a();
        b();
    };
}

// The idle-hint light: the hint button swells and glows twice.
AnimationClipRef HintLightClip() {
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "HintLight";
    clip->length = 1.6f;
    clip->ease = Ease::InOutSine;
    // Two equal swells to 114% with their peaks at 0.4 and 1.2 seconds. The last key returns to
    // full size, so the button is not left enlarged.
    clip->Scale("", {{0, {1, 1, 1}}, {0.4f, {1.14f, 1.14f, 1}}, {0.8f, {1, 1, 1}}, {1.2f, {1.14f, 1.14f, 1}}, {1.6f, {1, 1, 1}}});
    return clip;
}

SpriteRef SolidSprite() {
    // 64 bytes are 4 by 4 pixels of four channels, all at 255: opaque white, so a renderer's
    // colour alone decides the look. The static makes the sheets share one sprite.
    static SpriteRef s = MakeSprite("Solid", MakeTexture(4, 4, std::vector<uint8_t>(64, 255)), 4);
    return s;
}

// A plain dark sheet over the whole table, on a layer and order of the caller's choosing.
GameObject* DarkSheet(const std::string& name, const std::string& layer, int order, float alpha) {
    GameObject* g = GameObject::Create(name);
    g->transform().SetLocalScale({60, 40, 1});
    auto* r = g->AddComponent<SpriteRenderer>();
    r->sprite = SolidSprite();
    r->color = Color{0, 0, 0, alpha};
    r->sortingLayerName = layer;
    r->sortingOrder = order;
    // Starts inactive; whoever receives the sheet has to switch it on.
    g->SetActive(false);
    return g;
}

// The offer panel of a power-up: what it does, the player's gold, its video and gold buttons,
// and a close button. The video button is named after its handler.
GameObject* Offer(GameObject* canvas, const std::string& name, const std::string& titleKey, const std::string& infoKey,
                  int32_t type, AdRewardController& ads, const std::string& videoName, void (AdRewardController::*video)(),
                  GeneralPopup& purchasePopup) {
    GameObject* dialog = Dialog(canvas, name, titleKey, {1040, 560}, infoKey);
    // Refits to the safe area after the phone turns to its other side.
    dialog->AddComponent<SafeAreaPowerUps>();
    // The limited pack for real money stands beside the gold and video payments.
    Window(dialog)->GetComponent<RectTransform>()->SetAnchoredPosition({-230, 0});
    AddLimitedOffer(dialog, Window(dialog), {775, 0}, type == 0 ? StoreType::PowerUp_Column : StoreType::PowerUp_Swap,
                    purchasePopup);
    // The player's gold, between the words and the buttons.
    AddGoldCounter(Window(dialog), {0.5f, 0}, {0, 200})->followsRecord = true;
    auto* popup = dialog->AddComponent<PowerUpPopup>();
    popup->powerUpType = type;
    Ref<PowerUpPopup> ref(popup);
    Button* gold = DialogButton(dialog, "OnPowerUpPurchased", {320, 48}, 340, art::PrimaryButton(), "", kLight, [ref, type] {
        if (ref) ref->OnPowerUpPurchased(type);
    });
    // The price: one gold coin.
    GameObject* cap = build::Rect("Caption", &gold->gameObject(), {0.5f, 0.5f}, {-32, 0}, {80, 80});
    build::AddLabel(cap, StringHelper::FormatGold(Constants::REWARDED_ADS_GOLD_COST), 48, kLight, true)->style.wrap = false;
    GameObject* coin = build::Rect("GoldIcon", &gold->gameObject(), {0.5f, 0.5f}, {34, 0}, {64, 64});
    build::AddImage(coin, art::GoldCoin())->raycastTarget = false;
    GameObject* use = build::Rect("Use", &gold->gameObject(), {0.5f, 1}, {0, 40}, {340, 40});
    build::AddLocalizedLabel(use, "UseGold", 28, kInk, true);
    popup->_goldPurchaseButton = &gold->gameObject();
    GameObject* poor = build::Rect("NotEnoughGold", Window(dialog), {0.5f, 0}, {320, 48}, {340, 104});
    build::AddLocalizedLabel(poor, "NotEnoughGold", 34, Color::FromRgb(0xA63A2A), true);
    poor->SetActive(false);
    popup->notEnoughGoldText = poor;

    auto watch = build::AddVideoButton(Window(dialog), videoName, {-60, -180}, {360, 104}, art::GoldButton(), "WatchVideo",
                                       kLight, Call(&ads, video));
    auto* adButton = watch.button->gameObject().AddComponent<AdButton>();
    adButton->AdsLoadedObjects = watch.icon;
    ads.RewardedAdButtons.emplace_back(adButton);
    DialogButton(dialog, "ClosePowerUpPanel", {-380, 48}, 220, art::NeutralButton(), "Close", kDarkInk, Hide(dialog));
    return dialog;
}

}  // namespace

void BuildGameScreen(GameObject* refsObj) {
    auto* refs = refsObj->GetComponent<ReferencesGame>();
    auto* game = refsObj->GetComponent<MainGameController>();
    auto* input = refsObj->GetComponent<InputController>();
    auto* hud = refsObj->GetComponent<UIElementController>();
    auto* hints = refsObj->GetComponent<HintController>();
    auto* screen = refsObj->AddComponent<InGameCanvas>();
    auto* preview = refsObj->AddComponent<PreviewController>();
    auto* swap = refsObj->AddComponent<SwapController>();
    refs->inGameCanvas = screen;
    refs->PreviewCont = preview;
    refs->SwapCont = swap;

    GameObject* canvas = build::Canvas("GameScreen", 20);

    // The table buttons, along the bottom between the completed pile and the stock.
    GameObject* row = build::Rect("TableButtons", canvas, {0.5f, 0}, {0, kButtonRowBottom}, {1300, kButtonRowHeight});
    struct TableButton {
        const char* name;
        const char* key;
        float width;
        SpriteRef look;
        Color ink;
        std::function<void()> onClick;
    };
    // Widths share the row by how long the captions run in the longest languages.
    const TableButton buttons[] = {
        {"MenuButton", "Menu", 150, art::NeutralButton(), kDarkInk, Call(screen, &InGameCanvas::MenuButton)},
        {"SettingsButtonMenu", "Settings", 210, art::NeutralButton(), kDarkInk, Call(screen, &InGameCanvas::SettingsButtonMenu)},
        {"ThemeButton", "Themes", 150, art::NeutralButton(), kDarkInk, Call(screen, &InGameCanvas::ThemeButton)},
        {"PreviewButton", "OpenColumn", 230, art::PrimaryButton(), kLight, Call(preview, &PreviewController::PreviewButton)},
        {"SwapButton", "Swap", 210, art::PrimaryButton(), kLight, Call(swap, &SwapController::SwapButton)},
        {"HintButton", "Hint", 180, art::NeutralButton(), kDarkInk, Call(screen, &InGameCanvas::HintButton)},
        {"UndoButton", "Undo", 180, art::NeutralButton(), kDarkInk, Call(screen, &InGameCanvas::UndoButton)},
    };
    constexpr float kGap = 12;
    float rowWidth = -kGap;
    for (const TableButton& s : buttons) rowWidth += s.width + kGap;
    // One text size along the row: the largest at which its longest caption fits.
    auto* captions = row->AddComponent<CaptionRow>();
    float left = -15 - rowWidth / 2;  // the row's middle sits a little left of the screen's, clear of the stock
    for (const TableButton& s : buttons) {
        Button* b = build::AddButton(row, s.name, {0.5f, 0.5f}, {left + s.width / 2, 0}, {s.width, kButtonRowHeight}, s.look,
                                     s.key, s.ink, s.onClick);
        left += s.width + kGap;
        auto* caption = b->gameObject().transform().Find("Caption")->gameObject().GetComponent<RichText>();
        caption->gameObject().GetComponent<RectTransform>()->sizeDelta = {-24, -12};
        captions->Add(caption);
        screen->tableButtons.push_back(&b->gameObject());
        if (hud) hud->DeactivateList.push_back(&b->gameObject());
    }
    GameObject* hintButton = Find(row, "HintButton");
    auto* light = hintButton->AddComponent<Animation>();
    light->AddClip(HintLightClip());
    light->defaultClip = "HintLight";
    screen->_showHintAnimation = light;
    // One row serves both hands: it lies centred between the completed pile and the stock,
    // which change sides with the left-handed layout, so it names no panel per hand.

    // Above the feedback line, so a message still fading when the last set but one completes
    // stays readable beside it.
    Button* autoComplete = build::AddButton(canvas, "AutoComplete", {0.5f, 0}, {0, kInfoLineBottom + kInfoLineHeight + 12},
                                            {420, 110}, art::PrimaryButton(), "AutoComplete", kLight,
                                            Call(screen, &InGameCanvas::AutoComplete));
    autoComplete->gameObject().SetActive(false);
    screen->_autoCompleteButton = &autoComplete->gameObject();
    if (hud) hud->DeactivateList.push_back(&autoComplete->gameObject());

    // The in-game menu and the new-game confirmation.
    GameObject* menu = Dialog(canvas, "MenuPanel", "Menu", {720, 700});
    GameObject* newGame = Dialog(canvas, "NewGamePanel", "NewGame", {900, 520}, "LeaveGameWarning");
    DialogButton(menu, "RestartButton", {0, 440}, 520, art::PrimaryButton(), "Restart", kLight,
                 Call(screen, &InGameCanvas::RestartButton));
    DialogButton(menu, "OpenNewGamePanel", {0, 316}, 520, art::PrimaryButton(), "NewGame", kLight,
                 Both(Call(screen, &InGameCanvas::OpenNewGamePanel), ShowOnly(newGame, menu)));
    DialogButton(menu, "QuitButton", {0, 192}, 520, art::SecondaryButton(), "Quit", kLight,
                 Call(screen, &InGameCanvas::QuitButton));
    DialogButton(menu, "CloseMenu", {0, 50}, 520, art::NeutralButton(), "Resume", kDarkInk,
                 Both(Call(screen, &InGameCanvas::CloseMenu), Hide(menu)));
    DialogButton(newGame, "CloseNewGamePanel", {-210, 48}, 340, art::NeutralButton(), "Cancel", kDarkInk,
                 ShowOnly(menu, newGame));
    DialogButton(newGame, "StartNewGame", {210, 48}, 340, art::PrimaryButton(), "NewGame", kLight,
                 Call(screen, &InGameCanvas::StartNewGame));
    screen->_menuPanel = menu;
    screen->_newGamePanel = newGame;

    // The continue panel of a saved game.
    GameObject* saved = Dialog(canvas, "SavedGamePanel", "ContinueGameTitle", {980, 540}, "ContinueGameInfo");
    DialogButton(saved, "SavedGameQuitButton", {-220, 48}, 360, art::SecondaryButton(), "Quit", kLight,
                 Call(screen, &InGameCanvas::SavedGameQuitButton));
    DialogButton(saved, "SavedGameContinue", {220, 48}, 360, art::PrimaryButton(), "Continue", kLight,
                 Both(Call(screen, &InGameCanvas::SavedGameContinue), Hide(saved)));
    screen->_savedGamePanel = saved;

    BuildWinPanel(canvas, *screen);

    screen->_settingsPanel = BuildSettingsPanel(canvas);
    screen->_themePanel = BuildThemeShopPanel(canvas);

    // The two power-up offers; their video buttons follow the ad service.
    auto* ads = GameObject::Create("AdRewardController")->AddComponent<AdRewardController>();
    GeneralPopup* purchasePopup = BuildPurchasePopup(canvas);
    preview->_openColumnPanel = Offer(canvas, "OpenColumnOffer", "OpenColumn", "OpenColumnInfo", 0, *ads, "OpenColumnAd",
                                      &AdRewardController::OpenColumnAd, *purchasePopup);
    swap->_swapPanel = Offer(canvas, "SwapOffer", "Swap", "SwapInfo", 1, *ads, "SwapWatchAd",
                             &AdRewardController::SwapWatchAd, *purchasePopup);
    purchasePopup->gameObject().transform().SetAsLastSibling();  // over the offers

    // The open column's dark sheet lies over the resting cards and under the lifted ones;
    // the hint's over everything but the ghosts and a lit stock.
    preview->_darkPanel = DarkSheet("PreviewDarkPanel", "Card", 30000, 0.55f);
    GameObject* hintDark = DarkSheet("HintDarkLayer", "MostFront", 0, 0.2352941f);
    auto* fadeIn = hintDark->AddComponent<Animation>();
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "DarkIn";
    clip->length = 0.25f;
    clip->tracks.push_back({"", [](GameObject& g, float t) {
                                if (auto* r = g.GetComponent<SpriteRenderer>()) r->color.a = 0.2352941f * std::min(1.0f, t / 0.25f);
                            }});
    fadeIn->AddClip(clip);
    fadeIn->defaultClip = clip->name;
    if (hints) {
        hints->_darkLayer = hintDark;
        hints->_darkLayerAnimation = fadeIn;
        GameObject* holder = GameObject::Create("HintHolder");
        holder->SetActive(false);
        hints->_hintHolder = holder;
    }

    // The hooks the table's controllers call.
    if (game && input) screen->Connect(*game, *input);
    if (game) {
        Ref<PreviewController> p(preview);
        Ref<SwapController> s(swap);
        game->isPowerUpOpen = [p, s] { return (p && p->IsPreviewOpen) || (s && s->IsSwapOpen); };
    }
    if (input) {
        Ref<PreviewController> p(preview);
        Ref<SwapController> s(swap);
        input->isSwapOpen = [s] { return s && s->IsSwapOpen; };
        input->swapCardClicked = [s](Card& card) {
            if (s) s->CardClicked(card);
        };
        input->isPreviewOpen = [p] { return p && p->IsPreviewOpen; };
        input->previewColumnClicked = [p](Column& column) {
            if (p) p->ActivatePreview(column);
        };
    }
}

}  // namespace spider
