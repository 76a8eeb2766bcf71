/*
 * Builds the menu scene from scratch: shared services and controllers first, then a canvas for the
 * menu itself and higher ones for the panels and the gold store. The order of calls carries data.
 * The panel builder fills in the profile controller that the chip needs and returns the roots that
 * the bottom row opens, while the reward flow has to exist before the prize panels and supplies
 * the counter for the store. Buttons either call MainMenu or simply activate a panel, through Ref
 * handles captured in their handlers.
 */
#include "scenes/MenuScene.h"

#include "foundation/UserInformer.h"
#include "meta/AdRewardController.h"
#include "meta/FlowReferencer.h"
#include "meta/GoldPanel.h"
#include "meta/MainMenu.h"
#include "meta/VersionDisplayer.h"
#include "meta/ReferencesMenu.h"
#include "platform/camera.h"
#include "platform/caption_fit.h"
#include "platform/ui_layout.h"
#include "scenes/Effects.h"
#include "scenes/MenuPanels.h"
#include "scenes/PrizePanels.h"
#include "scenes/PrivacyPanel.h"
#include "scenes/SceneParts.h"
#include "scenes/StoreScreens.h"
#include "scenes/UiBuild.h"
#include "scenes/art/MenuArt.h"
#include "scenes/art/TableArt.h"
#include "scenes/art/UiArt.h"

namespace spider {
namespace {

const Color kCaption = Color::FromRgb(0xFFF8E7);

// The player's chip at the top left: avatar, name, level and its bar; opens the profile.
void BuildProfileChip(GameObject* canvas, const MenuPanels& panels, ProfileController* profile) {
    // The whole chip is the button, and the images laid over it are kept out of pointer hits. The
    // profile pointer is used without a test, so it must not be null.
    GameObject* chip = build::Rect("OpenProfile", canvas, {0, 1}, {36, -30}, {600, 150});
    build::AddImage(chip, art::GlassPill());
    Ref<GameObject> panel(panels.profile);
    chip->AddComponent<Button>()->onClick.AddListener([panel] {
        if (auto* p = panel.get()) p->SetActive(true);
    });
    GameObject* avatar = build::Rect("Avatar", chip, {0, 0.5f}, {14, 0}, {132, 132});
    Image* avatarImage = build::AddImage(avatar, nullptr);
    avatarImage->raycastTarget = false;
    build::AddImage(build::Stretched("Ring", avatar), art::AvatarRing())->raycastTarget = false;
    GameObject* name = build::Rect("Name", chip, {0, 1}, {166, -16}, {400, 62});
    RichText* nameText = build::AddLabel(name, "", 44, kCaption, true, TextAnchor::MiddleLeft);
    MakePlayerText(nameText->style);
    GameObject* level = build::Rect("LevelBadge", chip, {0, 0}, {166, 22}, {70, 56});
    build::AddImage(level, art::StarIcon())->raycastTarget = false;
    GameObject* levelNumber = build::Stretched("Level", level);
    RichText* levelText = build::AddLabel(levelNumber, "1", 26, Color::FromRgb(0x5E3A0C), true);
    levelText->style.wrap = false;
    Image* bar = build::AddBar(chip, "LevelBar", {0, 0}, {246, 34}, {320, 32});
    // These are the controller's menu-side widgets, separate from the ones the profile panel
    // stored in it, so one controller serves both views.
    profile->_avatarImageMenu = avatarImage;
    profile->_nameTextMenu = nameText;
    profile->_levelText = levelText;
    profile->_levelImage = bar;
}

// A big play button with its caption and the suit icons under it.
void BuildPlayButton(GameObject* canvas, MainMenu* menu, const std::string& name, float x,
                     std::function<void()> start) {
    // The name serves both as the object's name and as the caption's key, so renaming the object
    // also changes which text is looked up.
    Button* b = build::AddButton(canvas, name, {0.5f, 0.5f}, {x, -170}, {600, 190}, art::PrimaryButton(), name, kCaption,
                                 std::move(start), TextType::UPPER);
    // The caption is found by its child name and used at once, so the button must have a child
    // called "Caption". Raising its lower anchor to 0.45 starts it 85.5 above the bottom of the
    // 190-high button, clear of the icons, which reach 18 + 58 = 76.
    auto* caption = b->gameObject().transform().Find("Caption")->gameObject().GetComponent<RectTransform>();
    caption->anchorMin = {0, 0.45f};
    caption->SetAnchoredPosition({0, 0});
    // One size for both captions, so the pair reads as a pair.
    auto* text = caption->gameObject().GetComponent<RichText>();
    text->style.fontSize = 58;
    text->style.minSize = 36;
    // The width holds four icons of 58 and three gaps of 10, 262 in all.
    GameObject* icons = build::Rect("SuitIcons", &b->gameObject(), {0.5f, 0}, {0, 18}, {4 * 58 + 3 * 10, 58});
    auto* row = icons->AddComponent<HorizontalLayoutGroup>();
    row->spacing = 10;
    row->childForceExpand = false;
    const CardType order[] = {CardType::Spades, CardType::Hearts, CardType::Clubs, CardType::Diamonds};
    for (int i = 0; i < 4; ++i) {
        GameObject* icon = build::Rect(std::string("Suit") + std::to_string(i + 1), icons, {0, 1}, {0, 0}, {58, 58});
        build::AddImage(icon, art::SuitIcon(order[i]))->raycastTarget = false;
        // This function runs once for each play button, so slot i ends up with two icons of the
        // same suit, one from each button. The order of the suits above therefore decides what
        // each slot stands for.
        menu->_playButtonImages[static_cast<size_t>(i)].emplace_back(icon);
    }
    // The group keeps the shown icons together in the middle of the button.
    auto* fit = icons->AddComponent<ContentSizeFitter>();
    // The width follows the icons that are shown: two of them need 58 + 10 + 58 = 126 instead of
    // 262, and the narrower row stays centred on its middle anchor.
    fit->horizontalFit = true;
    fit->verticalFit = false;
}

// The bottom row's round buttons stand this far apart; each caption keeps to its own share.
constexpr float kMenuIconPitch = 260;

// A round icon button of the bottom row with its caption under it (two lines when one would
// be too small to read).
void BuildMenuIcon(GameObject* canvas, CaptionRow& captions, const std::string& name, const std::string& captionKey,
                   float x, SpriteRef icon, std::function<void()> onClick) {
    Button* b = build::AddIconButton(canvas, name, {0.5f, 0}, {x, 96}, {168, 168}, art::RoundButton(), std::move(icon),
                                     0.5f, std::move(onClick));
    // The caption is wider than its 168 button: 260 - 16 = 244, which keeps neighbouring captions
    // 16 apart.
    GameObject* cap = build::Rect("Caption", &b->gameObject(), {0.5f, 0}, {0, -4}, {kMenuIconPitch - 16, 80});
    auto* rt = cap->GetComponent<RectTransform>();
    // With the pivot on the top edge the caption hangs below the button and a second line grows
    // downwards. The position is set again afterwards because it is measured to the pivot.
    rt->pivot = {0.5f, 1};
    rt->SetAnchoredPosition({0, -4});
    RichText* text = build::AddLocalizedLabel(cap, captionKey, 34, kCaption, true, TextType::NORMAL, TextAnchor::UpperCenter);
    text->style.lineSpacing = 0.9f;
    captions.Add(text);
}

}  // namespace

void BuildMenuScene(Scene&) {
    AddSoundController();
    AddAdInitializer();
    AddCelebrationEffects();
    GameObject* cam = GameObject::Create("Main Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = kMenuCameraSize;

    FlowReferencer* flow = BuildRewardFlow();
    GameObject* menuObj = GameObject::Create("MainMenu");
    auto* menu = menuObj->AddComponent<MainMenu>();
    Ref<MainMenu> self(menu);
    auto* refs = GameObject::Create("ReferencesMenu")->AddComponent<ReferencesMenu>();
    auto* ads = GameObject::Create("AdRewardController")->AddComponent<AdRewardController>();

    GameObject* canvas = build::Canvas("MenuCanvas", 0);
    // The menu's decoration, hidden under an animated table.
    GameObject* emblem = build::Rect("Spider", canvas, {0.5f, 0.5f}, {0, 80}, {300, 300});
    emblem->SetTag("Spider");
    build::AddImage(emblem, art::SpiderEmblem())->raycastTarget = false;
    GameObject* title = build::Rect("Title", canvas, {0.5f, 1}, {0, -185}, {900, 120});
    RichText* titleText = build::AddLabel(title, "Spider Solitaire", 92, Color::FromRgb(0xF4E7C5), true);
    titleText->style.wrap = false;
    // The version, small in the bottom-right corner.
    GameObject* version = build::Rect("Version", canvas, {1, 0}, {-24, 14}, {240, 40});
    build::AddLabel(version, "", 24, Color::FromRgb(0xCFE3D4, 0.6f), false, TextAnchor::LowerRight)->style.wrap = false;
    version->AddComponent<VersionDisplayer>();

    // Two buttons 600 wide, centred at -320 and 320, leave a gap of 40 between them.
    BuildPlayButton(canvas, menu, "PlaySpider", -320, [self] {
        if (!self) return;
        self->PlayClick();
        self->StartGame();
    });
    BuildPlayButton(canvas, menu, "PlaySpiderette", 320, [self] {
        if (!self) return;
        self->PlayClick();
        self->StartGameSpiderette();
    });

    // The panels lie over everything else on the menu.
    GameObject* panelCanvas = build::Canvas("MenuPanels", 20);
    // This has to come before the profile chip and the bottom row, which use the controller and
    // the panel roots it creates.
    MenuPanels panels = BuildMenuPanels(panelCanvas, *menu, *refs, *ads);
    BuildPrizePanels(*flow, canvas, panelCanvas, *ads);
    // The gold store, over the other panels, opened from the gold counter.
    AddIAPInitializer();
    GameObject* storeCanvas = build::Canvas("StoreCanvas", 30);
    GeneralPopup* purchasePopup = BuildPurchasePopup(storeCanvas);
    // The counter is read only after the prize panels have been built with the flow. Without a
    // counter no store is built, but the purchase popup still exists.
    if (GoldPanel* counter = flow->goldPanel.get()) BuildGoldStore(storeCanvas, *counter, *purchasePopup);
    // The popup is created first because the store takes it as an argument, which would leave it
    // underneath; moving it to the end of the canvas puts it back on top.
    purchasePopup->gameObject().transform().SetAsLastSibling();
    BuildProfileChip(canvas, panels, refs->ProfileController.get());
    // A first start asks for the privacy decision before any ad is requested.
    BuildPrivacyPanel();

    // Takes a panel now and returns the handler for later, with the raw pointer turned into a Ref.
    // If the menu is gone only the click sound is skipped; the panel still opens.
    auto opener = [self](GameObject* panel) {
        Ref<GameObject> p(panel);
        return [self, p] {
            if (self) self->PlayClick();
            if (auto* g = p.get()) g->SetActive(true);
        };
    };
    auto* captions = canvas->AddComponent<CaptionRow>();
    // The factors -1.5, -0.5, 0.5 and 1.5 place the four buttons at -390, -130, 130 and 390,
    // centred on the screen. The task panel is not among the returned roots, so this button goes
    // through MainMenu instead of opener.
    BuildMenuIcon(canvas, *captions, "OpenTaskPanel", "DailyTasks", -1.5f * kMenuIconPitch, art::TasksIcon(), [self] {
        if (!self) return;
        self->PlayClick();
        self->OpenTaskPanel();
    });
    BuildMenuIcon(canvas, *captions, "OpenStatistics", "Statistics", -0.5f * kMenuIconPitch, art::StatisticsIcon(),
                  opener(panels.statistics));
    BuildMenuIcon(canvas, *captions, "OpenThemeShop", "Themes", 0.5f * kMenuIconPitch, art::ThemeShopIcon(),
                  opener(panels.themeShop));
    BuildMenuIcon(canvas, *captions, "OpenSettings", "Settings", 1.5f * kMenuIconPitch, art::SettingsIcon(),
                  opener(panels.settings));
}

}  // namespace spider
