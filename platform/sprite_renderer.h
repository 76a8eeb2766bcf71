#pragma once
// World sprites and text seen through the main camera, ordered by sorting layers (the
// game registers its own) and orders, with sorting groups that draw a whole subtree as one
// unit.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/camera.h"
#include "platform/render.h"
#include "platform/rich_text.h"
#include "platform/sprite.h"

namespace spider {

// The layers in drawing order, back to front. "Default" is always one of them; until the
// game registers its own it is the only one.
class SortingLayers {
public:
    static void Register(std::vector<std::string> backToFront);
    // The layer's place relative to "Default" (behind it negative); unknown names count as
    // "Default".
    static int IndexOf(const std::string& name);
};

// A name's sorting-layer index, looked up again only when the name or the registered layers
// change: drawing asks it of every renderer on every frame.
class SortingLayerIndex {
public:
    int Of(const std::string& name) const;

private:
    mutable std::string name_;
    mutable uint64_t version_ = 0;
    mutable int index_ = 0;
};

// Draws every renderer below it with its own layer and order, as one unit.
class SortingGroup : public Component {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;
    int LayerIndex() const { return layer_.Of(sortingLayerName); }
    void Describe(Dump& out) const override;

private:
    SortingLayerIndex layer_;
};

// Base of the world renderers: sorting, the camera mapping, the sorting group in force.
class WorldRenderer : public Drawable {
public:
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    DrawOrder Order() const override;
    std::optional<Rect> ScreenRect() const override;
    // The local rectangle this renderer covers (for the screen rect), in local units.
    virtual std::optional<Rect> LocalBounds() const = 0;

protected:
    // Adds a quad for a local rectangle, mapped through the transform and the main camera.
    void AddWorldQuad(DrawList& out, const Camera& cam, Rect local, const Texture& tex, Rect uv, Color c) const;

private:
    Remembered<std::vector<SortingGroup*>> groups_;  // on this object and its parents, nearest first
    SortingLayerIndex layer_;
};

class SpriteRenderer : public WorldRenderer {
public:
    enum class DrawMode { Simple, Sliced };
    SpriteRef sprite;
    Color color = Color::white();
    bool flipX = false;
    bool flipY = false;
    DrawMode drawMode = DrawMode::Simple;
    Vec2 size{1, 1};  // world units, for sliced drawing

    void Draw(DrawList& out) const override;
    std::optional<Rect> LocalBounds() const override;
    void Describe(Dump& out) const override;
};

// Text in the world, such as a card's rank.
class WorldText : public WorldRenderer {
public:
    std::string text;
    TextStyle style;        // fontSize in world units
    Color color = Color::black();
    Vec2 areaSize{2, 1};    // the layout box, centred on the object

    void Draw(DrawList& out) const override;
    std::optional<Rect> LocalBounds() const override;
    void Describe(Dump& out) const override;

private:
    mutable LabelLayout drawn_;
};

}  // namespace spider
