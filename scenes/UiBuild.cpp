#include "scenes/UiBuild.h"

#include "foundation/LocalizedText.h"

namespace spider::build {

GameObject* Canvas(const std::string& name, int sortingOrder, Vec2 reference) {
    GameObject* g = GameObject::Create(name);
    g->AddComponent<RectTransform>();
    auto* c = g->AddComponent<spider::Canvas>();
    c->referenceResolution = reference;
    c->sortingOrder = sortingOrder;
    c->Fit();
    return g;
}

GameObject* Rect(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size) {
    GameObject* g = GameObject::Create(name, &parent->transform());
    auto* rt = g->AddComponent<RectTransform>();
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
    if (onClick) b->onClick.AddListener(std::move(onClick));
    if (!captionKey.empty()) {
        GameObject* cap = Stretched("Caption", g);
        cap->GetComponent<RectTransform>()->sizeDelta = {-48, -16};
        AddLocalizedLabel(cap, captionKey, size.y * 0.42f, captionColor, true, captionCase)->style.wrap = false;
    }
    return b;
}

}  // namespace spider::build
