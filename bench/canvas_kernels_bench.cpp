// The software canvas's pixel kernels, each on its own: scaling a card face, squeezing a card
// turning over from its upright copy, and blending a translucent fill and a soft-edged picture
// over the table. Beside the scaling and squeezing, the same job done by pixman's own filters,
// the library cairo brings, to show which is faster.
#include <benchmark/benchmark.h>
#include <pixman.h>

#include <cstring>

#include "platform/canvas.h"

namespace spider {
namespace {

std::vector<uint8_t> Pixels(int w, int h, bool soft) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = px.data() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            p[0] = static_cast<uint8_t>(x * 7), p[1] = static_cast<uint8_t>(y * 3), p[2] = static_cast<uint8_t>(x + y);
            const bool rim = x < 6 || y < 6 || x >= w - 6 || y >= h - 6;
            p[3] = soft && rim ? static_cast<uint8_t>(40 * ((x + y) % 6)) : 255;
        }
    return px;
}

DrawQuad Upright(Texture t, float x, float y, float w, float h, Color c = Color::white()) {
    DrawQuad q;
    q.image = std::move(t);
    q.corners = {Vec2{x, y}, Vec2{x + w, y}, Vec2{x + w, y + h}, Vec2{x, y + h}};
    q.color = c;
    return q;
}

// A card face (360x504) scaled to 169x236 as the table shows it: a new picture each time.
void BM_ScaleCardFace(benchmark::State& state) {
    const std::vector<uint8_t> px = Pixels(360, 504, true);
    SoftwareCanvas canvas;
    canvas.SetSize(170, 240);
    for (auto _ : state) {
        DrawList list;
        list.Add(Upright(MakeTexture(360, 504, px), 0, 0, 169, 236));
        canvas.Invalidate();
        benchmark::DoNotOptimize(canvas.Draw(list).size());
    }
}
BENCHMARK(BM_ScaleCardFace)->Unit(benchmark::kMicrosecond);

// The same scaling by pixman's separable convolution (a box filter as wide as the step,
// interpolated, as the canvas's own).
void BM_ScaleCardFacePixman(benchmark::State& state) {
    std::vector<uint8_t> px = Pixels(360, 504, true);
    std::vector<uint8_t> out(169 * 236 * 4);
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8b8g8r8, 360, 504, reinterpret_cast<uint32_t*>(px.data()), 360 * 4);
    pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8b8g8r8, 169, 236, reinterpret_cast<uint32_t*>(out.data()), 169 * 4);
    pixman_transform_t t;
    pixman_transform_init_scale(&t, pixman_double_to_fixed(360.0 / 169), pixman_double_to_fixed(504.0 / 236));
    pixman_image_set_transform(src, &t);
    int n = 0;
    pixman_fixed_t* params = pixman_filter_create_separable_convolution(
        &n, pixman_double_to_fixed(360.0 / 169), pixman_double_to_fixed(504.0 / 236), PIXMAN_KERNEL_BOX, PIXMAN_KERNEL_BOX,
        PIXMAN_KERNEL_LINEAR, PIXMAN_KERNEL_LINEAR, 1, 1);
    pixman_image_set_filter(src, PIXMAN_FILTER_SEPARABLE_CONVOLUTION, params, n);
    free(params);
    for (auto _ : state) {
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, 169, 236);
        benchmark::DoNotOptimize(out.data());
    }
    pixman_image_unref(src);
    pixman_image_unref(dst);
}
BENCHMARK(BM_ScaleCardFacePixman)->Unit(benchmark::kMicrosecond);

// A card turning over: its upright copy squeezed to a new width each frame.
void BM_SqueezeTurningCard(benchmark::State& state) {
    const Texture face = MakeTexture(360, 504, Pixels(360, 504, true));
    ImageCache cache;
    ImageCache::Key key;
    key.image = face->id;
    const float region[4] = {0, 0, 360, 504};
    std::memcpy(key.region, region, sizeof region);
    key.height = 236;
    int w = 10;
    for (auto _ : state) {
        cache.NextFrame();
        key.width = w;
        benchmark::DoNotOptimize(cache.Get(key, face));
        state.PauseTiming();
        cache.Forget();  // the squeezed widths go; the upright copy stays in use
        state.ResumeTiming();
        w = w >= 150 ? 10 : w + 1;
    }
}
BENCHMARK(BM_SqueezeTurningCard)->Unit(benchmark::kMicrosecond);

// The same squeeze by pixman's bilinear filter (two neighbours a pixel, as the canvas's own).
void BM_SqueezeTurningCardPixman(benchmark::State& state) {
    std::vector<uint8_t> px = Pixels(169, 236, true);
    std::vector<uint8_t> out(169 * 236 * 4);
    pixman_image_t* src = pixman_image_create_bits(PIXMAN_a8b8g8r8, 169, 236, reinterpret_cast<uint32_t*>(px.data()), 169 * 4);
    pixman_image_set_filter(src, PIXMAN_FILTER_BILINEAR, nullptr, 0);
    int w = 10;
    for (auto _ : state) {
        pixman_image_t* dst = pixman_image_create_bits(PIXMAN_a8b8g8r8, w, 236, reinterpret_cast<uint32_t*>(out.data()), w * 4);
        pixman_transform_t t;
        pixman_transform_init_scale(&t, pixman_double_to_fixed(169.0 / w), pixman_fixed_1);
        pixman_image_set_transform(src, &t);
        pixman_image_composite32(PIXMAN_OP_SRC, src, nullptr, dst, 0, 0, 0, 0, 0, 0, w, 236);
        pixman_image_unref(dst);
        w = w >= 150 ? 10 : w + 1;
        benchmark::DoNotOptimize(out.data());
    }
    pixman_image_unref(src);
}
BENCHMARK(BM_SqueezeTurningCardPixman)->Unit(benchmark::kMicrosecond);

// A translucent dark fill over the whole table (the win panel's shade), drawn whole.
void BM_BlendTranslucentFill(benchmark::State& state) {
    SoftwareCanvas canvas;
    canvas.SetSize(1920, 1080);
    DrawList list;
    list.Add(Upright(MakeTexture(96, 54, Pixels(96, 54, false)), 0, 0, 1920, 1080));
    DrawQuad shade;
    shade.corners = {Vec2{0, 0}, Vec2{1920, 0}, Vec2{1920, 1080}, Vec2{0, 1080}};
    shade.color = Color(0, 0, 0, 0.45f);
    list.Add(shade);
    canvas.Draw(list);
    for (auto _ : state) {
        canvas.Invalidate();
        benchmark::DoNotOptimize(canvas.Draw(list).size());
    }
}
BENCHMARK(BM_BlendTranslucentFill)->Unit(benchmark::kMillisecond);

// Soft-edged pictures (a panel's translucent body) blended over the table, drawn whole.
void BM_BlendSoftPictures(benchmark::State& state) {
    SoftwareCanvas canvas;
    canvas.SetSize(1920, 1080);
    DrawList list;
    list.Add(Upright(MakeTexture(96, 54, Pixels(96, 54, false)), 0, 0, 1920, 1080));
    std::vector<uint8_t> glass = Pixels(400, 300, false);
    for (size_t i = 3; i < glass.size(); i += 4) glass[i] = 150;
    const Texture panel = MakeTexture(400, 300, glass);
    for (int i = 0; i < 8; ++i) list.Add(Upright(panel, static_cast<float>(i % 4) * 450 + 40, static_cast<float>(i / 4) * 450 + 60, 400, 300));
    canvas.Draw(list);
    for (auto _ : state) {
        canvas.Invalidate();
        benchmark::DoNotOptimize(canvas.Draw(list).size());
    }
}
BENCHMARK(BM_BlendSoftPictures)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace spider
