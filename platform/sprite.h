#pragma once
// A sprite: a region of an image with its size in world units and an optional nine-slice
// border (pixels), shared by UI images and world sprites.
#include <memory>
#include <string>

#include "platform/render.h"

namespace spider {

struct Sprite {
    std::string name;
    Texture texture;
    Rect uv{0, 0, 1, 1};         // region of the texture, 0..1, top-left origin
    float border[4] = {0, 0, 0, 0};  // left, bottom, right, top, in pixels of the texture
    float pixelsPerUnit = 100;

    float pixelWidth() const { return texture ? uv.width * static_cast<float>(texture->width) : 0; }
    float pixelHeight() const { return texture ? uv.height * static_cast<float>(texture->height) : 0; }
    bool HasBorder() const { return border[0] > 0 || border[1] > 0 || border[2] > 0 || border[3] > 0; }
};
using SpriteRef = std::shared_ptr<const Sprite>;

inline SpriteRef MakeSprite(std::string name, Texture texture, float pixelsPerUnit = 100) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->texture = std::move(texture);
    s->pixelsPerUnit = pixelsPerUnit;
    return s;
}

inline SpriteRef MakeSlicedSprite(std::string name, Texture texture, float l, float b, float r, float t) {
    auto s = std::make_shared<Sprite>();
    s->name = std::move(name);
    s->texture = std::move(texture);
    s->border[0] = l, s->border[1] = b, s->border[2] = r, s->border[3] = t;
    return s;
}

}  // namespace spider
