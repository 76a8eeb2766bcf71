#pragma once
// Draws the chosen table background behind every scene, for the whole run, and carries the
// background's scale.
#include "foundation/Singletons.h"
#include "game/ThemePack.h"
#include "platform/event.h"
#include "platform/sprite_renderer.h"

namespace spider {

class ThemeHolder : public SingletonMono<ThemeHolder> {
public:
    const ThemePack* _themePack = nullptr;
    Ref<SpriteRenderer> _background;
    Ref<GameObject> _dynamicBackground;
    float _backgroundScale = 0;
    Ref<GameObject> _spiderImage;

    const ThemePack& themePack() const { return *_themePack; }
    void ChangeBackground(int32_t index);
    void InitializeScale();
    void SetScale(float scale);
    void SetDefaultScale();
    float DefaultScale() const;
    // Where the background shows on screen (pixels) at `scale`, seen by a camera of
    // `cameraSize` that it is centred on.
    static Rect BackgroundOnScreen(float scale, float cameraSize);
    void CheckSpiderImage();
    void Describe(Dump& out) const override;

protected:
    void Start() override;
    void LateUpdate() override;

private:
    void SetBackground(const ThemeInfo& newBackground);
    const ThemeInfo& BackgroundAt(int32_t index) const;
};

}  // namespace spider
