#pragma once
// The animated table: a night-blue felt with soft light motes drifting upwards and a few
// faint rays of light swaying from the top. Calm on purpose: it sits behind play.
#include <vector>

#include "platform/object.h"
#include "platform/sprite_renderer.h"

namespace spider::art {

// Moves the motes and rays of its object every frame.
class AnimatedBackground : public Component {
public:
    struct Mote {
        Ref<GameObject> object;
        Ref<SpriteRenderer> renderer;
        float baseX = 0;
        float speed = 0;       // units per second, upwards
        float swayAmount = 0;  // units either side
        float swayRate = 0;    // radians per second
        float phase = 0;
        float alpha = 1;
    };
    struct Ray {
        Ref<GameObject> pivot;  // at the top edge; the ray hangs from it
        Ref<SpriteRenderer> renderer;
        float baseAngle = 0;  // degrees
        float swayAngle = 0;
        float swayRate = 0;
        float phase = 0;
        float alpha = 1;
    };

    Vec2 halfExtent{10.2f, 5.75f};  // the area the motes wrap around in
    std::vector<Mote> motes;
    std::vector<Ray> rays;
    float elapsed = 0;

    void Describe(Dump& out) const override;

protected:
    void Update() override;
};

struct AnimatedBackgroundSprites {
    SpriteRef base;
    SpriteRef mote;
    SpriteRef ray;
};

// Builds the night table under `parent` and returns its root.
GameObject* BuildNightSkyBackground(Transform* parent, const AnimatedBackgroundSprites& sprites);

}  // namespace spider::art
