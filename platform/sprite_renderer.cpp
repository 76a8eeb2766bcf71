/*
 * Maps sprites and text from local rectangles to the main camera's pixels and gives each renderer
 * its sort key. LocalBounds supplies the rectangle; AddWorldQuad takes it through the world matrix
 * and the camera for drawing, and ScreenRect does the same to get a bounding box. Layer names turn
 * into numbers through the shared engine state, whose version counter tells cached numbers when
 * they are stale.
 */
#include "platform/sprite_renderer.h"

#include <algorithm>

#include "platform/device.h"
#include "platform/dump.h"
#include "platform/engine_state.h"
#include "platform/log.h"
#include "platform/text_render.h"

namespace spider {

void SortingLayers::Register(std::vector<std::string> backToFront) {
    if (std::find(backToFront.begin(), backToFront.end(), "Default") == backToFront.end()) {
        Debug::LogWarning("The sorting layers have no \"Default\"; it goes behind the others");
        backToFront.insert(backToFront.begin(), "Default");
    }
    detail::State().sortingLayers = std::move(backToFront);
    // SortingLayerIndex compares this version, so without the step renderers would go on using
    // positions from the previous list.
    ++detail::State().sortingLayersVersion;
}

// With the layers Back, Default, Front the results are -1, 0 and 1. The subtraction needs
// "Default" in the list, which Register ensures.
int SortingLayers::IndexOf(const std::string& name) {
    const auto& layers = detail::State().sortingLayers;
    const auto at = [&](const std::string& n) { return std::find(layers.begin(), layers.end(), n); };
    const auto found = at(name);
    if (found == layers.end()) return 0;
    return static_cast<int>(found - at("Default"));
}

int SortingLayerIndex::Of(const std::string& name) const {
    const uint64_t version = detail::State().sortingLayersVersion;
    if (version != version_ || name != name_) {
        index_ = SortingLayers::IndexOf(name);
        name_ = name;
        version_ = version;
    }
    return index_;
}

void SortingGroup::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("sortingLayer", sortingLayerName);
    out.Set("sortingOrder", sortingOrder);
}

// The nearest enabled group puts its layer and order ahead of the renderer's own, which then count
// inside the group; groups further up are ignored. Without a group the renderer's own values take
// the leading places and the last two are zero.
DrawOrder WorldRenderer::Order() const {
    const int layer = layer_.Of(sortingLayerName);
    const auto& groups = groups_.Get([this] {
        std::vector<SortingGroup*> found;
        for (const GameObject* g = &gameObject(); g;
             g = g->transform().parent() ? &g->transform().parent()->gameObject() : nullptr)
            if (auto* group = g->GetComponent<SortingGroup>()) found.push_back(group);
        return found;
    });
    // Enabled is tested here and not while collecting, so switching a group on or off works with
    // the remembered list.
    for (SortingGroup* group : groups)
        if (group->enabled())
            return {0, group->LayerIndex(), group->sortingOrder, layer, sortingOrder};
    return {0, layer, sortingOrder, 0, 0};
}

void WorldRenderer::AddWorldQuad(DrawList& out, const Camera& cam, Rect r, const Texture& tex, Rect uv, Color c) const {
    Affine2D m = transform().WorldMatrix();
    const Camera::PixelMapping toPixels = cam.ToPixels();
    auto px = [&](Vec2 local) { return toPixels(m.Apply(local)); };
    DrawQuad q;
    q.image = tex;
    // Corners run top-left, top-right, bottom-right, bottom-left. Local y grows upward and texture
    // v downward, so the edge at r.y + r.height is paired with uv.y below.
    q.corners = {px({r.x, r.y + r.height}), px({r.x + r.width, r.y + r.height}), px({r.x + r.width, r.y}), px({r.x, r.y})};
    q.uv = {Vec2{uv.x, uv.y}, Vec2{uv.x + uv.width, uv.y}, Vec2{uv.x + uv.width, uv.y + uv.height},
            Vec2{uv.x, uv.y + uv.height}};
    q.color = c;
    out.Add(std::move(q));
}

std::optional<Rect> WorldRenderer::ScreenRect() const {
    Camera* cam = Camera::main();
    auto local = LocalBounds();
    if (!cam || !local) return std::nullopt;
    Affine2D m = transform().WorldMatrix();
    Vec2 pts[4] = {{local->x, local->y}, {local->x + local->width, local->y}, {local->x, local->y + local->height},
                   {local->x + local->width, local->y + local->height}};
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    // All four corners are mapped because under rotation any of them can be the outermost. The
    // result is an upright box around the turned rectangle.
    for (auto& p : pts) {
        Vec2 s = cam->WorldToPixel(m.Apply(p));
        minX = std::min(minX, s.x), maxX = std::max(maxX, s.x), minY = std::min(minY, s.y), maxY = std::max(maxY, s.y);
    }
    return Rect{minX, minY, maxX - minX, maxY - minY};
}

// The rectangle is centred on the object: an image 200 pixels wide at 100 pixels per unit spans -1
// to 1. Sliced drawing takes `size` instead of the image's own dimensions.
std::optional<Rect> SpriteRenderer::LocalBounds() const {
    if (!sprite) return std::nullopt;
    if (drawMode == DrawMode::Sliced) return Rect{-size.x / 2, -size.y / 2, size.x, size.y};
    float w = sprite->pixelWidth() / sprite->pixelsPerUnit, h = sprite->pixelHeight() / sprite->pixelsPerUnit;
    return Rect{-w / 2, -h / 2, w, h};
}

void SpriteRenderer::Draw(DrawList& out) const {
    Camera* cam = Camera::main();
    auto bounds = LocalBounds();
    // Empty bounds mean there is no sprite, so `bounds` has to be tested before sprite->texture is
    // read.
    if (!cam || !bounds || !sprite->texture || color.a <= 0) return;
    Rect uv = sprite->uv;
    // A flip starts at the far edge and runs backwards: x 0.25 with width 0.5 becomes x 0.75 with
    // width -0.5. The start must move before the width changes sign.
    if (flipX) uv.x += uv.width, uv.width = -uv.width;
    if (flipY) uv.y += uv.height, uv.height = -uv.height;
    if (drawMode == DrawMode::Sliced && sprite->HasBorder()) {
        Rect r = *bounds;
        float unit = 1.0f / sprite->pixelsPerUnit;
        float pw = sprite->pixelWidth(), ph = sprite->pixelHeight();
        float l = sprite->border[0] * unit, b = sprite->border[1] * unit, rr = sprite->border[2] * unit,
              t = sprite->border[3] * unit;
        // One factor shrinks all four borders when they don't fit: borders of 0.5 + 0.5 units in a
        // width of 0.6 give 0.6, so each becomes 0.3 and the middle column vanishes. The small
        // floor avoids dividing by zero when an axis has no border.
        float shrink = std::min({1.0f, r.width / std::max(1e-4f, l + rr), r.height / std::max(1e-4f, b + t)});
        l *= shrink, rr *= shrink, b *= shrink, t *= shrink;
        float xs[4] = {r.x, r.x + l, r.x + r.width - rr, r.x + r.width};
        float ys[4] = {r.y, r.y + b, r.y + r.height - t, r.y + r.height};
        const Rect& su = sprite->uv;
        // The texture is cut at the unshrunk border, so a shrunken corner still shows its whole
        // picture. A 40 pixel border on a 200 pixel region cuts at 0.2 of its width.
        float us[4] = {su.x, su.x + su.width * sprite->border[0] / pw, su.x + su.width * (1 - sprite->border[2] / pw),
                       su.x + su.width};
        float vs[4] = {su.y + su.height, su.y + su.height * (1 - sprite->border[1] / ph),
                       su.y + su.height * sprite->border[3] / ph, su.y};
        for (int iy = 0; iy < 3; ++iy)
            for (int ix = 0; ix < 3; ++ix) {
                Rect cell{xs[ix], ys[iy], xs[ix + 1] - xs[ix], ys[iy + 1] - ys[iy]};
                // A side without a border, or a middle squeezed to nothing, leaves cells with no
                // area.
                if (cell.width <= 0 || cell.height <= 0) continue;
                AddWorldQuad(out, *cam, cell, sprite->texture, {us[ix], vs[iy + 1], us[ix + 1] - us[ix], vs[iy] - vs[iy + 1]},
                             color);
            }
        return;
    }
    AddWorldQuad(out, *cam, *bounds, sprite->texture, uv, color);
}

void SpriteRenderer::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("sprite", sprite ? sprite->name : std::string());
    out.Set("color", std::vector<double>{color.r, color.g, color.b, color.a});
    DrawOrder o = Order();
    out.Set("sortingLayer", sortingLayerName);
    out.Set("sortingOrder", sortingOrder);
    out.Set("drawLayer", o.layer);
    out.Set("drawOrder", o.order);
}

std::optional<Rect> WorldText::LocalBounds() const { return Rect{-areaSize.x / 2, -areaSize.y / 2, areaSize.x, areaSize.y}; }

void WorldText::Draw(DrawList& out) const {
    Camera* cam = Camera::main();
    if (!cam || text.empty() || color.a <= 0) return;
    // Rasterise at the size the camera shows the text, so it stays sharp.
    float ppu = cam->PixelsPerUnit() * std::max(0.01f, std::abs(transform().lossyScale().y));
    static const std::vector<SpriteRef> none;
    for (const auto& [p, glyphs, line] : drawn_.Get(text, style, color, *LocalBounds(), ppu, none, false))
        if (line && line->width > 0) AddWorldQuad(out, *cam, p.rect, line, {0, 0, 1, 1}, p.color);
}

void WorldText::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("text", StripRichText(text));
    out.Set("color", std::vector<double>{color.r, color.g, color.b, color.a});
}

}  // namespace spider
