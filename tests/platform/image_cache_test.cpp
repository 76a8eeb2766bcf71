// The cache of scaled pictures: a card turning over is squeezed from its upright copy, which
// stays while the card turns; a moving picture's other size stays while it shows; at rest
// only what shows and what was scaled ahead stays.
#include <gtest/gtest.h>

#include <cstring>

#include "platform/image_cache.h"

namespace spider {
namespace {

Texture Card(int w, int h) {
    std::vector<uint8_t> px(static_cast<size_t>(w) * static_cast<size_t>(h) * 4);
    for (size_t i = 0; i < px.size(); i += 4) px[i] = static_cast<uint8_t>(i / 4 % 251), px[i + 1] = 40, px[i + 2] = 90, px[i + 3] = 255;
    return MakeTexture(w, h, std::move(px));
}

ImageCache::Key KeyFor(const Texture& t, int w, int h) {
    ImageCache::Key k;
    k.image = t->id;
    const float region[4] = {0, 0, static_cast<float>(t->width), static_cast<float>(t->height)};
    std::memcpy(k.region, region, sizeof region);
    k.width = w, k.height = h;
    return k;
}

TEST(ImageCache, ATurningCardIsSqueezedFromItsUprightCopy) {
    const Texture card = Card(360, 504);
    ImageCache cache;
    cache.NextFrame();
    const ImageCache::Key upright = KeyFor(card, 169, 236);
    EXPECT_FALSE(ImageCache::SqueezedFrom(upright, *card));
    const ImageCache::Key turning = KeyFor(card, 60, 236);
    const auto base = ImageCache::SqueezedFrom(turning, *card);
    ASSERT_TRUE(base);
    EXPECT_EQ(base->width, 169);
    const ImageCache::Scaled* s = cache.Get(turning, card);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->width, 60);
    EXPECT_EQ(s->height, 236);
    EXPECT_TRUE(s->opaque);
    EXPECT_TRUE(cache.Has(*base));
    // Every later width of the turn comes from the same upright copy: one more picture each.
    const uint64_t made = cache.scaledCount();
    for (int w = 59; w > 50; --w) {
        cache.NextFrame();
        cache.Get(KeyFor(card, w, 236), card);
    }
    EXPECT_EQ(cache.scaledCount(), made + 9);
    // A width a picture only a few pixels tall rounds to never asks for itself.
    EXPECT_NE(cache.Get(KeyFor(card, 1, 3), card), nullptr);
}

// Each row's widest opaque run (copied, not blended, when drawn; what it covers is not drawn
// under it) is found exactly: runs of every length at every offset, two runs as wide (the
// first counts), runs reaching either end, rows with none.
TEST(ImageCache, EachRowsWidestOpaqueRunIsFoundExactly) {
    constexpr int kW = 37;
    std::vector<std::vector<uint8_t>> rows;  // alpha per pixel
    for (int length = 0; length <= 14; ++length)
        for (int at = 0; at + length <= kW; at += 3) {
            std::vector<uint8_t> a(kW, 200);
            for (int x = at; x < at + length; ++x) a[static_cast<size_t>(x)] = 255;
            rows.push_back(a);
            if (at + 2 * length + 1 <= kW) {  // and a second run as wide after it
                for (int x = at + length + 1; x < at + 2 * length + 1; ++x) a[static_cast<size_t>(x)] = 255;
                rows.push_back(a);
            }
        }
    rows.emplace_back(kW, 255);
    rows.emplace_back(kW, 0);
    std::vector<uint8_t> mixed(kW);
    for (int x = 0; x < kW; ++x) mixed[static_cast<size_t>(x)] = (x * 7) % 5 ? 255 : 254;
    rows.push_back(mixed);
    const int h = static_cast<int>(rows.size());
    std::vector<uint8_t> px(static_cast<size_t>(kW) * static_cast<size_t>(h) * 4);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < kW; ++x) {
            uint8_t* p = px.data() + (static_cast<size_t>(y) * kW + static_cast<size_t>(x)) * 4;
            p[0] = 10, p[1] = 20, p[2] = 30, p[3] = rows[static_cast<size_t>(y)][static_cast<size_t>(x)];
        }
    const Texture picture = MakeTexture(kW, h, std::move(px));
    ImageCache cache;
    const ImageCache::Scaled* s = cache.Get(KeyFor(picture, kW, h), picture);  // at its own size
    ASSERT_NE(s, nullptr);
    for (int y = 0; y < h; ++y) {
        const std::vector<uint8_t>& a = rows[static_cast<size_t>(y)];
        std::pair<int, int> want{0, 0};
        for (int x = 0; x < kW;) {
            int end = x;
            while (end < kW && a[static_cast<size_t>(end)] == 255) ++end;
            if (end - x > want.second - want.first) want = {x, end};
            x = std::max(end, x + 1);
        }
        EXPECT_EQ(s->solid[static_cast<size_t>(y)], want) << "row " << y;
    }
}

// The first frames of a turn are only a pixel or two narrower than the upright card: two
// pixels narrower is squeezed; one pixel narrower is a card at rest whose edges rounded so.
TEST(ImageCache, TwoPixelsNarrowerIsSqueezedOneIsNot) {
    const Texture card = Card(360, 504);  // 168.6 wide upright at 236 rows: 169
    EXPECT_FALSE(ImageCache::SqueezedFrom(KeyFor(card, 170, 236), *card));
    EXPECT_FALSE(ImageCache::SqueezedFrom(KeyFor(card, 168, 236), *card));
    const auto base = ImageCache::SqueezedFrom(KeyFor(card, 167, 236), *card);
    ASSERT_TRUE(base);
    EXPECT_EQ(base->width, 169);
}

// A card flying across the table is 236 rows tall on one frame and 237 on the next: while
// one size shows, the other stays scaled, however long; other pictures off screen go.
TEST(ImageCache, AMovingPicturesOtherSizeStaysWhileItShows) {
    const Texture card = Card(360, 504), other = Card(100, 100);
    ImageCache cache;
    cache.NextFrame();
    cache.Get(KeyFor(card, 169, 237), card);
    cache.Get(KeyFor(card, 160, 230), card);  // not a pixel away: another picture
    cache.Get(KeyFor(other, 50, 50), other);
    const uint64_t made = cache.scaledCount();
    for (uint64_t frame = 0; frame < ImageCache::kForgetAfterFrames + 10; ++frame) {
        cache.NextFrame();
        cache.Get(KeyFor(card, 169, 236), card);
        cache.MarkShown(KeyFor(card, 169, 236));
        cache.Forget();
    }
    EXPECT_TRUE(cache.Has(KeyFor(card, 169, 237)));
    EXPECT_FALSE(cache.Has(KeyFor(card, 160, 230)));
    EXPECT_FALSE(cache.Has(KeyFor(other, 50, 50)));
    EXPECT_EQ(cache.scaledCount(), made + 1);
    // At rest only what shows stays.
    cache.Rest();
    EXPECT_FALSE(cache.Has(KeyFor(card, 169, 237)));
    EXPECT_TRUE(cache.Has(KeyFor(card, 169, 236)));
}

// A deal flies backs for a second and a half, turning the last ones over, while the faces
// shown before it wait off screen: the squeezed widths of the turns, each shown for a frame,
// give way to them in the budget for pictures off screen.
TEST(ImageCache, AWholePictureOffScreenOutlastsTheSqueezedWidthsOfATurn) {
    const Texture face = Card(360, 504), back = Card(360, 504);
    ImageCache cache;
    cache.NextFrame();
    cache.Get(KeyFor(face, 169, 237), face);
    cache.MarkShown(KeyFor(face, 169, 237));
    for (int frame = 0; frame < 90; ++frame) {
        cache.NextFrame();
        // Each width about 140 KB: the budget holds a few of them.
        const int width = 150 - frame % 15;
        cache.Get(KeyFor(back, width, 237), back);
        cache.MarkShown(KeyFor(back, width, 237));
        cache.Forget();
    }
    EXPECT_TRUE(cache.Has(KeyFor(face, 169, 237))) << "the face comes back when the last row turns";
    EXPECT_LE(cache.Bytes(), size_t{169} * 237 * 4 * 3 + ImageCache::kOffScreenBudget);
}

TEST(ImageCache, AtRestKeepsWhatShowsAndWhatWasScaledAheadAndWhatKeepsComingBack) {
    const Texture a = Card(40, 40), b = Card(50, 50), c = Card(60, 60);
    // A clock's digit, off screen until the second it shows again.
    const Texture digit = MakeTexture(9, 16, std::vector<uint8_t>(9 * 16 * 4, 255), true);
    ImageCache cache;
    cache.NextFrame();
    cache.Get(KeyFor(a, 20, 20), a);
    cache.Get(KeyFor(b, 20, 20), b);
    cache.Get(KeyFor(digit, 9, 16), digit);
    cache.Ahead(KeyFor(c, 30, 30), c);
    cache.NextFrame();
    cache.MarkShown(KeyFor(a, 20, 20));
    cache.Rest();
    EXPECT_TRUE(cache.Has(KeyFor(a, 20, 20)));
    EXPECT_FALSE(cache.Has(KeyFor(b, 20, 20)));
    EXPECT_TRUE(cache.Has(KeyFor(c, 30, 30)));
    EXPECT_TRUE(cache.Has(KeyFor(digit, 9, 16)));
    // A new byte order drops them all.
    cache.SetByteOrder(true);
    EXPECT_EQ(cache.size(), 0u);
}

// A large picture changing size frame after frame (a panel popping in) is made from the copy
// on screen; a size that holds for a second frame is scaled from the source, the same bytes as
// a fresh cache gives. A size a pixel off, a small picture, or one scaled ahead is never rough.
TEST(ImageCache, APictureChangingSizeIsMadeRoughUntilItsSizeHoldsStill) {
    const Texture panel = Card(160, 160), small = Card(64, 64);
    ImageCache cache;
    cache.NextFrame();
    EXPECT_FALSE(cache.Get(KeyFor(panel, 400, 300), panel)->rough) << "nothing to make it from";
    cache.NextFrame();
    EXPECT_TRUE(cache.Get(KeyFor(panel, 430, 320), panel)->rough);
    EXPECT_TRUE(cache.TakeRoughShown());
    EXPECT_FALSE(cache.TakeRoughShown());
    cache.NextFrame();
    EXPECT_TRUE(cache.Get(KeyFor(panel, 450, 340), panel)->rough) << "the first copy is kept to make sizes from";
    EXPECT_FALSE(cache.Get(KeyFor(panel, 600, 450), panel)->rough) << "too far from any copy";
    EXPECT_FALSE(cache.Get(KeyFor(panel, 401, 301), panel)->rough) << "a pixel off";
    cache.Ahead(KeyFor(panel, 420, 310), panel);
    EXPECT_FALSE(cache.IsRough(KeyFor(panel, 420, 310))) << "scaled ahead";
    // Small pictures are scaled properly at every size.
    EXPECT_FALSE(cache.Get(KeyFor(small, 60, 60), small)->rough);
    cache.NextFrame();
    EXPECT_FALSE(cache.Get(KeyFor(small, 66, 66), small)->rough);
    // The size of the last frame asked for again: now made finely.
    const ImageCache::Scaled* still = cache.Get(KeyFor(panel, 450, 340), panel);
    EXPECT_FALSE(still->rough);
    ImageCache fresh;
    fresh.NextFrame();
    EXPECT_EQ(still->rgba, fresh.Get(KeyFor(panel, 450, 340), panel)->rgba);
    // A rough size shown again after a gap, still in motion, stays rough.
    cache.NextFrame();
    cache.Get(KeyFor(panel, 450, 340), panel);
    cache.NextFrame();
    ASSERT_TRUE(cache.Get(KeyFor(panel, 470, 350), panel)->rough);
    cache.NextFrame();
    cache.Get(KeyFor(panel, 460, 345), panel);
    cache.NextFrame();
    EXPECT_TRUE(cache.Get(KeyFor(panel, 470, 350), panel)->rough);
}

// A picture drawn at its own size (a line of text) is only premultiplied, mirrored when flipped.
TEST(ImageCache, APictureAtItsOwnSizeIsPremultipliedPixelForPixel) {
    std::vector<uint8_t> px = {200, 100, 50, 255, 200, 100, 50, 128, 255, 255, 255, 0, 10, 20, 30, 1};
    const Texture t = MakeTexture(4, 1, px);
    ImageCache cache;
    cache.NextFrame();
    ImageCache::Key k = KeyFor(t, 4, 1);
    k.flipX = true;
    const ImageCache::Scaled* s = cache.Get(k, t);
    ASSERT_NE(s, nullptr);
    const std::vector<uint8_t> want = {0, 0, 0, 1, 0, 0, 0, 0, 100, 50, 25, 128, 200, 100, 50, 255};
    EXPECT_EQ(s->rgba, want);
    EXPECT_FALSE(s->opaque);
    EXPECT_EQ(s->solid[0], (ImageCache::Span{3, 4}));
}

// A picture's scaled bytes are the look of every frame: shrunk and grown, flipped, in either
// byte order and cut to a part, each scaled copy keeps the bytes it had (a checksum of them),
// however its sums are worked out.
TEST(ImageCache, ScaledPicturesKeepTheirExactBytes) {
    std::vector<uint8_t> px(static_cast<size_t>(37) * 29 * 4);
    uint32_t seed = 7;
    for (uint8_t& b : px) b = static_cast<uint8_t>((seed = seed * 1103515245u + 12345u) >> 24);
    for (size_t i = 3; i < px.size(); i += 16) px[i] = 255;  // some opaque pixels, some clear
    for (size_t i = 7; i < px.size(); i += 36) px[i] = 0;
    const Texture t = MakeTexture(37, 29, std::move(px));
    struct Case {
        int w, h;
        bool flipX, flipY, bgra;
        PixelRect part;
        uint64_t sum;
    };
    const Case cases[] = {
        {17, 13, false, false, false, {}, 10533756071722839537ull},
        {17, 13, true, true, true, {}, 6065114207883182729ull},
        {90, 61, false, true, false, {}, 9115683976512796443ull},
        {90, 61, true, false, true, {5, 7, 40, 30}, 12050314686877550795ull},
        {36, 29, false, false, false, {}, 2321089793912494530ull},
        {5, 4, false, false, true, {}, 8002759241267393058ull},
    };
    for (const Case& c : cases) {
        ImageCache cache;
        cache.SetByteOrder(c.bgra);
        cache.NextFrame();
        ImageCache::Key k = KeyFor(t, c.w, c.h);
        k.flipX = c.flipX, k.flipY = c.flipY, k.part = c.part;
        const ImageCache::Scaled* s = cache.Get(k, t);
        ASSERT_NE(s, nullptr);
        uint64_t sum = 1469598103934665603ull;
        for (uint8_t b : s->rgba) sum = (sum ^ b) * 1099511628211ull;
        EXPECT_EQ(sum, c.sum) << c.w << "x" << c.h;
    }
}

}  // namespace
}  // namespace spider
