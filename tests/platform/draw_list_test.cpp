// A still window tells a frame that only swapped pictures in place (a clock's digits) from
// one where something moved, faded or came: only the latter may go on moving.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/render.h"

namespace spider {
namespace {

Texture Picture(uint8_t shade) { return MakeTexture(2, 2, std::vector<uint8_t>(16, shade)); }

TEST(DrawList, PicturesSwappedInPlaceKeepThePlacesEverythingElseMovesThem) {
    const Texture digit = Picture(10), other = Picture(20), panel = Picture(30);
    // A panel with one digit on it, and what a frame may have changed.
    struct Case {
        std::string name;
        Rect at;
        Color color;
        Texture image;
        bool more;        // a picture came
        Color background;
        bool samePlaces;
    };
    const Rect at{60, 2, 9, 16};
    const Color white = Color::white(), black = Color::black();
    auto list = [&](const Case& c) {
        DrawList l;
        l.background = c.background;
        l.AddRect({0, 0, 100, 20}, white, panel);
        l.AddRect(c.at, c.color, c.image);
        if (c.more) l.AddRect({70, 2, 9, 16}, white, digit);
        return l;
    };
    uint64_t placesBefore = 0;
    const uint64_t before = list({"", at, white, digit, false, black, true}).Hash(&placesBefore);
    const std::vector<Case> cases = {
        {"nothing", at, white, digit, false, black, true},
        {"a digit swapped", at, white, other, false, black, true},
        {"a digit moved", {61, 2, 9, 16}, white, digit, false, black, false},
        {"a digit fading", at, Color{1, 1, 1, 0.5f}, digit, false, black, false},
        {"a picture more", at, white, digit, true, black, false},
        {"a new background", at, white, digit, false, white, false},
    };
    for (const Case& c : cases) {
        uint64_t places = 0;
        const uint64_t all = list(c).Hash(&places);
        EXPECT_EQ(places == placesBefore, c.samePlaces) << c.name;
        EXPECT_EQ(all == before, c.name == "nothing") << c.name;
    }
}

}  // namespace
}  // namespace spider
