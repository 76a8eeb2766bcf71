/*
 * Puts together the store's screens as trees of scene objects and connects them to the components
 * that run a purchase. A builder creates the objects, adds the controller or item component, then
 * hands it the labels, buttons and panels through its fields. The popup has to be built first,
 * since the gold store and the limited offer take it by reference and keep its address. A press on
 * a buy button goes to its tile's item through OnPurchasePressed. Both stores get a loading sheet
 * of their own under their root.
 */
#include "scenes/StoreScreens.h"

#include <string>

#include "foundation/StringHelper.h"
#include "foundation/UserInformer.h"
#include "meta/GoldPanel.h"
#include "meta/InAppPurchaseStore.h"
#include "meta/StoreItem.h"
#include "platform/animation.h"
#include "scenes/UiBuild.h"
#include "scenes/art/EffectArt.h"
#include "scenes/art/MenuArt.h"
#include "scenes/art/StoreArt.h"
#include "scenes/art/UiArt.h"

namespace spider {
namespace {

const Color kInk = Color::FromRgb(0x3B2A14);
const Color kLight = Color::FromRgb(0xFFF8E7);
const Color kGoldText = Color::FromRgb(0xFFE08A);
const Color kMuted = Color::FromRgb(0xCBB8F0);

// With wrapping off, a text too wide for `size` shrinks instead of breaking: AddLabel turns best
// fit on with half of `fontSize` as the floor, so a 52 point label can go down to 26. `anchor` is
// a point of the parent and also the new object's pivot.
RichText* Label(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, const std::string& text,
                float fontSize, Color color, bool bold = true) {
    GameObject* g = build::Rect(name, parent, anchor, pos, size);
    RichText* t = build::AddLabel(g, text, fontSize, color, bold);
    t->style.wrap = false;
    return t;
}

// A label in the player's language, relabelled when it changes.
RichText* LocalizedLabel(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                         const std::string& key, float fontSize, Color color, TextType type, bool bold = true) {
    GameObject* g = build::Rect(name, parent, anchor, pos, size);
    RichText* t = build::AddLocalizedLabel(g, key, fontSize, color, bold, type);
    t->style.wrap = false;
    return t;
}

// A pop-in each time `root` opens, scaling its child `window`.
void AddPopIn(GameObject* root, const std::string& window) {
    // The animator sits on the root but the clip scales just the named child, so the dim beside it
    // keeps its full size. `window` has to match that child's name.
    auto* animator = root->AddComponent<Animator>();
    auto enter = std::make_shared<AnimationClip>();
    enter->name = "Enter";
    enter->length = 0.25f;
    enter->ease = Ease::OutBack;
    enter->Scale(window, {{0, {0.8f, 0.8f, 1}}, {0.25f, {1, 1, 1}}});
    animator->AddState("Enter", enter);
}

// A button whose caption is a plain text (a price), returned with it.
struct PriceButton {
    Button* button;
    RichText* caption;
};
PriceButton AddPriceButton(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                           std::function<void()> onClick) {
    // The empty caption key keeps AddButton from making a localized caption, so the plain price
    // label can take its place.
    Button* b = build::AddButton(parent, name, anchor, pos, size, art::PriceTag(), "", kLight, std::move(onClick));
    GameObject* cap = build::Stretched("Price", &b->gameObject());
    // On a stretched rect this is the difference from the button's size: a 320 by 86 button leaves
    // 284 by 72 for the price.
    cap->GetComponent<RectTransform>()->sizeDelta = {-36, -14};
    RichText* t = build::AddLabel(cap, "Loading...", size.y * 0.44f, kLight, true);
    t->style.wrap = false;
    return {b, t};
}

// Wraps a tile's purchase handler for use as a click callback. The lambda holds a Ref in place of
// the raw pointer and tests it, so a press does nothing once the Ref no longer gives a tile. T
// needs an OnPurchasePressed method.
template <typename T>
std::function<void()> Pressed(T* tile) {
    Ref<T> ref(tile);
    return [ref] {
        if (ref) ref->OnPurchasePressed();
    };
}

// One gold pack's tile: its name, a heap of coins in a glow, its gold, its buy button.
GoldStoreItem* GoldTile(GameObject* grid, int index, Vec2 pos, Vec2 size) {
    // `index` has to be a valid position in the product list; BuildGoldStore passes 0 to 5 and
    // thus needs six products.
    const StoreProductInfo& pack = ConstantsIAP::GOLD_STORE_PRODUCTS()[static_cast<size_t>(index)];
    // The sixth tile gets the highlighted background and the wider BestValue badge; the third,
    // index 2, gets the Popular one.
    const bool best = index == 5;
    GameObject* tile = build::Rect("GoldTile" + std::to_string(index + 1), grid, {0.5f, 0.5f}, pos, size);
    build::AddImage(tile, best ? art::StoreTileHighlight() : art::StoreTile())->raycastTarget = false;
    auto* item = tile->AddComponent<GoldStoreItem>();
    Label(tile, "Title", {0.5f, 1}, {0, -14}, {size.x - 40, 40}, pack.ProductTitle, 30, kMuted);
    GameObject* glow = build::Rect("Glow", tile, {0.5f, 1}, {0, -30}, {250, 180});
    build::AddImage(glow, art::CoinGlow())->raycastTarget = false;
    GameObject* heap = build::Rect("Coins", tile, {0.5f, 1}, {0, -42}, {200, 150});
    Image* heapImage = build::AddImage(heap, art::CoinHeap(index + 1));
    heapImage->raycastTarget = false;
    heapImage->preserveAspect = true;
    // The pack's gold with a coin before it.
    GameObject* amount = build::Rect("Amount", tile, {0.5f, 0}, {0, 108}, {size.x - 40, 58});
    GameObject* coin = build::Rect("GoldIcon", amount, {0.5f, 0.5f}, {-92, 0}, {56, 56});
    build::AddImage(coin, art::GoldCoin())->raycastTarget = false;
    RichText* gold = Label(amount, "Gold", {0.5f, 0.5f}, {30, 0}, {200, 64}, "", 52, kGoldText);
    // Left alignment keeps the number next to the coin however many digits it has: the label
    // starts at 30 - 100 = -70, close to the coin's right edge at -92 + 28 = -64.
    gold->style.alignment = TextAnchor::MiddleLeft;
    item->_itemTitle = gold;
    PriceButton buy = AddPriceButton(tile, "OnPurchasePressed", {0.5f, 0}, {0, 18}, {size.x - 110, 86}, Pressed(item));
    item->_purchaseButton = buy.button;
    item->_itemPriceText = buy.caption;
    // The button starts disabled and nothing in this builder enables it; the item holds it in
    // _purchaseButton, along with the price caption, which reads "Loading..." until replaced.
    buy.button->interactable = false;
    if (index == 2 || best) {
        GameObject* badge = build::Rect("Badge", tile, {1, 1}, {-10, -62}, {best ? 180.0f : 150.0f, 46});
        build::AddImage(badge, art::RibbonBadge())->raycastTarget = false;
        LocalizedLabel(badge, "Text", {0.5f, 0.5f}, {0, 0}, {best ? 160.0f : 130.0f, 34}, best ? "BestValue" : "Popular", 24, kLight,
                       TextType::UPPER);
    }
    return item;
}

}  // namespace

GeneralPopup* BuildPurchasePopup(GameObject* canvas) {
    GameObject* root = build::Stretched("PurchasePopup", canvas);
    build::AddDim(root, 0.6f);  // dims and takes every touch
    GameObject* window = build::Rect("Window", root, {0.5f, 0.5f}, {0, 0}, {980, 560});
    build::AddImage(window, art::DialogPanel());
    auto* popup = root->AddComponent<GeneralPopup>();
    GameObject* title = build::Rect("PopupTitle", window, {0.5f, 1}, {0, -40}, {880, 90});
    popup->PopupTitle = build::AddLabel(title, "", 58, kInk, true);
    GameObject* info = build::Rect("Info", window, {0.5f, 0.5f}, {0, 30}, {840, 230});
    RichText* text = build::AddLabel(info, "", 42, kInk);
    text->style.wrap = true;
    text->spriteAsset = {art::GoldCoin(), art::StarIcon()};
    popup->Info = text;
    Ref<GeneralPopup> self(popup);
    build::AddButton(window, "ClosePopup", {0.5f, 0}, {0, 50}, {380, 110}, art::PrimaryButton(), "OK", kLight, [self] {
        if (!self) return;
        self->PlayClick();
        self->OnPositiveResponse();
    });
    AddPopIn(root, "Window");
    root->SetActive(false);
    return popup;
}

GameObject* BuildPurchaseLoading(GameObject* parent) {
    GameObject* root = build::Stretched("PurchaseLoading", parent);
    // AddDim's black is replaced as a whole by a dark violet, so the alpha that counts is the 0.7
    // in this colour, not the one passed to AddDim.
    build::AddDim(root, 0.7f)->color = {0.05f, 0.03f, 0.1f, 0.7f};  // holds every touch while the store works
    GameObject* box = build::Rect("Box", root, {0.5f, 0.5f}, {0, 0}, {520, 150});
    build::AddImage(box, art::ToastPanel())->raycastTarget = false;
    LocalizedLabel(box, "Text", {0.5f, 0.5f}, {0, 0}, {460, 80}, "Processing", 46, kLight, TextType::NORMAL);
    root->SetActive(false);
    return root;
}

GoldStoreController* BuildGoldStore(GameObject* canvas, GoldPanel& counter, GeneralPopup& popup) {
    GameObject* root = build::Stretched("GoldStorePanel", canvas);
    build::AddDim(root, 0.66f);  // dims the menu and takes its touches
    const Vec2 size{1440, 870};
    GameObject* window = build::Rect("Window", root, {0.5f, 0.5f}, {0, -50}, size);
    build::AddImage(window, art::StoreWindow());
    GameObject* header = build::Rect("Header", window, {0.5f, 1}, {0, 48}, {720, 116});
    build::AddImage(header, art::StoreHeader())->raycastTarget = false;
    LocalizedLabel(header, "Title", {0.5f, 0.5f}, {0, 4}, {640, 84}, "GoldStore", 62, Color::FromRgb(0x5E3A0C), TextType::UPPER);
    LocalizedLabel(window, "Subtitle", {0.5f, 1}, {0, -68}, {1200, 44}, "GoldStoreInfo", 32, kMuted, TextType::NORMAL, false);

    auto* store = root->AddComponent<GoldStoreController>();
    GameObject* grid = build::Rect("Tiles", window, {0.5f, 0.5f}, {0, -46}, {1380, 720});
    const Vec2 tile{430, 350};
    // Tiles run left to right, three in a row. i % 3 - 1 gives the column as -1, 0 or 1, times 430
    // + 24 = 454, so i = 5 lands at x 454, y -182. The rows are 364 apart for tiles 350 high, a
    // gap of 14, and the whole block of 1338 by 714 fits the 1380 by 720 grid.
    for (int i = 0; i < 6; ++i) {
        const float x = static_cast<float>(i % 3 - 1) * (tile.x + 24);
        const float y = i < 3 ? 182.0f : -182.0f;
        store->_storeItems.emplace_back(GoldTile(grid, i, {x, y}, tile));
    }
    Ref<GameObject> self(root);
    build::AddIconButton(window, "CloseGoldStore", {1, 1}, {26, 26}, {104, 104}, nullptr, art::CloseIcon(), 1, [self] {
        if (auto* r = self.get()) r->SetActive(false);
    });
    store->_purchaseLoadingPanel = BuildPurchaseLoading(root);
    store->_infoPopup = &popup;
    Ref<GoldPanel> counterRef(&counter);
    // Refreshes the menu's counter when the store reports a change of gold; with the counter gone
    // the call does nothing.
    store->goldChanged = [counterRef] {
        if (counterRef) counterRef->UpdateGold();
    };
    AddPopIn(root, "Window");
    root->SetActive(false);

    // The counter opens the store: its whole pill, with a plus at its end.
    GameObject* opener = build::Stretched("OpenGoldStore", &counter.gameObject());
    // The image has no sprite and a clear colour: it draws nothing but gives the button a touch
    // area the size of the counter. The opener hangs on the counter, not on the hidden store, so
    // it can be pressed while the store is closed.
    build::AddImage(opener, nullptr, Color::clear());
    auto* button = opener->AddComponent<Button>();
    button->onClick.AddListener([self] {
        if (auto* r = self.get()) r->SetActive(true);
    });
    GameObject* plus = build::Rect("Plus", opener, {1, 0.5f}, {14, 0}, {64, 64});
    build::AddImage(plus, art::PlusBadge())->raycastTarget = false;
    return store;
}

PowerUpIAPStore* AddLimitedOffer(GameObject* offer, GameObject* window, Vec2 pos, StoreType type, GeneralPopup& popup) {
    // The store component goes on the offer's root while the tile is built in its window.
    // PowerUpPopUp and the loading sheet use the root too, so they concern the whole offer and not
    // just the tile.
    auto* store = offer->AddComponent<PowerUpIAPStore>();
    store->_powerUpStoreType = type;
    store->PowerUpPopUp = offer;
    store->_infoPopup = &popup;

    const Vec2 size{440, 560};
    GameObject* tile = build::Rect("LimitedOffer", window, {0.5f, 0.5f}, pos, size);
    build::AddImage(tile, art::StoreTileHighlight())->raycastTarget = false;
    auto* item = tile->AddComponent<PowerUpStoreItem>();
    GameObject* header = build::Rect("Header", tile, {0.5f, 1}, {0, 34}, {340, 84});
    build::AddImage(header, art::StoreHeader())->raycastTarget = false;
    LocalizedLabel(header, "Title", {0.5f, 0.5f}, {0, 2}, {300, 56}, "LimitedOffer", 36, Color::FromRgb(0x5E3A0C), TextType::UPPER);
    GameObject* glow = build::Rect("Glow", tile, {0.5f, 1}, {0, -52}, {300, 230});
    build::AddImage(glow, art::CoinGlow())->raycastTarget = false;
    GameObject* heap = build::Rect("Coins", tile, {0.5f, 1}, {0, -70}, {260, 195});
    Image* heapImage = build::AddImage(heap, art::CoinHeap(2));
    heapImage->raycastTarget = false;
    heapImage->preserveAspect = true;
    GameObject* gold = build::Rect("GoldAmount", tile, {0.5f, 1}, {0, -272}, {360, 70});
    RichText* goldText = build::AddLabel(gold, "", 56, kGoldText, true);
    goldText->style.wrap = false;
    goldText->spriteAsset = {art::GoldCoin()};
    item->_goldAmount = goldText;
    GameObject* badge = build::Rect("Badge", tile, {1, 1}, {24, -60}, {130, 64});
    build::AddImage(badge, art::RibbonBadge())->raycastTarget = false;
    // The text is fixed when the tile is built: a DiscountAmount of 40 would read "-40%".
    Label(badge, "Text", {0.5f, 0.5f}, {0, 0}, {110, 46},
          "-" + std::to_string(ConstantsIAP::LIMITED_REWARDED_OFFER().DiscountAmount) + "%", 34, kLight);

    // The price before the discount, struck through, above the buy button.
    GameObject* prices = build::Rect("PricePanel", tile, {0.5f, 0}, {0, 136}, {380, 54});
    RichText* before = Label(prices, "PriceBefore", {0.5f, 0.5f}, {0, 0}, {300, 54}, "", 38, kMuted, false);
    GameObject* strike = build::Rect("Strike", prices, {0.5f, 0.5f}, {0, 0}, {180, 4});
    build::AddImage(strike, nullptr, Color::FromRgb(0xF0544A))->raycastTarget = false;
    item->_itemPriceBeforeText = before;
    item->_pricePanel = prices;
    // The loading text and the old price share one place and size, so one of them is meant to show
    // at a time; the tile starts with loading visible and the prices hidden.
    GameObject* loading = build::Rect("LoadingPanel", tile, {0.5f, 0}, {0, 136}, {380, 54});
    Label(loading, "Text", {0.5f, 0.5f}, {0, 0}, {300, 54}, "Loading...", 36, kMuted, false);
    item->_loadingPanel = loading;
    prices->SetActive(false);
    PriceButton buy = AddPriceButton(tile, "OnPurchasePressed", {0.5f, 0}, {0, 30}, {340, 100}, Pressed(item));
    // Clears the "Loading..." that AddPriceButton writes, since the panel above the button already
    // says it.
    buy.caption->text = "";
    buy.button->interactable = false;
    item->_purchaseButton = buy.button;
    item->_itemPriceText = buy.caption;
    store->_storeItems.emplace_back(item);
    store->_purchaseLoadingPanel = BuildPurchaseLoading(offer);
    return store;
}

}  // namespace spider
