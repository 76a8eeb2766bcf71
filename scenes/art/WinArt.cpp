#include "scenes/art/WinArt.h"

#include "scenes/art/ArtCommon.h"

namespace spider::art {

SpriteRef WinRibbon() {
    // Drawn when a win first shows it.
    static SpriteRef s = Deferred("WinRibbon", 900, 180, 100, [] {
        constexpr float w = 900, h = 180;
        Painter c(static_cast<int>(w), static_cast<int>(h));
        c.SetLineJoin(LineJoin::Round);
        const Color rim = Hex(0xE8B53A);
        // The tails behind the band, notched at their ends, with the fold in shadow.
        for (int side = 0; side < 2; ++side) {
            auto x = [side, w](float v) { return side == 0 ? v : w - v; };
            c.Polygon({{x(4), 62}, {x(150), 62}, {x(150), 166}, {x(4), 166}, {x(52), 114}});
            c.Fill(Paint::Linear({0, 62}, {0, 166}, {{0, Hex(0xB3262B)}, {1, Hex(0x7A1519)}}), true);
            c.Stroke(Hex(0x5E0F12), 3);
            c.Polygon({{x(110), 140}, {x(150), 166}, {x(150), 140}});
            c.Fill(Hex(0x4A0B0E));
        }
        // The band, bowed upward in the middle.
        c.NewPath();
        c.MoveTo(100, 34);
        c.CurveTo(320, 6, 580, 6, 800, 34);
        c.LineTo(800, 142);
        c.CurveTo(580, 114, 320, 114, 100, 142);
        c.ClosePath();
        c.Fill(Paint::Linear({0, 10}, {0, 142}, {{0, Hex(0xF0524F)}, {0.55f, Hex(0xD4343A)}, {1, Hex(0xA9232A)}}), true);
        c.Stroke(rim, 5);
        // A thin stitched line inside the rim, and a sheen along the top.
        c.NewPath();
        c.MoveTo(112, 46);
        c.CurveTo(322, 20, 578, 20, 788, 46);
        c.Stroke(WithAlpha(Hex(0xFFE6A0), 0.7f), 2);
        c.NewPath();
        c.MoveTo(112, 130);
        c.CurveTo(322, 104, 578, 104, 788, 130);
        c.Stroke(WithAlpha(Hex(0xFFE6A0), 0.7f), 2);
        c.NewPath();
        c.MoveTo(130, 56);
        c.CurveTo(330, 32, 570, 32, 770, 56);
        c.Stroke(WithAlpha(Hex(0xFFFFFF), 0.18f), 10);
        return ToSprite("WinRibbon", c, 100);
    });
    return s;
}

}  // namespace spider::art
