#include "platform/damage.h"

#include <algorithm>
#include <climits>
#include <utility>

namespace spider {
namespace {

constexpr size_t kMaxChangedRects = 24;  // more than this: gathered on the grid
constexpr size_t kJoinedOneByOne = 64;   // boxes joined pair by pair; beyond, straight to the grid
constexpr size_t kMaxGridRects = 512;  // beyond: one rectangle round them all
constexpr int64_t kNearlyTouching = 32 * 32;  // spare pixels a join may add

// Pair by pair: each box joins any it overlaps or nearly touches, until none does.
std::vector<PixelRect> Joined(const std::vector<PixelRect>& boxes) {
    std::vector<PixelRect> merged;
    for (PixelRect b : boxes) {
        for (bool grew = true; grew;) {
            grew = false;
            for (size_t i = 0; i < merged.size(); ++i) {
                const PixelRect u = Union(merged[i], b);
                if (u.area() <= merged[i].area() + b.area() + kNearlyTouching) {
                    b = u;
                    merged.erase(merged.begin() + static_cast<long>(i));
                    grew = true;
                    break;
                }
            }
        }
        merged.push_back(b);
    }
    return merged;
}

// The cells any box touches, as runs along each row of cells; a run the row above had
// alike grows down instead of starting a rectangle of its own.
std::vector<PixelRect> OnGrid(const std::vector<PixelRect>& boxes, PixelRect frame) {
    const int cols = (frame.w + kDamageCell - 1) / kDamageCell, rows = (frame.h + kDamageCell - 1) / kDamageCell;
    std::vector<char> cells(static_cast<size_t>(cols) * static_cast<size_t>(rows), 0);
    for (const PixelRect& b : boxes) {
        const int c0 = (b.x - frame.x) / kDamageCell, c1 = (b.x + b.w - 1 - frame.x) / kDamageCell;
        const int r0 = (b.y - frame.y) / kDamageCell, r1 = (b.y + b.h - 1 - frame.y) / kDamageCell;
        for (int r = r0; r <= r1; ++r)
            std::fill_n(cells.begin() + static_cast<long>(r) * cols + c0, c1 - c0 + 1, char{1});
    }
    std::vector<PixelRect> out;
    struct Run {
        int from, to;
        size_t rect;
    };
    std::vector<Run> above, here;
    for (int r = 0; r < rows; ++r) {
        here.clear();
        const char* row = cells.data() + static_cast<size_t>(r) * static_cast<size_t>(cols);
        size_t a = 0;
        for (int c = 0; c < cols;) {
            if (!row[c]) {
                ++c;
                continue;
            }
            const int from = c;
            while (c < cols && row[c]) ++c;
            while (a < above.size() && above[a].from < from) ++a;
            const int y = frame.y + r * kDamageCell;
            const int h = std::min(kDamageCell, frame.y + frame.h - y);
            if (a < above.size() && above[a].from == from && above[a].to == c) {
                out[above[a].rect].h += h;
                here.push_back({from, c, above[a].rect});
                continue;
            }
            const int x = frame.x + from * kDamageCell;
            out.push_back({x, y, std::min(frame.x + frame.w, frame.x + c * kDamageCell) - x, h});
            here.push_back({from, c, out.size() - 1});
        }
        above.swap(here);
    }
    return out;
}

}  // namespace

std::vector<PixelRect> Coalesce(const std::vector<PixelRect>& boxes, PixelRect frame) {
    std::vector<PixelRect> inside;
    inside.reserve(boxes.size());
    for (const PixelRect& b : boxes)
        if (const PixelRect c = Intersect(frame, b); !c.empty()) inside.push_back(c);
    if (inside.size() <= kJoinedOneByOne) {
        std::vector<PixelRect> merged = Joined(inside);
        if (merged.size() <= kMaxChangedRects) return merged;
    }
    std::vector<PixelRect> cells = OnGrid(inside, frame);
    // Cells covering most of the area round them all: one rectangle is drawn faster.
    PixelRect all = inside.front();
    int64_t area = 0;
    for (const PixelRect& r : inside) all = Union(all, r);
    for (const PixelRect& r : cells) area += r.area();
    if (area * 2 >= all.area() || cells.size() > kMaxGridRects) return {all};
    return cells;
}

std::vector<PixelRect> ChangedAreas(const std::vector<DamageMark>& before, const std::vector<DamageMark>& now,
                                    PixelRect frame) {
    // The marks shown before sorted by key; marks with equal keys pair up in their order.
    std::vector<std::pair<uint64_t, int>> sorted;
    sorted.reserve(before.size());
    for (int i = 0; i < static_cast<int>(before.size()); ++i) sorted.emplace_back(before[static_cast<size_t>(i)].key, i);
    std::sort(sorted.begin(), sorted.end());
    std::vector<size_t> next(sorted.size());  // at a run's first entry: its next unpaired entry
    for (size_t i = 0; i < sorted.size(); ++i) next[i] = i;
    std::vector<char> kept(before.size(), 0);
    std::vector<PixelRect> boxes;
    std::vector<std::pair<int, int>> matched;  // (old index, new index) in new order
    matched.reserve(now.size());
    for (int i = 0; i < static_cast<int>(now.size()); ++i) {
        const uint64_t key = now[static_cast<size_t>(i)].key;
        auto run = std::lower_bound(sorted.begin(), sorted.end(), std::pair<uint64_t, int>{key, INT_MIN});
        const size_t first = static_cast<size_t>(run - sorted.begin());
        const size_t at = first < sorted.size() ? next[first] : sorted.size();
        if (at >= sorted.size() || sorted[at].first != key) {
            boxes.push_back(now[static_cast<size_t>(i)].box);
            continue;
        }
        next[first] = at + 1;
        const int j = sorted[at].second;
        kept[static_cast<size_t>(j)] = 1;
        matched.emplace_back(j, i);
    }
    for (size_t j = 0; j < before.size(); ++j)
        if (!kept[j]) boxes.push_back(before[j].box);
    // Marks whose old order is the longest increasing run kept their stacking; the rest moved.
    std::vector<int> tails, tailAt, prev(matched.size(), -1);
    for (int m = 0; m < static_cast<int>(matched.size()); ++m) {
        const int v = matched[static_cast<size_t>(m)].first;
        const auto pos = std::lower_bound(tails.begin(), tails.end(), v) - tails.begin();
        if (pos > 0) prev[static_cast<size_t>(m)] = tailAt[static_cast<size_t>(pos - 1)];
        if (pos == static_cast<long>(tails.size())) tails.push_back(v), tailAt.push_back(m);
        else tails[static_cast<size_t>(pos)] = v, tailAt[static_cast<size_t>(pos)] = m;
    }
    std::vector<char> inOrder(matched.size(), 0);
    for (int m = tailAt.empty() ? -1 : tailAt.back(); m >= 0; m = prev[static_cast<size_t>(m)]) inOrder[static_cast<size_t>(m)] = 1;
    for (size_t m = 0; m < matched.size(); ++m)
        if (!inOrder[m]) boxes.push_back(now[static_cast<size_t>(matched[m].second)].box);
    return Coalesce(boxes, frame);
}

}  // namespace spider
