#pragma once
// 2D box colliders and the two queries the table needs: the collider under a point and the
// colliders overlapping a collider.
//
// Order of results: nearest the camera first (lowest world z), then, between equal depths,
// the one later in the hierarchy first (it is drawn on top). Only enabled colliders of
// active objects take part.
#include <set>
#include <string>
#include <vector>

#include "platform/object.h"

namespace spider {

class BoxCollider2D : public Component {
public:
    Vec2 size{1, 1};
    Vec2 offset{0, 0};
    bool isTrigger = false;

    // The collider's box in world units (axis aligned, scale applied).
    Rect WorldBox() const;
    bool OverlapPoint(Vec2 world) const;
    void Describe(Dump& out) const override;
    // The box on screen through the main camera (pixels from the top left).
    std::optional<Rect> ScreenRect() const override;
};

struct ContactFilter2D {
    bool useLayerMask = false;
    std::set<std::string> layerMask;  // physics layer names
    bool useTriggers = true;
    void SetLayerMask(std::set<std::string> layers) {
        layerMask = std::move(layers);
        useLayerMask = true;
    }
    bool Accepts(const BoxCollider2D& c) const;
};

class Physics2D {
public:
    // The first collider under the point, in the order above; nothing when none.
    static BoxCollider2D* OverlapPoint(Vec2 world, const ContactFilter2D& filter = {});
    // Colliders overlapping `collider` (itself excluded), written to `results` in the order
    // above, at most results.size(); returns how many were written.
    static int OverlapCollider(const BoxCollider2D& collider, const ContactFilter2D& filter,
                               std::vector<BoxCollider2D*>& results);
};

}  // namespace spider
