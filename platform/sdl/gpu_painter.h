#pragma once
// Draws a whole draw list with an accelerated SDL renderer (the GPU path).
#include <SDL.h>

#include <cstdint>
#include <unordered_map>

#include "platform/render.h"

namespace spider {

class GpuPainter {
public:
    explicit GpuPainter(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~GpuPainter();
    GpuPainter(const GpuPainter&) = delete;
    GpuPainter& operator=(const GpuPainter&) = delete;

    void Paint(const DrawList& list);

private:
    struct CachedTexture {
        SDL_Texture* texture = nullptr;
        std::weak_ptr<const Bitmap> source;
    };
    SDL_Texture* TextureFor(const Texture& img);
    void PurgeCache();
    void DrawQuadNow(const DrawQuad& q);

    SDL_Renderer* renderer_;
    std::unordered_map<uint64_t, CachedTexture> cache_;
    int framesSincePurge_ = 0;
};

}  // namespace spider
