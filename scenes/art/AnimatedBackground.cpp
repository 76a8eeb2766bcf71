/*
 * Builds a layered night background and keeps it moving. BuildNightSkyBackground creates the base,
 * ray and mote sprites and records each one's random constants in the AnimatedBackground
 * component; Update then reads those constants every frame. Only a mote's height is carried from
 * frame to frame, while sway, angle and brightness are worked out afresh from the shared elapsed
 * time, so they can't drift.
 */
#include "scenes/art/AnimatedBackground.h"

#include <cmath>

#include "platform/dump.h"
#include "platform/time.h"
#include "scenes/art/ArtCommon.h"

namespace spider::art {
namespace {

constexpr int kMoteCount = 28;
constexpr int kRayCount = 4;

}  // namespace

void AnimatedBackground::Update() {
    float dt = Time::deltaTime();
    elapsed += dt;
    // The wrap line is half a unit beyond the area: 5.75 + 0.5 = 6.25 by default. Subtracting the
    // full span keeps the overshoot, so a mote at 6.26 goes to -6.24.
    float top = halfExtent.y + 0.5f;
    for (Mote& m : motes) {
        // The Ref may have become empty, in which case the mote is skipped and the others carry
        // on.
        if (!m.object) continue;
        Transform& t = m.object->transform();
        Vec3 p = t.localPosition();
        p.y += m.speed * dt;
        // Wrap below the bottom edge once a mote has floated off the top.
        if (p.y > top) p.y -= 2 * top;
        // Set from baseX rather than added to p.x, so the mote stays within swayAmount of its
        // column.
        p.x = m.baseX + m.swayAmount * std::sin(m.phase + elapsed * m.swayRate);
        t.SetLocalPosition(p);
        if (m.renderer) {
            // Runs between 0.4 and 1, so alpha is the brightest a mote gets. The factors 1.7 and
            // 1.9 keep the twinkle out of step with the sway.
            float twinkle = 0.7f + 0.3f * std::sin(m.phase * 1.7f + elapsed * m.swayRate * 1.9f);
            m.renderer->color.a = m.alpha * twinkle;
        }
    }
    for (Ray& r : rays) {
        if (!r.pivot) continue;
        float s = std::sin(r.phase + elapsed * r.swayRate);
        // Turning the pivot swings the ray like a pendulum, since the ray is a child placed below
        // it.
        r.pivot->transform().SetLocalEulerAngles({0, 0, r.baseAngle + r.swayAngle * s});
        if (r.renderer)
            r.renderer->color.a = r.alpha * (0.75f + 0.25f * std::sin(r.phase * 0.7f + elapsed * r.swayRate * 0.6f));
    }
}

void AnimatedBackground::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("motes", static_cast<int64_t>(motes.size()));
    out.Set("rays", static_cast<int64_t>(rays.size()));
}

GameObject* BuildNightSkyBackground(Transform* parent, const AnimatedBackgroundSprites& sprites) {
    GameObject* root = GameObject::Create("DynamicBackground_NightSky", parent);
    root->transform().SetLocalPosition({0, 0, 0});
    auto* anim = root->AddComponent<AnimatedBackground>();

    GameObject* base = GameObject::Create("Base", &root->transform());
    auto* baseRenderer = base->AddComponent<SpriteRenderer>();
    baseRenderer->sprite = sprites.base;
    baseRenderer->sortingLayerName = "Background";
    baseRenderer->sortingOrder = 0;

    // The fixed seed gives the same layout each time. Adding or reordering draws changes
    // everything placed after them.
    Scatter rnd(2024);
    Vec2 half = anim->halfExtent;
    for (int i = 0; i < kRayCount; ++i) {
        GameObject* pivot = GameObject::Create("RayPivot" + std::to_string(i), &root->transform());
        // One ray falls in each of four equal slots across the middle three quarters of the width.
        // With half.x 10.2 a slot is 3.825 wide, and the first ray lands between -6.885 and -4.59;
        // the 0.2 to 0.8 range keeps neighbours from touching pivots.
        float x = -half.x * 0.75f + (1.5f * half.x) * (static_cast<float>(i) + rnd.Range(0.2f, 0.8f)) / kRayCount;
        pivot->transform().SetLocalPosition({x, half.y + 0.3f, 0});
        GameObject* ray = GameObject::Create("Ray", &pivot->transform());
        ray->transform().SetLocalPosition({0, -5.0f, 0});  // hangs down from the pivot
        ray->transform().SetLocalScale({rnd.Range(1.2f, 2.0f), 1.15f, 1});
        auto* r = ray->AddComponent<SpriteRenderer>();
        r->sprite = sprites.ray;
        r->sortingLayerName = "Background";
        r->sortingOrder = 1;
        AnimatedBackground::Ray state;
        state.pivot = pivot;
        state.renderer = r;
        state.baseAngle = rnd.Range(-18, 18);
        state.swayAngle = rnd.Range(3, 6);
        state.swayRate = rnd.Range(0.12f, 0.25f);
        state.phase = rnd.Range(0, 2 * kPi);
        state.alpha = rnd.Range(0.16f, 0.26f);
        // Sets the brightness for the time before the first Update.
        r->color.a = state.alpha;
        anim->rays.push_back(state);
    }
    for (int i = 0; i < kMoteCount; ++i) {
        GameObject* mote = GameObject::Create("Mote" + std::to_string(i), &root->transform());
        // Size also sets the speed factor below: 0.3 gives 1.25 and 1.0 gives 0.9.
        float size = rnd.Range(0.3f, 1.0f);
        float baseX = rnd.Range(-half.x, half.x);
        mote->transform().SetLocalPosition({baseX, rnd.Range(-half.y, half.y), 0});
        mote->transform().SetLocalScale({size, size, 1});
        auto* r = mote->AddComponent<SpriteRenderer>();
        r->sprite = sprites.mote;
        r->sortingLayerName = "Background";
        r->sortingOrder = 2;
        AnimatedBackground::Mote state;
        state.object = mote;
        state.renderer = r;
        state.baseX = baseX;
        // Small motes drift faster, as if nearer the eye.
        state.speed = rnd.Range(0.08f, 0.2f) * (1.4f - size * 0.5f);
        state.swayAmount = rnd.Range(0.15f, 0.5f);
        state.swayRate = rnd.Range(0.3f, 0.7f);
        state.phase = rnd.Range(0, 2 * kPi);
        state.alpha = rnd.Range(0.25f, 0.6f);
        r->color.a = state.alpha;
        anim->motes.push_back(state);
    }
    return root;
}

}  // namespace spider::art
