/*
 * Shows the player's chosen table background and keeps it centred on the current camera. Start
 * reports stored choices the catalogue lacks, draws the background and works out the screen's
 * scale factor; LateUpdate then follows the camera. SetBackground switches between a still sprite
 * and an animated object, and shows or hides the object tagged Spider to match. Applying a scale
 * is left to callers of SetScale and SetDefaultScale.
 */
#include "game/ThemeHolder.h"

#include "foundation/UltimateScript.h"
#include "platform/camera.h"
#include "platform/device.h"
#include "platform/dump.h"
#include "platform/log.h"

namespace spider {
namespace {
// The background covers a 16:9 view of the Spider table at scale 1.
constexpr Vec2 kBackgroundSize{2 * 5.75f * 1.7777778f, 2 * 5.75f};
}  // namespace

// Callers check _themePack first, and the list must hold at least one entry.
const ThemeInfo& ThemeHolder::BackgroundAt(int32_t index) const {
    const auto& list = _themePack->BackgroundThemes;
    // A stored value outside the catalogue draws the first entry (logged at start); the record keeps it.
    if (index < 0 || index >= static_cast<int32_t>(list.size())) return list.front();
    return list[static_cast<size_t>(index)];
}

void ThemeHolder::Start() {
    if (_themePack) {
        // The record's choices are outside input: say once, at start, which cannot be drawn.
        const PlayerSaveData& d = UltimateScript::Inst()->PlayerData();
        for (const std::string& line : _themePack->ChoicesOutsideCatalogue(d.CardBackground, d.CardFront, d.Background))
            Debug::LogWarning(line);
    }
    if (_themePack) SetBackground(BackgroundAt(UltimateScript::Inst()->PlayerData().Background));
    InitializeScale();
}

void ThemeHolder::LateUpdate() {
    // Stay centred on the view of whichever scene is showing.
    if (Camera* cam = Camera::main()) {
        Vec3 c = cam->transform().position();
        Vec3 p = transform().position();
        // Writes the position only when the view's centre has shifted, and keeps the background's
        // own z.
        if (p.x != c.x || p.y != c.y) transform().SetPosition({c.x, c.y, p.z});
    }
}

void ThemeHolder::SetBackground(const ThemeInfo& newBackground) {
    // The old animated background goes first, whatever kind follows, so it cannot linger beside
    // the new one.
    if (_dynamicBackground) {
        Destroy(_dynamicBackground.get());
        _dynamicBackground = nullptr;
    }
    Scene* active = SceneManager::GetActiveScene();
    // Looked up only while the scene with build index 1 is active and no reference is held.
    if (!_spiderImage && active && active->buildIndex() == 1) _spiderImage = GameObject::FindWithTag("Spider");
    switch (newBackground.Type) {
        case ThemeType::Dynamic_BG:
            if (newBackground.Dynamic_BG) _dynamicBackground = newBackground.Dynamic_BG(&transform());
            // Clearing the sprite keeps the still picture from showing along with the animated
            // one.
            if (_background) _background->sprite = nullptr;
            if (_spiderImage) _spiderImage->SetActive(false);
            break;
        case ThemeType::Background:
            if (_background) {
                _background->sprite = newBackground.InGameSprite;
                _background->drawMode = SpriteRenderer::DrawMode::Sliced;
                _background->size = kBackgroundSize;
            }
            if (_spiderImage) _spiderImage->SetActive(true);
            break;
        default: break;
    }
}

void ThemeHolder::ChangeBackground(int32_t index) {
    UltimateScript::Inst()->PlayerData().Background = index;
    if (_themePack) SetBackground(BackgroundAt(index));
}

void ThemeHolder::CheckSpiderImage() {
    if (!_themePack) return;
    if (BackgroundAt(UltimateScript::Inst()->PlayerData().Background).Type != ThemeType::Dynamic_BG) return;
    _spiderImage = GameObject::FindWithTag("Spider");
    if (_spiderImage) _spiderImage->SetActive(false);
}

void ThemeHolder::InitializeScale() {
    // Screen shape relative to 16:9: 1920x1080 gives 1, 2400x1080 gives 1.25. This only stores the
    // factor.
    _backgroundScale = (static_cast<float>(Device::ScreenWidth()) / static_cast<float>(Device::ScreenHeight())) / 1.7777778f;
}

void ThemeHolder::SetScale(float scale) { transform().SetLocalScale({scale, scale, scale}); }

// Never below 1.1, a tenth over full size: factor 1.25 gives 1.375, while 1 or less gives 1.1.
float ThemeHolder::DefaultScale() const { return _backgroundScale > 1 ? _backgroundScale * 1.1f : 1.1f; }

void ThemeHolder::SetDefaultScale() { SetScale(DefaultScale()); }

Rect ThemeHolder::BackgroundOnScreen(float scale, float cameraSize) {
    const float ppu = Camera::PixelsPerUnitAt(cameraSize);
    // At scale 1 and 100 pixels per unit the size is about 2044 by 1150, so on a 1920x1080 screen
    // the corner lies at about -62, -35.
    const float w = kBackgroundSize.x * scale * ppu, h = kBackgroundSize.y * scale * ppu;
    return {static_cast<float>(Device::ScreenWidth()) / 2.0f - w / 2, static_cast<float>(Device::ScreenHeight()) / 2.0f - h / 2, w, h};
}

void ThemeHolder::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("background", UltimateScript::Inst() ? UltimateScript::Inst()->PlayerData().Background : 0);
    out.Set("animated", static_cast<bool>(_dynamicBackground));
    out.Set("scale", static_cast<double>(transform().localScale().x));
}

}  // namespace spider
