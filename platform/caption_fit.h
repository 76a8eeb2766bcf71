#pragma once
// Captions that fit in every language. A row of buttons or captions reads as one when its
// captions share one text size: the largest at which the longest of them fits its box. A
// caption that fits on one line only below a readable size wraps to two instead.
#include <array>
#include <string>
#include <vector>

#include "platform/rich_text.h"

namespace spider {

struct CaptionSize {
    float size = 0;  // in the label's units
    int lines = 1;
};

// The largest size up to `design` at which `text` fits `area` on one line; when that is below
// `readable`, the largest at which it fits on two, if that is larger.
CaptionSize LargestCaptionSize(const std::string& text, const TextStyle& style, float design, Rect area, float pixelsPerUnit,
                               float readable);

// Keeps its captions at one shared size: refits when a caption's text, box or scale changes
// (a language switch, a count that grew), before the frame is drawn.
class CaptionRow : public Component {
public:
    float readable = 26;  // a caption shrinks no further than this on one line before it wraps

    // Adds a caption; its current size is the size it is designed for (the most it takes).
    void Add(Text* caption);
    // Fits the captions now.
    void Refit();
    float size() const { return size_; }

    void Describe(Dump& out) const override;

protected:
    void LateUpdate() override;

private:
    struct Member {
        Ref<Text> text;
        float design;
    };
    // What a fit depends on, of one caption: compared in place every frame.
    struct Seen {
        bool present = false;  // the caption still lives
        std::string text;
        std::array<float, 3> box{};  // width, height, pixels per unit
        bool active = false;
    };
    std::vector<Member> members_;
    std::vector<Seen> fitted_;  // what the last fit was made for, one for each member
    float size_ = 0;
    static std::array<float, 3> Box(const Text& t);
    Seen Look(const Member& m) const;
    bool Unchanged() const;
};

}  // namespace spider
