// The software drawing path: a frame drawn from the last one by redrawing only what changed
// must equal the same frame drawn whole, and a still frame draws nothing.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/canvas.h"

namespace spider {
namespace {

// A picture with soft alpha, colour across and down, so scaling and blending show.
Texture Picture(int w, int h, uint8_t alpha) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            uint8_t* p = px.data() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
            p[0] = static_cast<uint8_t>(x * 255 / std::max(1, w - 1));
            p[1] = static_cast<uint8_t>(y * 255 / std::max(1, h - 1));
            p[2] = static_cast<uint8_t>((x + y) % 7 * 30);
            p[3] = (x + y) % 3 == 0 ? alpha : 255;
        }
    return MakeTexture(w, h, std::move(px));
}

DrawQuad Turned(Texture t, Vec2 centre, float halfW, float halfH, float angle, Color c = Color::white()) {
    DrawQuad q;
    q.image = std::move(t);
    const float cs = std::cos(angle), sn = std::sin(angle);
    const Vec2 local[4] = {{-halfW, -halfH}, {halfW, -halfH}, {halfW, halfH}, {-halfW, halfH}};
    for (size_t i = 0; i < 4; ++i)
        q.corners[i] = {centre.x + local[i].x * cs - local[i].y * sn, centre.y + local[i].x * sn + local[i].y * cs};
    q.color = c;
    return q;
}

DrawQuad Wedge(Texture t, Vec2 a, Vec2 b, Vec2 c) {
    DrawQuad q;
    q.image = std::move(t);
    q.corners = {a, b, c, c};
    q.uv = {Vec2{0.5f, 0.5f}, Vec2{0, 0}, Vec2{1, 0}, Vec2{1, 0}};
    return q;
}

struct Scene {
    Texture table = Picture(64, 36, 255);  // opaque, stretched over the frame
    Texture card = Picture(30, 42, 90);
    Texture label = Picture(12, 5, 0);
    std::vector<DrawQuad> quads;

    DrawList List() const {
        DrawList l;
        l.background = Color(0.1f, 0.2f, 0.3f);
        for (auto& q : quads) l.Add(q);
        return l;
    }
};

Scene Table() {
    Scene s;
    DrawList l;
    l.AddRect({0, 0, 320, 180}, Color::white(), s.table);
    l.AddRect({20, 30, 45, 63}, Color::white(), s.card);              // scaled up
    l.AddRect({50, 40, 22.4f, 31.7f}, Color(1, 0.8f, 0.8f, 0.9f), s.card);  // tinted, odd size
    l.AddRect({100.3f, 20.6f, 12, 5}, Color(0.2f, 0.2f, 0.2f), s.label);    // 1:1 at a fraction
    l.AddRect({150, 100, 40, 20}, Color(0, 0, 0, 0.5f));              // a shade
    DrawQuad clipped;
    clipped.image = s.card;
    clipped.corners = {Vec2{200, 10}, Vec2{260, 10}, Vec2{260, 94}, Vec2{200, 94}};
    clipped.clip = Rect{210, 20, 30, 40};
    l.Add(clipped);
    DrawQuad flipped;
    flipped.image = s.card;
    flipped.corners = {Vec2{130, 60}, Vec2{100, 60}, Vec2{100, 102}, Vec2{130, 102}};
    l.Add(flipped);
    s.quads = l.quads();
    s.quads.push_back(Turned(s.card, {240, 130}, 20, 28, 0.4f));
    s.quads.push_back(Wedge(s.card, {60, 140}, {40, 120}, {80, 120}));
    return s;
}

std::vector<uint8_t> DrawWhole(const Scene& s, int w = 320, int h = 180, float scale = 1, Vec2 offset = {}) {
    SoftwareCanvas c;
    c.SetSize(w, h);
    c.SetView(scale, offset.x, offset.y);
    c.Draw(s.List());
    return c.pixels();
}

int64_t Area(const std::vector<PixelRect>& rects) {
    int64_t a = 0;
    for (auto& r : rects) a += r.area();
    return a;
}

// Each change of a shown frame: what it does to the list.
struct Change {
    const char* name;
    void (*apply)(Scene&);
};

void PrintTo(const Change& c, std::ostream* os) { *os << c.name; }

class IncrementalFrame : public ::testing::TestWithParam<Change> {};

TEST_P(IncrementalFrame, EqualsTheFrameDrawnWholeAndRedrawsLessThanAll) {
    Scene s = Table();
    SoftwareCanvas canvas;
    canvas.SetSize(320, 180);
    // Each list looked at first, as the window does: it knows then where its quads lie.
    auto looked = [](DrawList l) {
        l.Hash();
        return l;
    };
    const auto& first = canvas.Draw(looked(s.List()));
    ASSERT_EQ(Area(first), 320 * 180);
    EXPECT_TRUE(canvas.Draw(looked(s.List())).empty()) << "a still frame redraws nothing";

    GetParam().apply(s);
    const auto& changed = canvas.Draw(looked(s.List()));
    EXPECT_FALSE(changed.empty());
    EXPECT_LT(Area(changed), 320 * 180 / 2);
    EXPECT_EQ(canvas.pixels(), DrawWhole(s));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, IncrementalFrame,
    ::testing::Values(
        Change{"MoveACard", [](Scene& s) {
                   for (auto& c : s.quads[1].corners) c = c + Vec2{7.5f, 3.25f};
               }},
        Change{"RemoveACard", [](Scene& s) { s.quads.erase(s.quads.begin() + 2); }},
        Change{"AddATurnedCard", [](Scene& s) { s.quads.push_back(Turned(s.card, {170, 60}, 15, 21, -0.7f)); }},
        Change{"FadeTheShade", [](Scene& s) { s.quads[4].color.a = 0.2f; }},
        // The same two cards, the one behind brought to the front: nothing moved, yet the
        // overlap shows the other card.
        Change{"BringTheBackCardToTheFront", [](Scene& s) { std::swap(s.quads[1], s.quads[2]); }},
        Change{"TurnTheTurnedCard",
               [](Scene& s) { s.quads[7] = Turned(s.card, {240, 130}, 20, 28, 0.9f, Color(1, 1, 1, 0.7f)); }},
        Change{"ChangeTheLabel", [](Scene& s) { s.quads[3].image = Picture(12, 5, 40); }},
        // Only pictures swapped in place, as a clock's digits turn over: a scaled one, a
        // clipped one, a turned one, and one of another size.
        Change{"SwapPicturesInPlace",
               [](Scene& s) {
                   s.quads[1].image = Picture(30, 42, 200);
                   s.quads[5].image = Picture(30, 42, 10);
                   s.quads[7].image = Picture(30, 42, 140);
               }},
        Change{"ALabelOfAnotherSize", [](Scene& s) { s.quads[3].image = Picture(13, 5, 40); }},
        Change{"AShadeGetsAPicture", [](Scene& s) { s.quads[4].image = Picture(40, 20, 90); }}),
    [](const auto& change) { return std::string(change.param.name); });

TEST(SoftwareCanvas, ABackgroundOrSizeChangeRedrawsEverything) {
    Scene s = Table();
    SoftwareCanvas canvas;
    canvas.SetSize(320, 180);
    canvas.Draw(s.List());
    DrawList other = s.List();
    other.background = Color(0.5f, 0, 0);
    EXPECT_EQ(Area(canvas.Draw(other)), 320 * 180);
    canvas.SetSize(400, 200);
    canvas.SetView(1.25f, 0, 0);
    EXPECT_EQ(Area(canvas.Draw(s.List())), 400 * 200);
    EXPECT_EQ(canvas.pixels(), DrawWhole(s, 400, 200, 1.25f));
}

TEST(SoftwareCanvas, DrawsIntoAWindowsBgraSurfaceWhatItDrawsIntoItsOwnFrame) {
    Scene s = Table();
    const std::vector<uint8_t> own = DrawWhole(s);
    const int pitch = 320 * 4 + 16;  // rows padded, as a surface may be
    std::vector<uint8_t> surface(static_cast<size_t>(pitch) * 180, 7);
    SoftwareCanvas c;
    c.SetTarget(surface.data(), 320, 180, pitch, true);
    c.Draw(s.List());
    for (auto& q : s.quads[1].corners) q = q + Vec2{5, 5};  // and a frame drawn from the last
    c.Draw(s.List());
    const std::vector<uint8_t> moved = DrawWhole(s);
    for (int y = 0; y < 180; ++y)
        for (int x = 0; x < 320; ++x) {
            const uint8_t* a = moved.data() + (static_cast<size_t>(y) * 320 + static_cast<size_t>(x)) * 4;
            const uint8_t* b = surface.data() + static_cast<size_t>(y) * static_cast<size_t>(pitch) + static_cast<size_t>(x) * 4;
            ASSERT_EQ((std::vector<int>{a[0], a[1], a[2]}), (std::vector<int>{b[2], b[1], b[0]})) << x << "," << y;
        }
    EXPECT_NE(own, moved);
    EXPECT_EQ(surface[320 * 4], 7) << "the padding past a row is left alone";
}

TEST(SoftwareCanvas, DrawsTheOpaqueTableExactlyAndBlendsOverIt) {
    // A 2x1 opaque image shown at its own size is copied as it is.
    auto img = MakeTexture(2, 1, {10, 20, 30, 255, 200, 100, 50, 255});
    DrawList l;
    l.background = Color::black();
    l.AddRect({1, 0, 2, 1}, Color::white(), img);
    l.AddRect({0, 0, 4, 1}, Color(1, 1, 1, 0.5f));  // half-white over everything
    SoftwareCanvas c;
    c.SetSize(4, 1);
    c.Draw(l);
    const auto& p = c.pixels();
    // Half white (128) over v leaves 128 + v * 127 / 255.
    EXPECT_EQ(p[0], 128);
    EXPECT_EQ(p[4], 133);
    EXPECT_EQ(p[8 + 2], 153);
    EXPECT_EQ(p[15], 255);
}

TEST(SoftwareCanvas, PiecesSharingAFractionalEdgeMeetWithoutAGap) {
    // Two opaque white pieces side by side, their shared edge between pixels, at offsets
    // where rounding position and size apart would leave a column of background.
    // Edges round half away from zero, as std::lround does; the first piece may start off the frame.
    auto white = MakeTexture(1, 1, {255, 255, 255, 255});
    for (float start : {2.4f, 2.5f, -1.5f})
        for (float edge : {10.5f, 10.6f, 10.9f, 12.5f}) {
            SCOPED_TRACE(testing::Message() << start << " " << edge);
            DrawList l;
            l.background = Color::black();
            l.AddRect({start, 0, edge - start, 1}, Color::white(), white);
            l.AddRect({edge, 0, 9.7f, 1}, Color::white(), white);
            SoftwareCanvas c;
            c.SetSize(24, 1);
            c.Draw(l);
            const auto& p = c.pixels();
            const int first = static_cast<int>(std::lround(start)), last = static_cast<int>(std::lround(edge + 9.7f));
            for (int x = 0; x < 24; ++x)
                EXPECT_EQ(p[static_cast<size_t>(x) * 4], x >= first && x < last ? 255 : 0) << "pixel " << x;
        }
}

TEST(SoftwareCanvas, CopiesTheOpaquePartOfARowAndBlendsTheRestInsideTheClip) {
    // Red, half green, blue, opaque red: one row shown from x = 1, clipped to x >= 2.
    auto img = MakeTexture(4, 1, {255, 0, 0, 255, 0, 255, 0, 128, 0, 0, 255, 255, 255, 0, 0, 255});
    DrawQuad q;
    q.image = img;
    q.corners = {Vec2{1, 0}, Vec2{5, 0}, Vec2{5, 1}, Vec2{1, 1}};
    q.clip = Rect{2, 0, 10, 1};
    DrawList l;
    l.background = Color::black();
    l.Add(q);
    SoftwareCanvas c;
    c.SetSize(6, 1);
    c.Draw(l);
    const auto& p = c.pixels();
    auto rgb = [&](int x) {
        return std::vector<int>{p[static_cast<size_t>(x) * 4], p[static_cast<size_t>(x) * 4 + 1],
                                p[static_cast<size_t>(x) * 4 + 2]};
    };
    EXPECT_EQ(rgb(1), (std::vector<int>{0, 0, 0}));  // clipped away
    EXPECT_EQ(rgb(2), (std::vector<int>{0, 128, 0}));
    EXPECT_EQ(rgb(3), (std::vector<int>{0, 0, 255}));
    EXPECT_EQ(rgb(4), (std::vector<int>{255, 0, 0}));
    EXPECT_EQ(rgb(5), (std::vector<int>{0, 0, 0}));
}

TEST(SoftwareCanvas, APartialRedrawFillsWhatNoOpaquePictureCovers) {
    // Opaque pieces with a one-pixel gap between them and a picture whose left half is clear,
    // under a shade that changes: the redrawn area is not covered, so the fill must show.
    auto green = MakeTexture(1, 1, {0, 255, 0, 255});
    auto edged = MakeTexture(2, 1, {0, 0, 255, 0, 0, 0, 255, 255});
    auto frame = [&](float shade) {
        Scene s;
        DrawList l;
        l.AddRect({2, 2, 4, 2}, Color::white(), green);
        l.AddRect({7, 2, 3, 2}, Color::white(), green);  // x = 6 is the gap
        l.AddRect({10, 2, 4, 2}, Color::white(), edged);  // x = 10, 11 clear
        l.AddRect({2, 2, 12, 2}, Color(0, 0, 0, shade));
        s.quads = l.quads();
        return s;
    };
    SoftwareCanvas canvas;
    canvas.SetSize(40, 10);
    canvas.Draw(frame(0.5f).List());
    const auto& changed = canvas.Draw(frame(0.25f).List());
    ASSERT_FALSE(changed.empty());
    EXPECT_LT(Area(changed), 40 * 10);
    EXPECT_EQ(canvas.pixels(), DrawWhole(frame(0.25f), 40, 10));
    const auto& p = canvas.pixels();
    auto at = [&](int x, int y) { return p[(static_cast<size_t>(y) * 40 + static_cast<size_t>(x)) * 4 + 2]; };
    EXPECT_GT(at(6, 3), 40) << "the fill's blue shows in the gap";
    EXPECT_GT(at(10, 3), 40) << "and under the clear half";
    EXPECT_LT(at(4, 3), 10) << "not under the opaque green";
}

TEST(SoftwareCanvas, APictureUnderAnotherShowsWhereverTheOneAboveIsNotOpaque) {
    // Red under blue, the blue one opaque only in the middle of its first row: the red shows
    // at that row's ends and along the whole second row, and under a clipped-away part.
    std::vector<uint8_t> redPx(4 * 2 * 4, 0), bluePx(4 * 2 * 4, 0);
    for (size_t i = 0; i < 8; ++i) redPx[i * 4] = 255, redPx[i * 4 + 3] = 255;
    for (size_t i : {1, 2}) bluePx[i * 4 + 2] = 255, bluePx[i * 4 + 3] = 255;
    DrawList l;
    l.background = Color::black();
    l.AddRect({0, 0, 4, 2}, Color::white(), MakeTexture(4, 2, redPx));
    l.AddRect({0, 0, 4, 2}, Color::white(), MakeTexture(4, 2, bluePx));
    DrawQuad clipped;  // opaque blue over everything, drawn only left of x = 1
    clipped.image = MakeTexture(1, 1, {0, 0, 255, 255});
    clipped.corners = {Vec2{0, 0}, Vec2{4, 0}, Vec2{4, 2}, Vec2{0, 2}};
    clipped.clip = Rect{0, 1, 1, 1};
    l.Add(clipped);
    SoftwareCanvas c;
    c.SetSize(4, 2);
    c.Draw(l);
    const auto& p = c.pixels();
    auto colour = [&](int x, int y) {
        const uint8_t* q = p.data() + (static_cast<size_t>(y) * 4 + static_cast<size_t>(x)) * 4;
        return q[0] == 255 && q[2] == 0 ? 'r' : q[2] == 255 && q[0] == 0 ? 'b' : '?';
    };
    std::string rows;
    for (int y = 0; y < 2; ++y)
        for (int x = 0; x < 4; ++x) rows += colour(x, y);
    EXPECT_EQ(rows, "rbbr" "brrr");
}

// Cards fanned down columns, stacked in a pile and dragged across them, each shown at its
// own size: the frame must be what painting every picture in turn, whole, gives, however
// much of what lies under opaque parts the canvas leaves out.
TEST(SoftwareCanvas, OverlappingPicturesDrawWhatPaintingEachInTurnGives) {
    constexpr int W = 96, H = 80;
    // A card: opaque body, a soft one-pixel rim and clear corners, as the table's cards are.
    auto card = [](int w, int h, uint8_t shade) {
        std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = px.data() + (static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)) * 4;
                const bool rim = x == 0 || y == 0 || x == w - 1 || y == h - 1;
                const bool corner = (x < 2 || x > w - 3) && (y < 2 || y > h - 3);
                p[0] = static_cast<uint8_t>(shade + x * 3), p[1] = static_cast<uint8_t>(y * 4), p[2] = shade;
                p[3] = corner ? 0 : rim ? 120 : 255;
            }
        return MakeTexture(w, h, std::move(px));
    };
    struct Placed {
        Texture image;
        int x, y;
    };
    std::vector<Placed> items{{card(W, H, 40), 0, 0}};  // the table, soft at its own rim too
    for (int column = 0; column < 3; ++column)
        for (int i = 0; i < 5; ++i) items.push_back({card(20, 28, static_cast<uint8_t>(90 + 20 * i)), 4 + column * 24, 3 + i * 6});
    for (int i = 0; i < 4; ++i) items.push_back({card(20, 28, 200), 74, 40 + i});  // a pile, one pixel apart
    const Texture back = card(20, 28, 170);
    for (int i = 0; i < 5; ++i) items.push_back({back, 50, 44});  // a pile of one picture at one place
    items.push_back({card(20, 28, 250), 15, 20});  // a dragged card across two columns
    items.push_back({card(20, 28, 230), 58, 38});  // a card flying over the pile's corner

    DrawList l;
    l.background = Color(0.1f, 0.2f, 0.3f);
    for (const Placed& p : items)
        l.AddRect({static_cast<float>(p.x), static_cast<float>(p.y), static_cast<float>(p.image->width),
                   static_cast<float>(p.image->height)},
                  Color::white(), p.image);
    SoftwareCanvas canvas;
    canvas.SetSize(W, H);
    canvas.Draw(l);

    // The reference: the fill, then each picture premultiplied and laid over in turn.
    std::vector<uint8_t> want(static_cast<size_t>(W) * H * 4);
    for (size_t i = 0; i < want.size(); i += 4) want[i] = 26, want[i + 1] = 51, want[i + 2] = 77, want[i + 3] = 255;
    for (const Placed& p : items)
        for (int y = 0; y < p.image->height; ++y)
            for (int x = 0; x < p.image->width; ++x) {
                const uint8_t* s = p.image->Pixels().data() + (static_cast<size_t>(y) * static_cast<size_t>(p.image->width) + static_cast<size_t>(x)) * 4;
                uint8_t* d = want.data() + (static_cast<size_t>(p.y + y) * W + static_cast<size_t>(p.x + x)) * 4;
                const uint32_t a = s[3], k = 255 - a;
                for (size_t ch = 0; ch < 3; ++ch) {
                    const uint32_t pre = static_cast<uint32_t>(static_cast<float>(s[ch]) * static_cast<float>(a) / 255.0f + 0.5f);
                    const uint32_t under = d[ch] * k;
                    d[ch] = static_cast<uint8_t>(std::min(pre, a) + ((under + 128 + ((under + 128) >> 8)) >> 8));
                }
            }
    ASSERT_EQ(canvas.pixels().size(), want.size());
    int wrong = 0;
    size_t first = 0;
    for (size_t i = want.size(); i-- > 0;)
        if (canvas.pixels()[i] != want[i]) ++wrong, first = i;
    EXPECT_EQ(wrong, 0) << "first at x " << first / 4 % W << ", y " << first / 4 / W;
}

// A screen's first frame scales its many new pictures side by side; the pixels must be those
// of the same pictures scaled one a frame as they appear.
// A panel popping in, a little larger each frame, over a table: the frames in motion may be
// drawn roughly, but the frame after the last size, of the same list, is the still panel
// drawn finely, byte for byte, and then the canvas is settled.
TEST(SoftwareCanvas, APanelGrowingInSettlesToTheFrameDrawnWhole) {
    const Texture table = Picture(64, 36, 255), panel = Picture(90, 70, 120);
    auto list = [&](float scale) {
        DrawList l;
        l.background = Color(0.1f, 0.2f, 0.3f);
        l.AddRect({0, 0, 480, 320}, Color::white(), table);
        const float w = 300 * scale, h = 220 * scale;
        l.AddRect({240 - w / 2, 160 - h / 2, w, h}, Color::white(), panel);
        return l;
    };
    SoftwareCanvas canvas;
    canvas.SetSize(480, 320);
    bool settling = false;
    for (float scale : {0.85f, 0.9f, 0.95f, 1.02f, 1.05f, 1.03f, 1.0f}) {
        canvas.Draw(list(scale));
        settling = settling || canvas.Settling();
    }
    EXPECT_TRUE(settling) << "the sizes between were drawn rough";
    ASSERT_TRUE(canvas.Settling());
    EXPECT_FALSE(canvas.Draw(list(1.0f)).empty()) << "the rough panel is redrawn though the list is the same";
    EXPECT_FALSE(canvas.Settling());
    SoftwareCanvas whole;
    whole.SetSize(480, 320);
    whole.Draw(list(1.0f));
    EXPECT_EQ(canvas.pixels(), whole.pixels());
    EXPECT_TRUE(canvas.Draw(list(1.0f)).empty()) << "settled: a still frame redraws nothing";
}

TEST(SoftwareCanvas, ManyNewPicturesAtOnceDrawWhatTheyDrawOneAtATime) {
    std::vector<Texture> pictures;
    for (int i = 0; i < 10; ++i) pictures.push_back(Picture(40 + i * 7, 30 + i * 5, static_cast<uint8_t>(20 * i)));
    auto list = [&](size_t shown) {
        DrawList l;
        l.background = Color(0.2f, 0.1f, 0.3f);
        for (size_t i = 0; i < shown; ++i) {
            const float x = static_cast<float>(i % 5) * 120 + 3.3f, y = static_cast<float>(i / 5) * 150 + 7.6f;
            l.AddRect({x, y, 131, 117}, Color::white(), pictures[i]);
            l.AddRect({x + 20, y + 30, 64.5f, 33}, Color(1, 1, 1, 0.6f), pictures[i]);  // the same picture again, smaller
            l.AddRect({x + 20, y + 30, 64.5f, 33}, Color(1, 1, 1, 0.6f), pictures[i]);  // twice at one size
        }
        return l;
    };
    SoftwareCanvas atOnce;
    atOnce.SetSize(640, 320);
    atOnce.Draw(list(pictures.size()));
    SoftwareCanvas oneByOne;
    oneByOne.SetSize(640, 320);
    for (size_t shown = 0; shown <= pictures.size(); ++shown) oneByOne.Draw(list(shown));
    EXPECT_EQ(atOnce.pixels(), oneByOne.pixels());
}

// Scaled ahead while another screen shows, the images draw the same pixels and are not
// scaled again when their frame comes.
TEST(SoftwareCanvas, ImagesPreparedAheadDrawTheSameFrameWithoutScalingAgain) {
    Scene s = Table();
    const float scale = 0.75f;
    const Vec2 offset{3, 2};
    SoftwareCanvas c;
    c.SetSize(320, 180);
    c.SetView(scale, offset.x, offset.y);
    c.Prepare(s.List());
    const size_t prepared = c.CachedImageBytes();
    EXPECT_GT(prepared, size_t{240} * 135 * 4) << "the table and the cards are scaled already";
    EXPECT_EQ(c.Draw(s.List()).size(), 1u);
    EXPECT_EQ(c.CachedImageBytes(), prepared);
    EXPECT_EQ(c.pixels(), DrawWhole(s, 320, 180, scale, offset));
}

// A picture scaled ahead for a later frame (the table at the size a screen zooms it to) stays,
// however large, until that frame draws it; then it is an image like any other.
TEST(SoftwareCanvas, APictureScaledAheadOutlivesFramesThatDoNotShowIt) {
    Scene s = Table();
    DrawList later;
    later.AddRect({10, 10, 768, 432}, Color::white(), s.table);  // above the off-screen budget
    SoftwareCanvas c;
    c.SetSize(800, 600);
    c.Prepare(later);
    const size_t ahead = c.CachedImageBytes();
    ASSERT_GT(ahead, SoftwareCanvas::kOffScreenBudget);
    c.Draw(s.List());
    c.Draw(s.List());
    EXPECT_GE(c.CachedImageBytes(), ahead) << "kept while other frames draw";
    c.Draw(later);
    const size_t shown = c.CachedImageBytes();
    c.Draw(later);
    EXPECT_EQ(c.CachedImageBytes(), shown) << "not scaled again";
    for (int i = 0; i < 10; ++i) c.Draw(s.List());  // past the canvas's next look at what left
    EXPECT_LT(c.CachedImageBytes(), ahead) << "once shown and gone, the budget holds for it too";
}

// A see-through fill (a shade) over every byte a channel can hold, in two colours one after
// the other, blends as the same colour from a white picture does, byte for byte.
TEST(SoftwareCanvas, ASeeThroughFillBlendsEveryByteAsATintedPictureDoes) {
    std::vector<uint8_t> ramp(256 * 4);
    for (size_t v = 0; v < 256; ++v)
        ramp[v * 4] = static_cast<uint8_t>(v), ramp[v * 4 + 1] = static_cast<uint8_t>(255 - v),
        ramp[v * 4 + 2] = static_cast<uint8_t>(v * 7), ramp[v * 4 + 3] = 255;
    const Texture under = MakeTexture(256, 1, std::move(ramp)), white = MakeTexture(1, 1, std::vector<uint8_t>(4, 255));
    const Color shades[2] = {Color(0.1f, 0.6f, 0.9f, 0.45f), Color(0, 0, 0, 0.7f)};
    auto frame = [&](bool asPicture) {
        DrawList l;
        for (int row = 0; row < 2; ++row) {
            l.AddRect({0, static_cast<float>(row), 256, 1}, Color::white(), under);
            l.AddRect({0, static_cast<float>(row), 256, 1}, shades[row], asPicture ? white : Texture{});
        }
        SoftwareCanvas c;
        c.SetSize(256, 2);
        c.Draw(l);
        return c.pixels();
    };
    EXPECT_EQ(frame(false), frame(true));
}

TEST(SoftwareCanvas, AnOpaqueFillWritesItsColourAndASeeThroughOneBlends) {
    DrawList l;
    l.background = Color::black();
    l.AddRect({0, 0, 2, 1}, Color::FromRgb(0x0E5A34));
    l.AddRect({1, 0, 1, 1}, Color(1, 1, 1, 0.5f));
    std::vector<uint8_t> bgra(8, 0);
    SoftwareCanvas own, window;
    own.SetSize(2, 1);
    own.Draw(l);
    window.SetTarget(bgra.data(), 2, 1, 8, true);
    window.Draw(l);
    EXPECT_EQ((std::vector<int>(own.pixels().begin(), own.pixels().begin() + 4)), (std::vector<int>{0x0E, 0x5A, 0x34, 255}));
    EXPECT_EQ((std::vector<int>(bgra.begin(), bgra.begin() + 4)), (std::vector<int>{0x34, 0x5A, 0x0E, 255}));
    // Half white over the fill: 128 + 0x0E * 127 / 255, rounded.
    EXPECT_EQ(own.pixels()[4], 135);
    EXPECT_EQ(bgra[6], own.pixels()[4]);
}

TEST(SoftwareCanvas, FreesScaledImagesNoLongerShownAndKeepsThoseOnScreen) {
    Scene s = Table();
    SoftwareCanvas canvas;
    canvas.SetSize(320, 180);
    canvas.Draw(s.List());
    const size_t all = canvas.CachedImageBytes();
    ASSERT_GT(all, 0u);
    // Only the table stays; after a while the cards' scaled copies go, the table's stays.
    s.quads.resize(1);
    for (uint64_t i = 0; i < ImageCache::kForgetAfterFrames + 10; ++i) canvas.Draw(s.List());
    EXPECT_EQ(canvas.CachedImageBytes(), size_t{320} * 180 * 4);
}

}  // namespace
}  // namespace spider

namespace spider {
namespace {

// A window draws only when something changes, so a panel that grew in over a few frames and
// closed must not leave each of its sizes behind until the frames that forget them have come.
TEST(SoftwareCanvas, KeepsOnlyABudgetOfImagesThatLeftTheScreen) {
    Scene s = Table();
    Texture panel = Picture(300, 200, 200);
    SoftwareCanvas canvas;
    canvas.SetSize(1280, 720);
    auto frame = [&](float panelWidth) {
        DrawList l = s.List();
        if (panelWidth > 0) l.AddRect({100, 50, panelWidth, panelWidth * 0.6f}, Color::white(), panel);
        canvas.Draw(l);
    };
    frame(0);
    const size_t table = canvas.CachedImageBytes();
    for (int i = 0; i < 12; ++i) {  // each frame a new size, each scaled copy 0.1 to 0.3 MB
        const float w = 200 + 15.0f * static_cast<float>(i);
        frame(w);
        const size_t shown = static_cast<size_t>(w) * static_cast<size_t>(std::lround(w * 0.6f)) * 4;
        // The size shown, and the finer copy of a smaller size it may be made from.
        EXPECT_LE(canvas.CachedImageBytes(), table + 2 * shown + SoftwareCanvas::kOffScreenBudget) << i;
    }
    frame(0);  // the panel closed; what it leaves stays within the budget
    EXPECT_LE(canvas.CachedImageBytes(), table + SoftwareCanvas::kOffScreenBudget);
    EXPECT_GT(canvas.CachedImageBytes(), table) << "a recently shown image is kept in case it comes back";
}

}  // namespace
}  // namespace spider

namespace spider {
namespace {

// The table is drawn a little larger than the screen: only the part on screen is kept
// scaled, and it shows exactly the pixels the whole scaled picture would, flipped or not.
// A window coming to rest keeps the pictures it shows and those scaled ahead for the next
// screen, and lets go of what has left the screen; the next frame draws the same.
TEST(SoftwareCanvas, AtRestKeepsWhatShowsAndWhatWasScaledAhead) {
    const Texture shown = Picture(30, 20, 255), gone = Picture(24, 24, 255), coming = Picture(16, 40, 255);
    auto frame = [&](bool withGone) {
        DrawList l;
        l.background = Color::black();
        l.AddRect({4, 4, 60, 40}, Color::white(), shown);
        if (withGone) l.AddRect({70, 4, 48, 48}, Color::white(), gone);
        return l;
    };
    DrawList ahead;
    ahead.AddRect({10, 10, 32, 80}, Color::white(), coming);
    SoftwareCanvas canvas;
    canvas.SetSize(128, 96);
    canvas.Draw(frame(true));
    canvas.Draw(frame(false));  // the second picture has gone
    canvas.Prepare(ahead);
    const size_t bytes = size_t{60} * 40 * 4 + size_t{32} * 80 * 4;  // the two kept, at their sizes on screen
    ASSERT_GT(canvas.CachedImageBytes(), bytes);
    canvas.Rest();
    EXPECT_EQ(canvas.CachedImageBytes(), bytes);
    const std::vector<uint8_t> before = canvas.pixels();
    canvas.Invalidate();
    canvas.Draw(frame(false));
    EXPECT_EQ(canvas.pixels(), before);
    EXPECT_EQ(canvas.CachedImageBytes(), bytes) << "nothing scaled again";
}

TEST(SoftwareCanvas, APictureLargerThanTheFrameKeepsOnlyWhatShowsAndDrawsTheSame) {
    const Texture table = Picture(97, 61, 255);
    struct Case {
        const char* name;
        bool flipX, flipY;
    };
    for (const Case& c : {Case{"upright", false, false}, Case{"mirrored", true, false}, Case{"upside down", false, true},
                          Case{"both", true, true}}) {
        auto quad = [&](float x, float y) {
            DrawQuad q;
            q.image = table;
            const float x0 = c.flipX ? x + 360 : x, x1 = c.flipX ? x : x + 360;
            const float y0 = c.flipY ? y + 210 : y, y1 = c.flipY ? y : y + 210;
            q.corners = {Vec2{x0, y0}, Vec2{x1, y0}, Vec2{x1, y1}, Vec2{x0, y1}};
            DrawList l;
            l.background = Color(0.1f, 0.2f, 0.3f);
            l.Add(q);
            return l;
        };
        SoftwareCanvas whole, cropped;
        whole.SetSize(360, 210);
        whole.Draw(quad(0, 0));
        cropped.SetSize(320, 180);
        cropped.Draw(quad(-23, -17));
        EXPECT_EQ(cropped.CachedImageBytes(), size_t{320} * 180 * 4) << c.name;
        int differing = 0;
        for (int y = 0; y < 180; ++y)
            for (int x = 0; x < 320 * 4; ++x)
                differing += cropped.pixels()[static_cast<size_t>(y * 320 * 4 + x)] !=
                             whole.pixels()[static_cast<size_t>((y + 17) * 360 * 4 + 23 * 4 + x)];
        EXPECT_EQ(differing, 0) << c.name;
    }
}

}  // namespace
}  // namespace spider

namespace spider {
namespace {

// A card turning over is squeezed from its upright copy; a few pixels tall, that copy's
// rounded width is itself narrower than the shape, which once asked for it again without end.
TEST(SoftwareCanvas, ATinyCardTurningOverIsDrawn) {
    const Texture card = Picture(30, 42, 255);
    for (int height : {6, 13, 20, 48}) {
        SoftwareCanvas canvas;
        canvas.SetSize(64, 64);
        DrawList l;
        l.background = Color::black();
        l.AddRect({8, 8, static_cast<float>(height) * 30 / 42 * 0.7f, static_cast<float>(height)}, Color::white(), card);
        canvas.Draw(l);
        EXPECT_GT(canvas.CachedImageBytes(), 0u) << height;
        int lit = 0;  // the picture's light colours show over the black table
        for (int y = 8; y < 8 + height; ++y)
            for (int x = 8; x < 11; ++x) lit += canvas.pixels()[static_cast<size_t>(y * 64 + x) * 4 + 1] > 0;
        EXPECT_GT(lit, 0) << height;
    }
}

}  // namespace
}  // namespace spider
