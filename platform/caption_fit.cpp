#include "platform/caption_fit.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/dump.h"

namespace spider {
namespace {

float PixelsPerUnit(const Text& t) {
    Canvas* c = t.ParentCanvas();
    return c ? c->scaleFactor() : 1.0f;
}

bool FitsAt(const std::string& text, TextStyle style, float size, Rect area, float ppu, int lines) {
    style.fontSize = size;
    style.bestFit = false;
    style.wrap = lines > 1;
    const TextFit fit = MeasureTextFit(text, style, area, ppu);
    return fit.fits && fit.width <= area.width + 0.5f && fit.lines <= lines;
}

// The largest size in [lowest, design] at which the text fits on `lines` lines; 0 if none.
float Largest(const std::string& text, const TextStyle& style, float design, Rect area, float ppu, int lines) {
    const float lowest = 1;
    if (FitsAt(text, style, design, area, ppu, lines)) return design;
    if (!FitsAt(text, style, lowest, area, ppu, lines)) return 0;
    float lo = lowest, hi = design;
    // Half a pixel on screen is as fine as sizes go.
    while ((hi - lo) * ppu > 0.5f) {
        const float mid = (lo + hi) / 2;
        (FitsAt(text, style, mid, area, ppu, lines) ? lo : hi) = mid;
    }
    return lo;
}

}  // namespace

CaptionSize LargestCaptionSize(const std::string& text, const TextStyle& style, float design, Rect area, float ppu,
                               float readable) {
    const float one = Largest(text, style, design, area, ppu, 1);
    if (one >= readable || one >= design) return {one, 1};
    const float two = Largest(text, style, design, area, ppu, 2);
    return two > one ? CaptionSize{two, 2} : CaptionSize{one, 1};
}

void CaptionRow::Add(Text* caption) {
    if (!caption) return;
    members_.push_back({caption, caption->style.fontSize});
    fitted_.clear();
}

// A caption's box and scale, as a fit sees them.
std::array<float, 3> CaptionRow::Box(const Text& t) {
    const Rect r = t.rectTransform() ? t.rectTransform()->rect() : Rect{};
    return {r.width, r.height, PixelsPerUnit(t)};
}

CaptionRow::Seen CaptionRow::Look(const Member& m) const {
    const Text* t = m.text.get();
    if (!t) return {};
    return {true, t->text, Box(*t), t->gameObject().activeInHierarchy()};
}

// Looked at every frame: compares without copying a caption's text.
bool CaptionRow::Unchanged() const {
    if (fitted_.size() != members_.size()) return false;
    for (size_t i = 0; i < members_.size(); ++i) {
        const Seen& seen = fitted_[i];
        const Text* t = members_[i].text.get();
        if (!t) {
            if (seen.present) return false;
            continue;
        }
        // Sizes compare as their bytes: a box that reads the same is the same.
        const std::array<float, 3> box = Box(*t);
        if (!seen.present || std::memcmp(box.data(), seen.box.data(), sizeof box) != 0 || seen.text != t->text ||
            seen.active != t->gameObject().activeInHierarchy())
            return false;
    }
    return true;
}

void CaptionRow::Refit() {
    // Hidden captions (a button not shown now) do not hold the row back.
    float size = 0;
    bool any = false;
    std::vector<CaptionSize> sizes;
    for (const Member& m : members_) {
        const Text* t = m.text.get();
        if (!t || !t->rectTransform()) {
            sizes.push_back({});
            continue;
        }
        const CaptionSize s = LargestCaptionSize(t->text, t->style, m.design, t->rectTransform()->rect(), PixelsPerUnit(*t),
                                                 std::min(readable, m.design));
        sizes.push_back(s);
        if (t->text.empty() || !t->gameObject().activeInHierarchy()) continue;
        size = any ? std::min(size, s.size) : s.size;
        any = true;
    }
    if (!any) return;
    size = std::max(size, 1.0f);
    for (size_t i = 0; i < members_.size(); ++i) {
        Text* t = members_[i].text.get();
        if (!t) continue;
        t->style.fontSize = size;
        t->style.bestFit = false;
        // Only a caption that needs two lines at the row's size wraps.
        TextStyle oneLine = t->style;
        oneLine.wrap = false;
        const Rect area = t->rectTransform() ? t->rectTransform()->rect() : Rect{};
        t->style.wrap = sizes[i].lines > 1 && !MeasureTextFit(t->text, oneLine, area, PixelsPerUnit(*t)).fits;
    }
    size_ = size;
}

void CaptionRow::LateUpdate() {
    if (Unchanged()) return;
    std::vector<Seen> seen;
    for (const Member& m : members_) seen.push_back(Look(m));
    Refit();
    fitted_ = std::move(seen);
}

void CaptionRow::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("size", size_);
}

}  // namespace spider
