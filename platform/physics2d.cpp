/*
 * Answers point and overlap queries over box colliders by plain search. Each query gathers the
 * colliders its filter accepts from the active objects, sorts them front to back, then tests their
 * world boxes in that order. Nothing is kept between queries, so a moved transform is seen by the
 * next one, at the cost of a full walk and sort each time.
 */
#include "platform/physics2d.h"

#include <algorithm>
#include <cmath>

#include "platform/camera.h"
#include "platform/dump.h"
#include "platform/engine.h"

namespace spider {

// All four corners go through the matrix because a rotation or a negative scale can make any of
// them the extreme one. The result encloses the turned box: a 1 by 1 box rotated 45 degrees gives
// a rectangle about 1.41 wide and high.
Rect BoxCollider2D::WorldBox() const {
    Affine2D m = transform().WorldMatrix();
    Vec2 pts[4] = {{offset.x - size.x / 2, offset.y - size.y / 2}, {offset.x + size.x / 2, offset.y - size.y / 2},
                   {offset.x - size.x / 2, offset.y + size.y / 2}, {offset.x + size.x / 2, offset.y + size.y / 2}};
    float minX = 1e9f, minY = 1e9f, maxX = -1e9f, maxY = -1e9f;
    for (auto& p : pts) {
        Vec2 w = m.Apply(p);
        minX = std::min(minX, w.x), maxX = std::max(maxX, w.x), minY = std::min(minY, w.y), maxY = std::max(maxY, w.y);
    }
    return {minX, minY, maxX - minX, maxY - minY};
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const { return WorldBox().Contains(world); }

std::optional<Rect> BoxCollider2D::ScreenRect() const {
    Camera* cam = Camera::main();
    if (!cam) return std::nullopt;
    Rect box = WorldBox();
    // World y grows upward and pixel y downward, so the corner with the largest world y becomes
    // the top left. Taking the corners the other way round would give a negative height.
    Vec2 a = cam->WorldToPixel({box.x, box.y + box.height}), b = cam->WorldToPixel({box.x + box.width, box.y});
    return Rect{a.x, a.y, b.x - a.x, b.y - a.y};
}

void BoxCollider2D::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("enabled", enabled());
}

bool ContactFilter2D::Accepts(const BoxCollider2D& c) const {
    if (!useTriggers && c.isTrigger) return false;
    // With the mask on, an empty set rejects every collider.
    if (useLayerMask && !layerMask.count(c.gameObject().layer())) return false;
    return true;
}

namespace {
struct Candidate {
    BoxCollider2D* collider;
    float z;
    // Position in the walk, which settles equal depths: at the same z, number 7 sorts before
    // number 3.
    size_t seq;
};

std::vector<Candidate> Candidates(const ContactFilter2D& filter) {
    std::vector<Candidate> out;
    Engine::Get().ForEachObject([&](GameObject& g, int) {
        if (!g.activeInHierarchy()) return;
        for (auto& c : g.components())
            if (auto* box = dynamic_cast<BoxCollider2D*>(c.get()); box && box->enabled() && filter.Accepts(*box))
                out.push_back({box, g.transform().position().z, out.size()});
    });
    std::sort(out.begin(), out.end(), [](const Candidate& a, const Candidate& b) {
        if (std::fabs(a.z - b.z) > 1e-6f) return a.z < b.z;
        return a.seq > b.seq;
    });
    return out;
}

// Touching edges count as overlap: spans 0 to 1 and 1 to 2 meet because 1 <= 1.
bool Overlaps(const Rect& a, const Rect& b) {
    return a.x <= b.x + b.width && b.x <= a.x + a.width && a.y <= b.y + b.height && b.y <= a.y + a.height;
}
}  // namespace

BoxCollider2D* Physics2D::OverlapPoint(Vec2 world, const ContactFilter2D& filter) {
    for (auto& c : Candidates(filter))
        if (c.collider->OverlapPoint(world)) return c.collider;
    return nullptr;
}

int Physics2D::OverlapCollider(const BoxCollider2D& collider, const ContactFilter2D& filter,
                               std::vector<BoxCollider2D*>& results) {
    Rect box = collider.WorldBox();
    int n = 0;
    for (auto& c : Candidates(filter)) {
        // The vector's size is the capacity, so the caller sizes it beforehand; an empty one
        // yields 0. Entries past the returned count keep their old values.
        if (n >= static_cast<int>(results.size())) break;
        if (c.collider == &collider) continue;
        if (Overlaps(box, c.collider->WorldBox())) results[static_cast<size_t>(n++)] = c.collider;
    }
    return n;
}

}  // namespace spider
