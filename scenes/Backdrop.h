#pragma once
// A full-screen felt-green backdrop with an optional title, for the start-up screen and the
// scenes that have no table of their own yet.
#include <string>

#include "platform/render.h"

namespace spider {

class Backdrop : public Drawable {
public:
    std::string title;
    std::string subtitle;
    DrawOrder Order() const override { return {-100, 0, 0}; }
    void Draw(DrawList& out) const override;
    std::optional<Rect> ScreenRect() const override;
    void Describe(Dump& out) const override;
};

}  // namespace spider
