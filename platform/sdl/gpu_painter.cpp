/*
 * Replays a draw list through an SDL renderer, quad by quad in list order. Upright quads become
 * scaled copies or filled rectangles, others two triangles. Bitmaps are uploaded on first use and
 * kept in a cache keyed by their id, which is swept now and then for bitmaps that no longer exist.
 * The renderer is borrowed and must outlive the painter.
 */
#include "platform/sdl/gpu_painter.h"

#include <algorithm>
#include <cmath>

namespace spider {
namespace {

// Clamps, then rounds to nearest: 0.5 gives 128.
Uint8 ToByte(float v) { return static_cast<Uint8>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f); }

// An upright rectangle with upright texture coordinates can take the renderer's fast
// (scaled) copy; anything rotated goes through triangles.
bool Upright(const DrawQuad& q) {
    auto same = [](float a, float b) { return std::fabs(a - b) < 0.01f; };
    const auto& c = q.corners;
    const auto& u = q.uv;
    // Corners run around the quad, so neighbours must share a y or an x in turn. Mirrored quads
    // pass too, and DrawQuadNow turns them into flips.
    return same(c[0].y, c[1].y) && same(c[1].x, c[2].x) && same(c[2].y, c[3].y) && same(c[3].x, c[0].x) &&
           same(u[0].y, u[1].y) && same(u[1].x, u[2].x) && same(u[2].y, u[3].y) && same(u[3].x, u[0].x);
}

}  // namespace

GpuPainter::~GpuPainter() {
    for (auto& [id, t] : cache_) SDL_DestroyTexture(t.texture);
}

void GpuPainter::Paint(const DrawList& list) {
    const Color& bg = list.background;
    SDL_SetRenderDrawColor(renderer_, ToByte(bg.r), ToByte(bg.g), ToByte(bg.b), 255);
    SDL_RenderSetClipRect(renderer_, nullptr);
    SDL_RenderClear(renderer_);
    for (auto& q : list.quads()) DrawQuadNow(q);
    PurgeCache();
}

SDL_Texture* GpuPainter::TextureFor(const Texture& img) {
    // A hit skips the upload, so pixels changed later under the same id would not show.
    auto it = cache_.find(img->id);
    if (it != cache_.end()) return it->second.texture;
    SDL_Texture* tex = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STATIC, img->width, img->height);
    if (!tex) return nullptr;
    SDL_UpdateTexture(tex, nullptr, img->Pixels().data(), img->width * 4);
    SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
    // The cache holds the bitmap weakly, so it does not keep it alive; PurgeCache relies on that.
    cache_[img->id] = {tex, img};
    return tex;
}

void GpuPainter::PurgeCache() {
    // Sweeps on every 120th painted frame, about two seconds at 60 frames a second.
    if (++framesSincePurge_ < 120) return;
    framesSincePurge_ = 0;
    for (auto it = cache_.begin(); it != cache_.end();) {
        if (it->second.source.expired()) {
            SDL_DestroyTexture(it->second.texture);
            it = cache_.erase(it);
        } else {
            ++it;
        }
    }
}

void GpuPainter::DrawQuadNow(const DrawQuad& q) {
    if (q.color.a <= 0.0f) return;
    // Clipping is renderer state that would carry over from the previous quad, so it is set or
    // cleared for each one drawn.
    if (q.clip) {
        SDL_Rect r{static_cast<int>(q.clip->x), static_cast<int>(q.clip->y), static_cast<int>(q.clip->width),
                   static_cast<int>(q.clip->height)};
        SDL_RenderSetClipRect(renderer_, &r);
    } else {
        SDL_RenderSetClipRect(renderer_, nullptr);
    }
    SDL_Texture* tex = (q.image && q.image->width > 0) ? TextureFor(q.image) : nullptr;
    SDL_Color c{ToByte(q.color.r), ToByte(q.color.g), ToByte(q.color.b), ToByte(q.color.a)};
    if (Upright(q)) {
        const auto& k = q.corners;
        SDL_FRect dst{std::min(k[0].x, k[1].x), std::min(k[0].y, k[3].y), std::fabs(k[1].x - k[0].x),
                      std::fabs(k[3].y - k[0].y)};
        if (dst.w < 0.5f || dst.h < 0.5f) return;
        if (!tex) {
            SDL_SetRenderDrawColor(renderer_, c.r, c.g, c.b, c.a);
            SDL_RenderFillRectF(renderer_, &dst);
            return;
        }
        const auto& u = q.uv;
        float w = static_cast<float>(q.image->width), h = static_cast<float>(q.image->height);
        // Texture fractions become whole texels: u from 0.25 to 0.5 in a 128-wide image gives
        // x=32, w=32.
        SDL_Rect src{static_cast<int>(std::lround(std::min(u[0].x, u[1].x) * w)),
                     static_cast<int>(std::lround(std::min(u[0].y, u[3].y) * h)),
                     static_cast<int>(std::lround(std::fabs(u[1].x - u[0].x) * w)),
                     static_cast<int>(std::lround(std::fabs(u[3].y - u[0].y) * h))};
        if (src.w <= 0 || src.h <= 0) return;
        int flip = SDL_FLIP_NONE;
        // Mirroring both the corners and the texture coordinates cancels out, so a flip is needed
        // only when one of them is reversed.
        if ((k[1].x < k[0].x) != (u[1].x < u[0].x)) flip |= SDL_FLIP_HORIZONTAL;
        if ((k[3].y < k[0].y) != (u[3].y < u[0].y)) flip |= SDL_FLIP_VERTICAL;
        // The tint stays on the cached texture, so each copy sets it again.
        SDL_SetTextureColorMod(tex, c.r, c.g, c.b);
        SDL_SetTextureAlphaMod(tex, c.a);
        SDL_RenderCopyExF(renderer_, tex, &src, &dst, 0, nullptr, static_cast<SDL_RendererFlip>(flip));
        return;
    }
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) {
        v[i].position = {q.corners[static_cast<size_t>(i)].x, q.corners[static_cast<size_t>(i)].y};
        v[i].color = c;
        v[i].tex_coord = {q.uv[static_cast<size_t>(i)].x, q.uv[static_cast<size_t>(i)].y};
    }
    // Two triangles sharing the diagonal from corner 0 to corner 2. Here the tint comes from the
    // vertex colours.
    static const int indices[6] = {0, 1, 2, 0, 2, 3};
    SDL_RenderGeometry(renderer_, tex, v, 4, indices, 6);
}

}  // namespace spider
