/*
 * Builds the settings panel, with its suit question and about popup, and the theme shop panel.
 * Both lay out named parts on a card and store them in a controller component, which the button
 * callbacks reach through a checked Ref. A switch reads the player's record at the tap and asks
 * the controller for the opposite value. Pickers report a stored choice to ShowChoice, which
 * applies it to the scene at once. The shop gives its pages a tile factory, and the tiles are made
 * later, when that factory is called.
 */
#include "scenes/SettingsPanel.h"

#include <algorithm>
#include <array>
#include <string>

#include "foundation/UltimateScript.h"
#include "game/ReferencesGame.h"
#include "game/ThemeController.h"
#include "game/ThemeHolder.h"
#include "meta/AboutUsController.h"
#include "meta/ScrollSnap.h"
#include "meta/Settings.h"
#include "meta/ThemeShopController.h"
#include "meta/VersionDisplayer.h"
#include "platform/caption_fit.h"
#include "platform/ui_layout.h"
#include "scenes/ThemeCatalogue.h"
#include "scenes/UiBuild.h"
#include "scenes/art/MenuArt.h"
#include "scenes/art/UiArt.h"

namespace spider {
namespace {

const Color kInk = Color::FromRgb(0x4A2C0A);
const Color kSoftInk = Color::FromRgb(0x8A6A40);
const Color kCaption = Color::FromRgb(0xFFF8E7);
const Color kDim{0.55f, 0.55f, 0.55f, 0.9f};

// Needs the UltimateScript singleton to exist. The record is fetched afresh at each call, so
// callbacks see the value as it is at the tap, not as it was when the panel was built.
PlayerSaveData& Record() { return UltimateScript::Inst()->PlayerData(); }

// The caption of a button made by the UI helpers.
Text* CaptionOf(Button* b) {
    // The lookup goes by child name, so it depends on the button helpers calling their text object
    // Caption. The result is null if there is no such child.
    Transform* cap = b->gameObject().transform().Find("Caption");
    return cap ? cap->gameObject().GetComponent<RichText>() : nullptr;
}

// A switch row: the caption at the left (child 0), the switch's on and off pictures at the
// right (children 1 and 2). A tap flips the stored value.
Ref<GameObject> SwitchRow(GameObject* parent, CaptionRow& captions, const std::string& name, const std::string& key,
                          Vec2 pos, std::function<void()> onClick) {
    GameObject* row = build::Rect(name, parent, {0.5f, 0.5f}, pos, {740, 84});
    build::AddImage(row, art::RowPanel());
    row->AddComponent<Button>()->onClick.AddListener(std::move(onClick));
    GameObject* caption = build::Rect("Caption", row, {0, 0.5f}, {32, 0}, {520, 64});
    captions.Add(build::AddLocalizedLabel(caption, key, 38, kInk, true, TextType::NORMAL, TextAnchor::MiddleLeft));
    // The order of this loop fixes the child order: On becomes child 1 and Off child 2. Adding
    // another child before them, or swapping the two, would make an index-based lookup show the
    // wrong picture.
    for (bool on : {true, false}) {
        GameObject* knob = build::Rect(on ? "On" : "Off", row, {1, 0.5f}, {-24, 0}, {118, 64});
        build::AddImage(knob, on ? art::SwitchOn() : art::SwitchOff())->raycastTarget = false;
        // Both pictures start hidden, so the row shows no state until one of them is switched on.
        knob->SetActive(false);
    }
    return Ref<GameObject>(row);
}

// A section heading: a small caption over a thin gold rule.
void Heading(GameObject* card, CaptionRow& headings, const std::string& key, Vec2 pos, float width) {
    headings.Add(build::Caption(card, "Heading", key, pos, {width, 52}, 34, kSoftInk, TextAnchor::MiddleLeft));
    // The rule lies 30 under the caption's centre; the caption box reaches 26 down, so the line
    // stays just below it.
    GameObject* rule = build::Rect("Rule", card, {0.5f, 0.5f}, {pos.x, pos.y - 30}, {width, 3});
    build::AddImage(rule, nullptr, Color::FromRgb(0xD8C08A))->raycastTarget = false;
}

// Shows a picker's new choice where it is drawn: the background behind every scene, the
// card back and design on the open table (in the menu the next game wears them).
void ShowChoice(ImageType type, int32_t index) {
    // The background belongs to a holder that outlives the scenes, so it is changed in the menu as
    // well as in a game.
    if (type == ImageType::Background) {
        if (ThemeHolder* holder = ThemeHolder::Inst()) holder->ChangeBackground(index);
        return;
    }
    // Outside a game there is no table to change, so a card choice ends here without effect on the
    // screen.
    auto* refs = ReferencesGame::Inst();
    ThemeController* themes = refs ? refs->ThemeCont.get() : nullptr;
    if (!themes) return;
    // Types other than the background and the card back are treated as a card design.
    if (type == ImageType::CardBackground)
        themes->ChangeDeckBackground(index);
    else
        themes->ChangeDeckFront(index);
}

// A theme picker: its title, a dark well the items slide in, and an arrow on either side.
void Picker(GameObject* card, CaptionRow& headings, const std::string& titleKey, ImageType type, const std::vector<ThemeInfo>& themes,
            float x, Vec2 itemSize, float distance) {
    // Both heights are measured from the card's centre. The well is 190 high and so spans -440 to
    // -250, which leaves 30 above the lower edge of the 940 high settings card.
    constexpr float kTop = -212, kWellY = -345;
    Heading(card, headings, titleKey, {x, kTop}, 500);
    GameObject* well = build::Rect("PickerWell", card, {0.5f, 0.5f}, {x, kWellY}, {380, 190});
    build::AddImage(well, art::PickerWell())->raycastTarget = false;
    GameObject* view = build::Rect("ScrollSnap", well, {0.5f, 0.5f}, {0, 0}, {364, 182});
    build::AddImage(view, nullptr, Color::clear());  // takes the drags over the whole well
    // Clips the sliding items to the view, so that they do not show over the arrows or the
    // neighbouring picker.
    view->AddComponent<RectMask2D>();
    GameObject* content = build::Rect("Content", view, {0.5f, 0.5f}, {0, 0}, {0, 182});
    content->GetComponent<RectTransform>()->pivot = {0, 0.5f};
    for (const ThemeInfo& theme : themes) {
        // Items are all created at the same spot; this loop does not space them. The spacing is
        // given to ScrollSnap below as _itemDistance.
        GameObject* item = build::Rect("Item" + std::to_string(theme.Id), content, {0, 0.5f}, {0, 0}, itemSize);
        item->GetComponent<RectTransform>()->pivot = {0.5f, 0.5f};
        Image* icon = build::AddImage(item, theme.ShopIcon);
        icon->preserveAspect = true;
        icon->raycastTarget = false;
        item->AddComponent<ScrollItem>()->_images.emplace_back(icon);
    }
    // Added once the items exist under the content, then given its limits. At the smallest scale
    // of 0.62, a 150 wide item is drawn 93 wide.
    auto* snap = view->AddComponent<ScrollSnap>();
    snap->imageType = type;
    snap->_isInfinity = true;
    snap->_itemDistance = distance;
    snap->_minScale = 0.62f;
    snap->_maxColor = Color::white();
    snap->_minColor = kDim;
    snap->_scrollContent = content->GetComponent<RectTransform>();
    // Called with the picker's type and the chosen index, which is how one function can serve all
    // three pickers.
    snap->onStored = ShowChoice;
    Ref<ScrollSnap> self(snap);
    // An arrow centred 224 from the middle and 56 wide begins at 196, just outside the well's edge
    // at 190. The icon helper takes the opposite flag to ArrowPressed: true there means pointing
    // right.
    for (bool left : {true, false})
        build::AddIconButton(card, "ArrowPressed", {0.5f, 0.5f}, {x + (left ? -224.0f : 224.0f), kWellY}, {56, 96},
                             art::TabPill(), art::ArrowIcon(!left), 0.6f, [self, left] {
                                 if (self) self->ArrowPressed(left);
                             });
}

// The confirmation before the suit count changes.
GameObject* SuitAskPopup(GameObject* root, Settings& settings) {
    // Stretched over the whole panel, with the dimming added before the card so that the card
    // stays bright on top of it.
    GameObject* popup = build::Stretched("SuitAskPopup", root);
    build::AddDim(popup, 0.45f);
    GameObject* card = build::Rect("Card", popup, {0.5f, 0.5f}, {0, 0}, {960, 440});
    build::AddImage(card, art::DialogPanel());
    GameObject* text = build::Rect("Question", card, {0.5f, 0.5f}, {0, 70}, {820, 170});
    build::AddLocalizedLabel(text, "SuitChangeQuestion", 44, kInk, true)->style.wrap = true;
    Ref<GameObject> self(popup);
    Ref<Settings> owner(&settings);
    auto* captions = card->AddComponent<CaptionRow>();
    Button* cancel = build::AddButton(card, "CloseSuitAskPopup", {0.5f, 0.5f}, {-210, -120}, {360, 110}, art::NeutralButton(), "Cancel",
                     kInk, [self] {
                         if (self) self->SetActive(false);
                     });
    Button* confirm = build::AddButton(card, "ChangeSuitAfterAsked", {0.5f, 0.5f}, {210, -120}, {360, 110}, art::PrimaryButton(),
                     "Confirm", kCaption, [self, owner] {
                         // The change is made first and the popup is hidden afterwards; Cancel
                         // only hides it, leaving the suit count as it was.
                         if (owner) owner->ChangeSuitAfterAsked();
                         if (self) self->SetActive(false);
                     });
    // Putting both captions in one row keeps them at a common size, even when one translation is
    // much longer than the other.
    captions->Add(CaptionOf(cancel));
    captions->Add(CaptionOf(confirm));
    // Hidden once complete, so opening it takes no more than activating the returned object.
    popup->SetActive(false);
    return popup;
}

// The about panel: a word on the game, the studio's other games, its developer page and the version.
GameObject* AboutUsPopup(GameObject* root) {
    GameObject* popup = build::Stretched("AboutUsPanel", root);
    build::AddDim(popup, 0.45f);
    GameObject* card = build::Rect("Card", popup, {0.5f, 0.5f}, {0, 0}, {1100, 700});
    build::AddImage(card, art::DialogPanel());
    GameObject* ribbon = build::Rect("TitleRibbon", card, {0.5f, 1}, {0, 44}, {560, 112});
    build::AddImage(ribbon, art::PrimaryButton());
    GameObject* title = build::Stretched("Title", ribbon);
    title->GetComponent<RectTransform>()->sizeDelta = {-40, -18};
    build::AddLocalizedLabel(title, "About", 56, kCaption, true, TextType::UPPER)->style.wrap = false;
    GameObject* info = build::Rect("Info", card, {0.5f, 1}, {0, -150}, {940, 130});
    build::AddLocalizedLabel(info, "AboutInfo", 40, kInk)->style.wrap = true;

    auto* about = popup->AddComponent<AboutUsController>();
    Ref<AboutUsController> self(about);
    // Makes a callback with its own copy of the index. Capturing the loop variable by reference
    // instead would leave the buttons with a dangling index after the loop.
    auto link = [self](int i) {
        return [self, i] {
            if (self) self->Link(i);
        };
    };
    // The games' names are their own, the same in every language.
    const char* games[] = {"Klondike", "FreeCell", "Pyramid"};
    auto* row = card->AddComponent<CaptionRow>();
    // The indices 0 to 2 are the games in the order of the array, and 3 below is the developer
    // page, so a game added here would collide with that number. The buttons are 300 wide and 330
    // apart, which leaves gaps of 30.
    for (int i = 0; i < 3; ++i) {
        Button* b = build::AddButton(card, "Link", {0.5f, 0.5f}, {-330.0f + 330.0f * static_cast<float>(i), -30}, {300, 100},
                                     art::NeutralButton(), "", kInk, link(i));
        // A game's name is plain text and not a translation key, so it goes into an unlocalized
        // label made by hand. The child keeps the name Caption, like those of the other buttons.
        GameObject* cap = build::Stretched("Caption", &b->gameObject());
        cap->GetComponent<RectTransform>()->sizeDelta = {-40, -16};
        RichText* text = build::AddLabel(cap, games[i], 40, kInk, true);
        text->style.wrap = false;
        row->Add(text);
    }
    build::AddButton(card, "Link", {0.5f, 0.5f}, {0, -170}, {560, 104}, art::PrimaryButton(),
                                         "OurGames", kCaption, link(3));
    GameObject* version = build::Rect("Version", card, {0.5f, 0}, {0, 34}, {400, 44});
    build::AddLabel(version, "", 30, Color::FromRgb(0x8A6A3C), false)->style.wrap = false;
    // Sits on the same object as the label, which is built without words because the version is
    // this component's to show.
    version->AddComponent<VersionDisplayer>();

    Ref<GameObject> panel(popup);
    build::AddIconButton(card, "CloseAboutUs", {1, 1}, {-14, -14}, {96, 96}, nullptr, art::CloseIcon(), 1, [panel] {
        if (auto* p = panel.get()) p->SetActive(false);
    });
    popup->SetActive(false);
    return popup;
}

}  // namespace

GameObject* BuildSettingsPanel(GameObject* canvas) {
    auto panel = build::MakePanel(canvas, "Settings", "Settings", {1640, 940});
    GameObject* card = panel.card;
    // The controller lives on the panel's root, while the widgets it is given sit on the card
    // below it.
    auto* settings = panel.root->AddComponent<Settings>();
    Ref<Settings> self(settings);

    // Left: the four switches and the suit count.
    constexpr float kLeft = -400, kRight = 400;
    // Each kind of caption keeps one size across the panel in every language.
    auto* headings = card->AddComponent<CaptionRow>();
    // The card carries several CaptionRow components, one per kind of caption. GetComponent could
    // not tell them apart, so the helpers are given the row they should add to.
    auto* switches = card->AddComponent<CaptionRow>();
    auto* suits = card->AddComponent<CaptionRow>();
    auto* languages = card->AddComponent<CaptionRow>();
    Heading(card, *headings, "General", {kLeft, 365}, 740);
    // The four switch rows are 84 high and 90 apart, from 285 down to 15. Their callbacks read the
    // record at the tap and pass on the negated value, so repeated taps alternate.
    settings->_toggleLeftHand = SwitchRow(card, *switches, "ToggleLeftHanded", "LeftHanded", {kLeft, 285}, [self] {
        if (self) self->ToggleLeftHanded(!Record().LeftHanded);
    });
    settings->_toggleSound = SwitchRow(card, *switches, "ToggleSound", "Sound", {kLeft, 195}, [self] {
        if (self) self->ToggleSound(!Record().IsSoundOpen);
    });
    settings->_toggleNotification = SwitchRow(card, *switches, "ToggleNotification", "Notifications", {kLeft, 105}, [self] {
        if (self) self->ToggleNotification(!Record().SendNotification);
    });
    settings->_toggleEmptyColumnDistribute =
        SwitchRow(card, *switches, "ToggleEmptyColumnDistribute", "EmptyColumnDeal", {kLeft, 15}, [self] {
            if (self) self->ToggleEmptyColumnDistribute(!Record().EmptyColumnDistribute);
        });
    Heading(card, *headings, "Suits", {kLeft, -58}, 740);
    const char* suitKeys[] = {"OneSuit", "TwoSuits", "ThreeSuits", "FourSuits"};
    for (int i = 0; i < 4; ++i) {
        // The tabs are centred as a group on kLeft: their centres run from -679 to -121 in steps
        // of 186, with gaps of 10 between them. OpenPopup gets the index 0 to 3, not the number of
        // suits.
        Button* tab = build::Tab(card, "OpenPopup", {kLeft - 279 + 186.0f * i, -132}, {176, 72}, suitKeys[i], [self, i] {
            if (self) self->OpenPopup(i);
        });
        // The tab's target graphic is what marks the current choice. It is stored under the same
        // index that the callback sends, so the two must stay in step.
        settings->_activateImages[static_cast<size_t>(i)] = &tab->targetGraphic->gameObject();
        suits->Add(CaptionOf(tab));
    }

    // Right: the languages, each in its own name, and the button that applies the choice.
    Heading(card, *headings, "Language", {kRight, 365}, 740);
    // A key's position is its language index, sent to ChangeLanguageIndex and used for
    // _langToggles. Reordering the list would make the tabs select other languages.
    const char* languageKeys[] = {"LangEnglish",  "LangSpanish",    "LangTurkish",    "LangFrench",
                                  "LangGerman",   "LangPortuguese", "LangIndonesian", "LangRussian"};
    for (int i = 0; i < 8; ++i) {
        // Two columns, filled row by row. For i = 5 the column is 1 and the row 2, giving x = 400
        // - 186 + 372 = 586 and y = 285 - 168 = 117.
        const float x = kRight - 186 + 372.0f * static_cast<float>(i % 2);
        const float y = 285 - 84.0f * static_cast<float>(i / 2);
        Button* tab = build::Tab(card, "ChangeLanguageIndex", {x, y}, {356, 72}, languageKeys[i], [self, i] {
            if (self) self->ChangeLanguageIndex(i);
        });
        settings->_langToggles[static_cast<size_t>(i)] = &tab->targetGraphic->gameObject();
        languages->Add(CaptionOf(tab));
    }
    build::AddButton(card, "ChangeLanguage", {0.5f, 0.5f}, {kRight, -122}, {420, 100}, art::PrimaryButton(), "Apply",
                     kCaption, [self] {
                         if (self) self->ChangeLanguage();
                     });

    // Across the foot: the three theme pickers.
    const ThemePack& pack = DefaultThemePack();
    // The centres are 540 apart, and a picker with its arrows reaches 252 to either side, so
    // neighbours keep 36 between them.
    Picker(card, *headings, "CardDesign", ImageType::CardFront, pack.CardDesignThemes, -540, {150, 150}, 170);
    Picker(card, *headings, "CardBack", ImageType::CardBackground, pack.CardBackThemes, 0, {110, 160}, 140);
    // These items are wider than their spacing, 230 against 210. With the neighbour shrunk to 0.62
    // it still fits: the half widths are 115 and about 71, which leaves some 24 clear.
    Picker(card, *headings, "Background", ImageType::Background, pack.BackgroundThemes, 540, {230, 130}, 210);

    // Both popups are added to the root after the card, so they cover it when shown.
    settings->_suitAskPopup = SuitAskPopup(panel.root, *settings);
    // The about panel opens from a round button on the card's top edge, beside the title.
    Ref<GameObject> about(AboutUsPopup(panel.root));
    build::AddIconButton(card, "OpenAboutUs", {0.5f, 1}, {-400, 40}, {96, 96}, nullptr, art::InfoIcon(), 1, [about] {
        if (auto* a = about.get()) a->SetActive(true);
    });
    return panel.root;
}

}  // namespace spider

namespace spider {
namespace {

struct TileLayout {
    Vec2 tile;      // the tile's size
    Vec2 icon;      // the picture's box, above the button
    int perRow;
};

// Sizes are chosen for a page of 1400 by 680 with gaps of 36. Three backgrounds across take 3 *
// 420 + 72 = 1332, and four backs take 1308. Two rows of backgrounds need 636 in height, but a
// second row of backs would need 996, so a page has room for six backgrounds, four backs or two
// designs.
TileLayout LayoutFor(ThemeType type) {
    switch (type) {
        case ThemeType::Background: return {{420, 300}, {380, 200}, 3};
        case ThemeType::Card_Back: return {{300, 480}, {250, 360}, 4};
        default: return {{420, 520}, {360, 360}, 2};
    }
}

// The tile template of a page: a light card with the picture, its use button and its
// in-use badge, both faces hidden until the page sets them. Tiles fill rows from the top.
std::function<ThemeItem*(Transform*)> TileTemplate(ThemeType type, int count) {
    // The layout and the count are copied into the returned factory, which may run long after this
    // function has ended. The count must match the number of tiles the page will make, or the rows
    // will not be centred.
    const TileLayout l = LayoutFor(type);
    return [l, count](Transform* parent) -> ThemeItem* {
        // The tile's place is the number of children the parent already has. The page may
        // therefore hold nothing but tiles, and clearing it has to remove the old ones before new
        // ones are made.
        const int index = parent->childCount();
        // Rounds up, so a part-filled row counts as a whole one: 5 tiles at 3 per row give (5 + 2)
        // / 3 = 2 rows.
        const int rows = (count + l.perRow - 1) / l.perRow;
        const int row = index / l.perRow, col = index % l.perRow;
        // The last row may be shorter, and it is centred by its own length. With 5 backgrounds,
        // tile 3 is in row 1 with inRow = 2, so x = -0.5 * 456 = -228 and y = (0.5 - 1) * 336 =
        // -168; tile 4 lands at x = 228.
        const int inRow = std::min(l.perRow, count - row * l.perRow);
        const float gap = 36;
        const float x = (static_cast<float>(col) - static_cast<float>(inRow - 1) / 2) * (l.tile.x + gap);
        const float y = (static_cast<float>(rows - 1) / 2 - static_cast<float>(row)) * (l.tile.y + gap);
        GameObject* tile = build::Rect("ThemeItem", &parent->gameObject(), {0.5f, 0.5f}, {x, y}, l.tile);
        // Built hidden, so each label starts with its key in place.
        tile->SetActive(false);
        build::AddImage(tile, art::RowPanel())->raycastTarget = false;
        auto* item = tile->AddComponent<ThemeItem>();
        GameObject* icon = build::Rect("ItemIcon", tile, {0.5f, 1}, {0, -18}, l.icon);
        Image* image = build::AddImage(icon, nullptr);
        image->preserveAspect = true;
        image->raycastTarget = false;
        item->ItemIcon = image;
        Ref<ThemeItem> self(item);
        Button* use = build::AddButton(tile, "OnUsePressed", {0.5f, 0}, {0, 18}, {l.tile.x - 60, 64},
                                       art::PrimaryButton(), "Use", kCaption, [self] {
                                           if (self) self->OnUsePressed();
                                       });
        // The button and the badge share one place at the tile's foot, so at most one of them
        // should be visible at a time.
        use->gameObject().SetActive(false);
        // Every tile's button and badge read at one size.
        auto* captions = parent->gameObject().GetComponent<CaptionRow>();
        // The row belongs to the page and not to the tile. A parent without one still gets working
        // tiles, whose captions are then sized separately.
        if (captions) captions->Add(CaptionOf(use));
        item->CanUsePanel = &use->gameObject();
        GameObject* badge = build::Rect("InUse", tile, {0.5f, 0}, {0, 18}, {l.tile.x - 60, 64});
        build::AddImage(badge, art::InUseBadge())->raycastTarget = false;
        GameObject* tick = build::Rect("Tick", badge, {0, 0.5f}, {14, 0}, {46, 46});
        build::AddImage(tick, art::TickIcon())->raycastTarget = false;
        GameObject* label = build::Stretched("Caption", badge);
        // The label is 84 narrower than the badge and moved 28 to the right, which makes room for
        // the tick at the left.
        label->GetComponent<RectTransform>()->sizeDelta = {-84, -12};
        label->GetComponent<RectTransform>()->SetAnchoredPosition({28, 0});
        RichText* inUse = build::AddLocalizedLabel(label, "InUse", 30, kInk, true);
        if (captions) captions->Add(inUse);
        badge->SetActive(false);
        item->ActivePanel = badge;
        // Shown again only after both faces are hidden and the item has its references, so a
        // half-built tile does not become active.
        tile->SetActive(true);
        return item;
    };
}

}  // namespace

GameObject* BuildThemeShopPanel(GameObject* canvas) {
    auto panel = build::MakePanel(canvas, "ThemeShop", "ThemeShop", {1500, 880});
    GameObject* card = panel.card;
    auto* shop = card->AddComponent<ThemeShopController>();
    // Has to be set before the loop, which reads the number of themes per page from it.
    shop->_themePack = &DefaultThemePack();
    Ref<ThemeShopController> self(shop);
    auto* tabCaptions = card->AddComponent<CaptionRow>();
    struct Page {
        ThemeType type;
        const char* key;
    };
    const Page pages[] = {{ThemeType::Background, "Background"},
                          {ThemeType::Card_Back, "CardBack"},
                          {ThemeType::Card_Design, "CardDesign"}};
    // Tab, page and callback share the index i: _tabButtons and _shopPanels are filled in the same
    // order, so a new page needs just one more entry in the array and a higher loop bound.
    for (int i = 0; i < 3; ++i) {
        Button* tab = build::Tab(card, "OnPanelButtonPressed", {-420 + 420.0f * i, 330}, {380, 84}, pages[i].key, [self, i] {
            if (self) self->OnPanelButtonPressed(i);
        });
        tab->disabledColor = Color::white();  // the open tab is lit, not greyed
        tabCaptions->Add(CaptionOf(tab));
        // The tabs start unlit and the pages below start hidden, so nothing appears open until the
        // controller picks a page.
        tab->targetGraphic->SetEnabled(false);
        shop->_tabButtons.emplace_back(tab);
        // The pages occupy the same rectangle, so showing two at once would draw them over each
        // other.
        GameObject* page = build::Rect("ThemeShopPanel", card, {0.5f, 0.5f}, {0, -60}, {1400, 680});
        // Added before any tile is made, because the tile factory looks for it on its parent.
        page->AddComponent<CaptionRow>();
        auto* p = page->AddComponent<ThemeShopPanel>();
        p->PanelType = pages[i].type;
        p->_shopContent = page;
        p->_themeItemPrefab =
            TileTemplate(pages[i].type, static_cast<int>(shop->_themePack->GetTheme(pages[i].type).size()));
        page->SetActive(false);
        shop->_shopPanels.emplace_back(p);
    }
    return panel.root;
}

}  // namespace spider
