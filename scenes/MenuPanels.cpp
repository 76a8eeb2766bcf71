/*
 * Builds the menu's five panels on one canvas and returns their roots so the caller can open them.
 * Each builder here creates the widgets, stores them straight into the fields of the controller
 * that drives them, and sends button presses back to a controller through Ref handles that are
 * tested at the time of the press. The settings and theme shop panels come from their own
 * builders. The profile and statistics components are also published through ReferencesMenu, which
 * the menu scene reads once the panels are built.
 */
#include "scenes/MenuPanels.h"

#include "meta/AdRewardController.h"
#include "meta/MainMenu.h"
#include "meta/ReferencesMenu.h"
#include "platform/ui_input.h"
#include "scenes/SettingsPanel.h"
#include "scenes/UiBuild.h"
#include "scenes/art/MenuArt.h"
#include "scenes/art/UiArt.h"

namespace spider {
namespace {

using build::Caption;
using build::Tab;

const Color kInk = Color::FromRgb(0x4A2C0A);
const Color kSoftInk = Color::FromRgb(0x8A6A40);
const Color kDeepGreen = Color::FromRgb(0x1E6B37);
const Color kCaption = Color::FromRgb(0xFFF8E7);

// The static is built on the first call and lives until the program ends, so the profile
// controller can keep a plain pointer to it even when the menu is built again.
const Profiles& AvatarCatalogue() {
    static const Profiles p{art::Avatars()};
    return p;
}

// The controller sits on an object of its own, so hiding the panel does not deactivate it. It also
// drives the profile chip on the menu, which takes it from refs; this function must therefore run
// before the chip is built.
GameObject* BuildProfile(GameObject* canvas, ReferencesMenu& refs) {
    auto panel = build::MakePanel(canvas, "Profile", "Profile", {1160, 700});
    GameObject* card = panel.card;
    auto* profile = GameObject::Create("ProfileController")->AddComponent<ProfileController>();
    refs.ProfileController = profile;
    profile->_profiles = &AvatarCatalogue();
    Ref<ProfileController> self(profile);

    // The avatar between its two arrows.
    GameObject* avatar = build::Rect("Avatar", card, {0.5f, 0.5f}, {-290, 10}, {310, 310});
    profile->_avatarImage = build::AddImage(avatar, nullptr);
    profile->_avatarImage->raycastTarget = false;
    build::AddImage(build::Stretched("Ring", avatar), art::AvatarRing())->raycastTarget = false;
    // The arrows stand 220 to each side of the avatar's centre at -290. Half the avatar is 155 and
    // half an arrow 52, which leaves a gap of 13.
    build::AddIconButton(card, "ChangeAvatarLeft", {0.5f, 0.5f}, {-510, 10}, {104, 104}, art::TabPill(),
                         art::ArrowIcon(false), 0.7f, [self] {
                             if (self) self->ChangeAvatarLeft();
                         });
    build::AddIconButton(card, "ChangeAvatarRight", {0.5f, 0.5f}, {-70, 10}, {104, 104}, art::TabPill(),
                         art::ArrowIcon(true), 0.7f, [self] {
                             if (self) self->ChangeAvatarRight();
                         });

    // The name field.
    Caption(card, "NameCaption", "PlayerName", {270, 180}, {480, 56}, 40, kSoftInk, TextAnchor::MiddleLeft);
    GameObject* field = build::Rect("NameInput", card, {0.5f, 0.5f}, {270, 100}, {480, 104});
    build::AddImage(field, art::FieldPanel());
    auto* input = field->AddComponent<InputField>();
    GameObject* textObj = build::Stretched("Text", field);
    // On a stretched rect sizeDelta is added to the parent's size, so the 480 by 104 field leaves
    // 432 by 84 for the text. The placeholder below uses the same inset so that the hint and the
    // typed name line up.
    textObj->GetComponent<RectTransform>()->sizeDelta = {-48, -20};
    RichText* text = build::AddLabel(textObj, "", 44, kInk, true, TextAnchor::MiddleLeft);
    // The name is whatever the player types, not a localized string, so its style is prepared for
    // player text. The chip on the menu does the same for its copy of the name.
    MakePlayerText(text->style);
    input->textComponent = text;
    GameObject* hint = build::Stretched("Placeholder", field);
    hint->GetComponent<RectTransform>()->sizeDelta = {-48, -20};
    input->placeholder = build::AddLocalizedLabel(hint, "EnterName", 40, Color::FromRgb(0xB7A582), false,
                                                  TextType::NORMAL, TextAnchor::MiddleLeft);
    // The caret is a child of the text object, so its position is measured within the text's inset
    // area and not the whole field.
    GameObject* caret = build::Rect("Caret", textObj, {0.5f, 0.5f}, {0, 0}, {5, 56});
    Image* caretImage = build::AddImage(caret, nullptr, kDeepGreen);
    caretImage->raycastTarget = false;
    input->caret = caretImage;
    input->characterLimit = 64;  // room to type; the stored name is cut shorter
    // The name is passed on when editing ends, not at each keystroke.
    input->onEndEdit.AddListener([self] {
        if (self) self->ChangePlayerName();
    });
    profile->_nameInput = input;

    // The level with its bar.
    Caption(card, "LevelCaption", "Level", {270, -30}, {480, 56}, 40, kSoftInk, TextAnchor::MiddleLeft);
    GameObject* badge = build::Rect("LevelBadge", card, {0.5f, 0.5f}, {90, -120}, {110, 104});
    build::AddImage(badge, art::StarIcon())->raycastTarget = false;
    GameObject* number = build::Stretched("Level", badge);
    number->GetComponent<RectTransform>()->sizeDelta = {0, -12};
    RichText* level = build::AddLabel(number, "1", 34, kInk, true);
    level->style.wrap = false;
    profile->_levelTextPanel = level;
    profile->_levelImagePanel = build::AddBar(card, "LevelBar", {0.5f, 0.5f}, {330, -120}, {360, 44});
    return panel.root;
}

// One figure: its name above, its value below, on a light card.
Ref<Text> Figure(GameObject* card, const std::string& name, const std::string& key, Vec2 pos) {
    // Only the value's text is returned, because the caption is set by its key and needs no
    // handle. Cards are 370 wide and placed 400 apart, which leaves 30 between neighbours.
    GameObject* g = build::Rect(name, card, {0.5f, 0.5f}, pos, {370, 140});
    build::AddImage(g, art::RowPanel())->raycastTarget = false;
    GameObject* label = build::Rect("Label", g, {0.5f, 1}, {0, -12}, {330, 48});
    build::AddLocalizedLabel(label, key, 32, kSoftInk, true)->style.wrap = false;
    GameObject* value = build::Rect("Value", g, {0.5f, 0}, {0, 14}, {330, 70});
    RichText* t = build::AddLabel(value, "0", 56, kDeepGreen, true);
    t->style.wrap = false;
    return Ref<Text>(t);
}

GameObject* BuildStatistics(GameObject* canvas, ReferencesMenu& refs, AdRewardController& ads) {
    auto panel = build::MakePanel(canvas, "Statistics", "Statistics", {1320, 860});
    GameObject* card = panel.card;
    auto* stats = card->AddComponent<Statistics>();
    refs.Statistics = stats;
    Ref<Statistics> self(stats);

    // The mode choice shows its own state: the chosen mode's tab is lit.
    std::array<Ref<Button>, 2> modes;
    // Both tabs start with an empty handler because each handler needs the handles of both; the
    // loop below adds the real ones once the pair exists.
    modes[0] = Tab(card, "ModeChanger", {-180, 300}, {340, 92}, "Spider", {});
    modes[1] = Tab(card, "ModeChanger", {180, 300}, {340, 92}, "Spiderette", {});
    for (int mode = 0; mode < 2; ++mode) {
        // The array of handles is captured by value, since the local one is gone by the time of a
        // press. Pressing tab 1 turns off the graphic of tab 0, turns on that of tab 1, then
        // passes 1 to ModeChanger.
        modes[static_cast<size_t>(mode)]->onClick.AddListener([self, modes, mode] {
            for (int i = 0; i < 2; ++i)
                if (auto* b = modes[static_cast<size_t>(i)].get()) b->targetGraphic->SetEnabled(i == mode);
            if (self) self->ModeChanger(mode);
        });
        // This sets only the look. ModeChanger is not called here, so the lit tab must match the
        // mode that Statistics starts with, and the same holds for the first suit tab below.
        modes[static_cast<size_t>(mode)]->targetGraphic->SetEnabled(mode == 0);
    }

    const char* suitKeys[] = {"OneSuit", "TwoSuits", "ThreeSuits", "FourSuits"};
    for (int i = 0; i < 4; ++i) {
        // The centres fall at -435, -145, 145 and 435, so tabs 270 wide stand 20 apart. Index i
        // means i + 1 suits and must keep the order of suitKeys. Unlike the mode tabs, these
        // handlers do not change the lighting; the buttons are handed to Statistics instead.
        stats->_settingButtons[static_cast<size_t>(i)] =
            Tab(card, "ButtonChanger", {-435 + 290.0f * i, 190}, {270, 80}, suitKeys[i], [self, i] {
                if (self) self->ButtonChanger(i);
            });
        if (auto* g = stats->_settingButtons[static_cast<size_t>(i)]->targetGraphic.get()) g->SetEnabled(i == 0);
    }

    stats->_totalWin = Figure(card, "TotalWin", "GamesWon", {-400, 45});
    stats->_minMove = Figure(card, "MinMove", "FewestMoves", {0, 45});
    stats->_minTime = Figure(card, "MinTime", "ShortestTime", {400, 45});
    stats->_totalGame = Figure(card, "TotalGame", "GamesPlayed", {-400, -110});
    stats->_maxMove = Figure(card, "MaxMove", "MostMoves", {0, -110});
    stats->_maxTime = Figure(card, "MaxTime", "LongestTime", {400, -110});

    Caption(card, "WinRateCaption", "WinRate", {-440, -235}, {300, 56}, 38, kSoftInk, TextAnchor::MiddleLeft);
    stats->_percentageImage = build::AddBar(card, "WinRateBar", {0.5f, 0.5f}, {40, -235}, {620, 46});
    GameObject* pct = build::Rect("WinRate", card, {0.5f, 0.5f}, {480, -235}, {200, 64});
    stats->_percentageText = build::AddLabel(pct, "%0", 50, kDeepGreen, true, TextAnchor::MiddleRight);

    Ref<AdRewardController> adsRef(&ads);
    auto reset = build::AddVideoButton(card, "RewardedResetStats", {0, -345}, {600, 104}, art::GoldButton(),
                                       "ResetStats", kCaption, [adsRef] {
                                           if (adsRef) adsRef->RewardedResetStats();
                                       });
    // The AdButton needs both steps: it is given the video icon as its ad-loaded object, and it is
    // added to the controller's list, through which the controller can reach it.
    auto* adButton = reset.button->gameObject().AddComponent<AdButton>();
    adButton->AdsLoadedObjects = reset.icon;
    ads.RewardedAdButtons.emplace_back(adButton);
    return panel.root;
}

GameObject* BuildRateUs(GameObject* canvas, MainMenu& menu) {
    auto panel = build::MakePanel(canvas, "RateUs", "RateUs", {1000, 640});
    GameObject* card = panel.card;
    Caption(card, "Question", "RateUsTitle", {0, 170}, {820, 70}, 52, kInk);
    // Five stars centred on the card, from -240 to 240 in steps of 120. They are a picture only,
    // with no click handler.
    for (int i = 0; i < 5; ++i)
        build::AddImage(build::Rect("Star", card, {0.5f, 0.5f}, {-240 + 120.0f * i, 60}, {110, 110}), art::StarIcon())
            ->raycastTarget = false;
    GameObject* info = build::Rect("Info", card, {0.5f, 0.5f}, {0, -70}, {820, 130});
    build::AddLocalizedLabel(info, "RateUsInfo", 36, kSoftInk);
    Ref<MainMenu> self(&menu);
    Ref<GameObject> root(panel.root);
    // Both answers tell the menu first and then hide the panel through its own handle, so the
    // panel closes even if the menu object is gone.
    build::AddButton(card, "RateLaterButton", {0.5f, 0.5f}, {-220, -220}, {380, 110}, art::NeutralButton(), "Later",
                     kInk, [self, root] {
                         if (self) self->RateLaterButton();
                         if (root) root->SetActive(false);
                     });
    build::AddButton(card, "RateNowButton", {0.5f, 0.5f}, {220, -220}, {380, 110}, art::PrimaryButton(), "RateNow",
                     kCaption, [self, root] {
                         if (self) self->RateNowButton();
                         if (root) root->SetActive(false);
                     });
    return panel.root;
}

}  // namespace

MenuPanels BuildMenuPanels(GameObject* canvas, MainMenu& menu, ReferencesMenu& refs, AdRewardController& ads) {
    MenuPanels p;
    p.profile = BuildProfile(canvas, refs);
    p.statistics = BuildStatistics(canvas, refs, ads);
    p.settings = BuildSettingsPanel(canvas);
    p.themeShop = BuildThemeShopPanel(canvas);
    p.rateUs = BuildRateUs(canvas, menu);
    // No button in the menu scene opens this panel, so MainMenu gets its own handle to it.
    menu._rateUsPanel = p.rateUs;
    return p;
}

}  // namespace spider
