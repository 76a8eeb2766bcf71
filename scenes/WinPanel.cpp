/*
 * Builds the win dialog in one pass and hands its changing parts to the game screen. BuildWinPanel
 * stacks a dim, a window, a ribbon, stars, number rows, a level bar and two buttons, with Star,
 * Label and Row making the repeated shapes, and stores pointers to what will change in fields of
 * `screen`. The number texts start empty, while stars, bonuses and badge start out of sight, so
 * the screen has to fill and reveal them. The buttons reach the screen through OnScreen, which
 * copes with a screen that has gone.
 */
#include "scenes/WinPanel.h"

#include <functional>
#include <string>

#include "game/InGameCanvas.h"
#include "meta/VFXController.h"
#include "platform/animation.h"
#include "scenes/UiBuild.h"
#include "scenes/art/MenuArt.h"
#include "scenes/art/UiArt.h"
#include "scenes/art/WinArt.h"

namespace spider {
namespace {

const Color kInk = Color::FromRgb(0x3B2A14);
const Color kLight = Color::FromRgb(0xFFF8E7);
const Color kBonus = Color::FromRgb(0x2E8B3E);

// Positions are of the top edges, from the window's top.
constexpr Vec2 kWindowSize{1000, 860};
constexpr float kRowLabelX = -250, kRowValueX = 40, kRowBonusX = 330;

// The window pops in and the ribbon unrolls from its middle.
AnimationClipRef RibbonClip() {
    // The empty path scales the animated object itself, and "Ribbon" must match the name of its
    // child in BuildWinPanel. The window grows from 0.85 to full size in 0.25 s, while the ribbon
    // waits as a sliver until 0.15 s and is full at 0.55 s, the clip's length.
    auto clip = std::make_shared<AnimationClip>();
    clip->name = "RibbonIn";
    clip->length = 0.55f;
    clip->ease = Ease::OutBack;
    clip->Scale("", {{0, {0.85f, 0.85f, 1}}, {0.25f, {1, 1, 1}}});
    clip->Scale("Ribbon", {{0, {0.05f, 0.6f, 1}}, {0.15f, {0.05f, 0.6f, 1}}, {0.55f, {1, 1, 1}}});
    return clip;
}

// A star behind its dim slot, scaled to nothing until the sequence pops it in.
GameObject* Star(GameObject* window, const std::string& name, Vec2 pos, float size) {
    GameObject* slot = build::Rect(name + "Slot", window, {0.5f, 1}, pos, {size, size});
    build::AddImage(slot, art::StarIcon(), Color{0.25f, 0.18f, 0.08f, 0.35f})->raycastTarget = false;
    GameObject* star = build::Rect(name, window, {0.5f, 1}, pos, {size, size});
    build::AddImage(star, art::StarIcon())->raycastTarget = false;
    // Only x and y are zeroed, so the pop-in has to scale both back to 1; the dim slot keeps the
    // place visible meanwhile.
    star->transform().SetLocalScale({0, 0, 1});
    return star;
}

RichText* Label(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, float fontSize, Color ink,
                TextAnchor align) {
    GameObject* g = build::Rect(name, parent, {0.5f, 1}, pos, size);
    return build::AddLabel(g, "", fontSize, ink, true, align);
}

// One row of the numbers: its name on the left, the number, and the bonus it earns (hidden).
RichText* Row(GameObject* window, const std::string& key, float y, float fontSize, RichText** bonus = nullptr) {
    // `key` serves both as the localization key and as the prefix of the object names. Around
    // their centres the columns span -420 to -80, -110 to 190 and 220 to 440; the number is
    // right-aligned and the bonus left-aligned, so they meet across a 30-unit gap whatever their
    // lengths.
    GameObject* name = build::Rect(key + "Caption", window, {0.5f, 1}, {kRowLabelX, y}, {340, 60});
    build::AddLocalizedLabel(name, key, fontSize * 0.8f, kInk, false, TextType::NORMAL, TextAnchor::MiddleLeft);
    RichText* value = Label(window, key + "Value", {kRowValueX, y}, {300, 64}, fontSize, kInk, TextAnchor::MiddleRight);
    if (bonus) {
        *bonus = Label(window, key + "Bonus", {kRowBonusX, y}, {220, 60}, fontSize * 0.85f, kBonus, TextAnchor::MiddleLeft);
        (*bonus)->gameObject().SetActive(false);
    }
    return value;
}

template <typename F>
std::function<void()> OnScreen(InGameCanvas& screen, F fn) {
    // The callback holds a Ref instead of the reference it was given, and looks the screen up at
    // each click, so a click after the screen is gone does nothing.
    Ref<InGameCanvas> ref(&screen);
    return [ref, fn] {
        if (InGameCanvas* s = ref.get()) (s->*fn)();
    };
}

}  // namespace

void BuildWinPanel(GameObject* canvas, InGameCanvas& screen) {
    GameObject* root = build::Stretched("WinPanel", canvas);
    build::AddDim(root, 0.6f);
    GameObject* window = build::Rect("Window", root, {0.5f, 0.5f}, {0, -10}, kWindowSize);
    build::AddImage(window, art::DialogPanel());

    // Its top edge is 60 above the window's, so the 180-high ribbon overlaps the window by 120.
    GameObject* ribbon = build::Rect("Ribbon", window, {0.5f, 1}, {0, 60}, {900, 180});
    build::AddImage(ribbon, art::WinRibbon())->raycastTarget = false;
    GameObject* title = build::Rect("Title", ribbon, {0.5f, 0.5f}, {0, 12}, {620, 90});
    build::AddLocalizedLabel(title, "YouWin", 60, kLight, true);
    auto* ribbonAnimation = window->AddComponent<Animation>();
    ribbonAnimation->AddClip(RibbonClip());
    ribbonAnimation->defaultClip = "RibbonIn";

    screen.star_1 = Star(window, "Star1", {-160, -140}, 120);
    screen.star_2 = Star(window, "Star2", {0, -116}, 150);
    screen.star_3 = Star(window, "Star3", {160, -140}, 120);

    // The numbers on a light inset.
    GameObject* inset = build::Rect("Numbers", window, {0.5f, 1}, {0, -280}, {880, 290});
    build::AddImage(inset, art::RowPanel())->raycastTarget = false;
    RichText *moveBonus = nullptr, *timeBonus = nullptr, *suitBonus = nullptr;
    // Rows are children of the window, not of the inset, so their y counts from the window's top.
    // The inset covers -280 to -570 and the last row ends at -495 - 64 = -559. Score passes no
    // bonus pointer and so gets no bonus label.
    screen._scoreText = Row(window, "Score", -290, 60);
    screen._moveText = Row(window, "Moves", -375, 42, &moveBonus);
    screen._timeText = Row(window, "Time", -435, 42, &timeBonus);
    screen._suitText = Row(window, "Suits", -495, 42, &suitBonus);
    screen._bonusMovesTMP = moveBonus;
    screen._bonusTimeTMP = timeBonus;
    screen._bonusSuitTMP = suitBonus;

    // A sticker beside the stars.
    GameObject* badge = build::Rect("BestScoreBadge", window, {0.5f, 1}, {350, -168}, {280, 64});
    badge->transform().SetLocalEulerAngles({0, 0, 8});
    build::AddImage(badge, art::GoldButton());
    GameObject* badgeCaption = build::Stretched("Caption", badge);
    // Leaves the caption 24 units narrower than the badge, 256 of 280, to keep the text off the
    // rounded ends.
    badgeCaption->GetComponent<RectTransform>()->sizeDelta = {-24, 0};
    build::AddLocalizedLabel(badgeCaption, "NewBestScore", 24, Color::FromRgb(0x6A2A08), true);
    badge->SetActive(false);
    screen._bestScoreImage = badge;

    // The level: its number on a gold disc and the bar of this level.
    GameObject* caption = build::Rect("LevelCaption", window, {0.5f, 1}, {-350, -612}, {160, 50});
    build::AddLocalizedLabel(caption, "Level", 34, kInk, false, TextType::NORMAL, TextAnchor::MiddleRight);
    GameObject* disc = build::Rect("LevelDisc", window, {0.5f, 1}, {-215, -580}, {110, 110});
    build::AddImage(disc, art::StarIcon())->raycastTarget = false;
    // The star's middle lies a little below its sprite's, so the number does too: its box is
    // centred 32 + 26 = 58 down, against 55 for the disc.
    screen._levelText = Label(disc, "LevelValue", {0, -32}, {110, 52}, 34, Color::FromRgb(0x5A3A08), TextAnchor::MiddleCenter);
    screen._loadImage = build::AddBar(window, "LevelBar", {0.5f, 1}, {110, -614}, {560, 46});

    // Both buttons hang from the bottom edge, 36 up, so they follow it if the window's height
    // changes. Their tops are at 860 - 140 = 720 from the window's top, 30 below the disc's lower
    // edge.
    build::AddButton(window, "OnGameEndQuitPressed", {0.5f, 0}, {-220, 36}, {360, 104}, art::SecondaryButton(), "Quit",
                     kLight, OnScreen(screen, &InGameCanvas::OnGameEndQuitPressed));
    build::AddButton(window, "StartNewGame", {0.5f, 0}, {220, 36}, {360, 104}, art::PrimaryButton(), "NewGame", kLight,
                     OnScreen(screen, &InGameCanvas::StartNewGame));

    root->SetActive(false);
    screen._winPanel = root;
    screen._ribbonAnimation = ribbonAnimation;
    // The controller is looked up when the rain is wanted, not now, and without one the call does
    // nothing.
    screen.playWinRain = [] {
        if (auto* vfx = VFXController::Inst()) vfx->PlayRain();
    };
}

}  // namespace spider
