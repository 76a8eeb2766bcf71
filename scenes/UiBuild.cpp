/*
 * Supplies the blocks that the screens are made of, from canvases and rects up to buttons, panels
 * and bars. Larger blocks are composed from smaller ones, so a change in Rect, AddImage or
 * AddLabel reaches most of the others. Rect places an object by one point that is both anchor and
 * pivot, while Stretched fills the parent and is often inset afterwards by a negative sizeDelta.
 */
#include "scenes/UiBuild.h"

#include <algorithm>

#include "foundation/LocalizedText.h"
#include "meta/SafeArea.h"
#include "scenes/art/MenuArt.h"
#include "scenes/art/UiArt.h"

namespace spider::build {

GameObject* Canvas(const std::string& name, int sortingOrder, Vec2 reference, bool wholeScreen) {
    GameObject* g = GameObject::Create(name);
    g->AddComponent<RectTransform>();
    // Qualified because inside this namespace Canvas means the function itself.
    auto* c = g->AddComponent<spider::Canvas>();
    c->referenceResolution = reference;
    c->sortingOrder = sortingOrder;
    c->contentInSafeArea = !wholeScreen;
    c->Fit();
    return g;
}

// Callers add the dim before the window so that it lies behind it. The image stays a touch target,
// which keeps presses from what is under the panel.
Image* AddDim(GameObject* root, float alpha) {
    GameObject* dim = GameObject::Create("Dim", &root->transform());
    dim->AddComponent<RectTransform>()->Stretch();
    dim->AddComponent<ScreenFill>();
    return AddImage(dim, nullptr, Color{0, 0, 0, alpha});
}

GameObject* Rect(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    auto* rt = g->AddComponent<RectTransform>();
    // With both anchors on one point, sizeDelta is the object's real size and `pos` runs from that
    // point of the parent to the same point of the object: {1, 1} with {-14, -14} sets the top
    // right corner 14 in from the parent's.
    rt->anchorMin = rt->anchorMax = rt->pivot = anchor;
    rt->sizeDelta = size;
    rt->SetAnchoredPosition(pos);
    return g;
}

GameObject* Stretched(const std::string& name, GameObject* parent) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    g->AddComponent<RectTransform>()->Stretch();
    return g;
}

Image* AddImage(GameObject* g, SpriteRef sprite, Color color) {
    auto* img = g->AddComponent<Image>();
    img->sprite = std::move(sprite);
    img->color = color;
    // Tests the member, not `sprite`, which has been moved from. A sprite with a border is sliced;
    // callers wanting another type set it afterwards, as AddBar does.
    if (img->sprite && img->sprite->HasBorder()) img->type = Image::Type::Sliced;
    return img;
}

RichText* AddLabel(GameObject* g, const std::string& text, float fontSize, Color color, bool bold, TextAnchor align) {
    auto* t = g->AddComponent<RichText>();
    t->text = text;
    t->style.fontSize = fontSize;
    t->style.bold = bold;
    t->style.alignment = align;
    t->style.bestFit = true;
    t->style.minSize = fontSize * 0.5f;
    t->color = color;
    // The text takes no touches, so a press on a caption reaches the button under it.
    t->raycastTarget = false;
    return t;
}

RichText* AddLocalizedLabel(GameObject* g, const std::string& key, float fontSize, Color color, bool bold, TextType type,
                            TextAnchor align) {
    RichText* t = AddLabel(g, "", fontSize, color, bold, align);
    auto* loc = g->AddComponent<LocalizedTextMeshProUGUI>();
    loc->textName = key;
    loc->textType = type;
    return t;
}

Button* AddButton(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, SpriteRef background,
                  const std::string& captionKey, Color captionColor, std::function<void()> onClick,
                  TextType captionCase) {
    GameObject* g = Rect(name, parent, anchor, pos, size);
    AddImage(g, std::move(background));
    auto* b = g->AddComponent<spider::Button>();
    // An empty function is left out, as calling one throws std::bad_function_call.
    if (onClick) b->onClick.AddListener(std::move(onClick));
    // No key means no Caption child, which lets AddPriceButton add its own plain text.
    if (!captionKey.empty()) {
        GameObject* cap = Stretched("Caption", g);
        cap->GetComponent<RectTransform>()->sizeDelta = {-48, -16};
        AddLocalizedLabel(cap, captionKey, size.y * 0.42f, captionColor, true, captionCase)->style.wrap = false;
    }
    return b;
}

}  // namespace spider::build


namespace spider::build {

Panel MakePanel(GameObject* canvas, const std::string& panel, const std::string& titleKey, Vec2 size,
                std::function<void()> onClose) {
    GameObject* root = Stretched(panel + "Panel", canvas);
    AddDim(root, 0.62f);
    GameObject* card = Rect("Card", root, {0.5f, 0.5f}, {0, -10}, size);
    AddImage(card, art::DialogPanel());
    // The ribbon leaves 80 free on both sides of a narrow card and stops growing at 640: a 700
    // wide card gets 540, a 1240 wide one 640.
    GameObject* ribbon = Rect("TitleRibbon", card, {0.5f, 1}, {0, 44}, {std::min(size.x - 160, 640.0f), 112});
    AddImage(ribbon, art::PrimaryButton());
    GameObject* title = Stretched("Title", ribbon);
    title->GetComponent<RectTransform>()->sizeDelta = {-40, -18};
    AddLocalizedLabel(title, titleKey, 56, Color::FromRgb(0xFFF8E7), true, TextType::UPPER)->style.wrap = false;
    Ref<GameObject> self(root);
    // Inside the card's corner: standing out over it, it covered the gold counter's coin.
    AddIconButton(card, "Close" + panel, {1, 1}, {-14, -14}, {96, 96}, nullptr, art::CloseIcon(), 1, [self, onClose] {
        // Hides the panel before onClose runs, so the callback finds it already closed.
        if (auto* r = self.get()) r->SetActive(false);
        if (onClose) onClose();
    });
    root->SetActive(false);
    return {root, card};
}

RichText* Caption(GameObject* parent, const std::string& name, const std::string& key, Vec2 pos, Vec2 size,
                  float fontSize, Color color, TextAnchor align) {
    GameObject* g = Rect(name, parent, {0.5f, 0.5f}, pos, size);
    RichText* t = AddLocalizedLabel(g, key, fontSize, color, true, TextType::NORMAL, align);
    t->style.wrap = false;
    return t;
}

Button* Tab(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& key,
            std::function<void()> onClick) {
    GameObject* g = Rect(name, parent, {0.5f, 0.5f}, pos, size);
    AddImage(g, art::NeutralButton());
    GameObject* hi = Stretched("Highlight", g);
    Image* highlight = AddImage(hi, art::GoldButton());
    highlight->raycastTarget = false;
    auto* b = g->AddComponent<spider::Button>();
    // The target is the gold overlay, not the neutral image, which stays beneath it as the touch
    // area.
    b->targetGraphic = highlight;
    if (onClick) b->onClick.AddListener(std::move(onClick));
    GameObject* cap = Stretched("Caption", g);
    cap->GetComponent<RectTransform>()->sizeDelta = {-24, -12};
    AddLocalizedLabel(cap, key, size.y * 0.44f, Color::FromRgb(0x4A2C0A), true)->style.wrap = false;
    return b;
}

Button* AddIconButton(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                      SpriteRef background, SpriteRef icon, float iconShare, std::function<void()> onClick) {
    GameObject* g = Rect(name, parent, anchor, pos, size);
    // Read before std::move empties `background`; both the image colour and the target graphic
    // depend on it.
    const bool hasBackground = background != nullptr;
    // Without a background the button's touch area is a clear image of its whole size.
    Image* bg = AddImage(g, std::move(background), hasBackground ? Color::white() : Color::clear());
    auto* b = g->AddComponent<spider::Button>();
    if (onClick) b->onClick.AddListener(std::move(onClick));
    GameObject* ic = Rect("Icon", g, {0.5f, 0.5f}, {0, 0}, {size.x * iconShare, size.y * iconShare});
    Image* img = AddImage(ic, std::move(icon));
    img->preserveAspect = true;
    img->raycastTarget = false;
    // A clear background would show no reaction to a press, so the icon becomes the target then.
    b->targetGraphic = hasBackground ? static_cast<Graphic*>(bg) : static_cast<Graphic*>(img);
    return b;
}

namespace {

// A video button's caption stands beside the film icon while the icon shows (an ad is ready)
// and in the button's middle while it is hidden, so a waiting button does not look lopsided.
class VideoCaption : public Component {
public:
    Ref<GameObject> icon;
    Ref<RectTransform> caption;

protected:
    void LateUpdate() override {
        GameObject* i = icon.get();
        RectTransform* c = caption.get();
        // Does its work on a change of the icon's state. placed_ forces the first pass, as beside_
        // starts false and would otherwise match an icon hidden from the start, leaving the
        // caption at its offset of 40.
        if (!i || !c || (placed_ && i->activeSelf() == beside_)) return;
        placed_ = true;
        beside_ = i->activeSelf();
        c->SetAnchoredPosition(beside_ ? Vec2{40, 0} : Vec2{0, 0});  // one size either way: the words only move
    }

private:
    bool placed_ = false, beside_ = false;
};

}  // namespace

VideoButton AddVideoButton(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, SpriteRef background,
                           const std::string& captionKey, Color captionColor, std::function<void()> onClick) {
    Button* b = AddButton(parent, name, {0.5f, 0.5f}, pos, size, std::move(background), captionKey, captionColor,
                          std::move(onClick));
    // Relies on AddButton having made the Caption child, so `captionKey` must not be empty.
    auto* cap = b->gameObject().transform().Find("Caption")->gameObject().GetComponent<RectTransform>();
    // Makes room for the icon, which ends 32 + 80 = 112 from the left. On a 560 wide button the
    // caption is 410 wide and, moved 40 to the right, starts at 115 and ends 35 short of the right
    // edge.
    cap->sizeDelta = {-150, -16};
    cap->SetAnchoredPosition({40, 0});
    GameObject* icon = Rect("Video", &b->gameObject(), {0, 0.5f}, {32, 0}, {80, 80});
    AddImage(icon, art::VideoIcon())->raycastTarget = false;
    auto* fit = b->gameObject().AddComponent<VideoCaption>();
    fit->icon = Ref<GameObject>(icon);
    fit->caption = Ref<RectTransform>(cap);
    return {b, icon};
}

Image* AddBar(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* track = Rect(name, parent, anchor, pos, size);
    AddImage(track, art::BarTrack())->raycastTarget = false;
    GameObject* fill = Stretched("Fill", track);
    fill->GetComponent<RectTransform>()->sizeDelta = {-8, -8};
    Image* f = AddImage(fill, art::BarFill());
    // Set after AddImage, which may have chosen Sliced for a sprite with a border. The fill starts
    // empty and is what the function returns, so a caller moves the bar through fillAmount.
    f->type = Image::Type::Filled;
    f->fillMethod = Image::FillMethod::Horizontal;
    f->fillAmount = 0;
    f->raycastTarget = false;
    return f;
}

}  // namespace spider::build
