#include "scenes/Effects.h"

#include "meta/VFXController.h"
#include "platform/ui_particles.h"
#include "scenes/UiBuild.h"
#include "scenes/art/ArtCommon.h"
#include "scenes/art/EffectArt.h"

namespace spider {
namespace {

constexpr int kEffectsSortingOrder = 90;  // the popups' canvas is at 100
// Below the game screen's canvas (20): a spider still dangling from the last set hangs behind
// the win panel, not over it.
constexpr int kSpiderSortingOrder = 15;
// Paper flutters smoothly enough at 30 steps a second, and each step redraws every piece's old
// and new place: at the frame rate the celebration alone took most of a core without a GPU.
constexpr float kConfettiSteps = 30;
// The rain never has more pieces in the air than this.
constexpr int kRainPieces = 160;

std::vector<Color> ConfettiColours() {
    using art::Hex;
    return {Hex(0xFFD23F), Hex(0xFF6B6B), Hex(0x3EC1D3), Hex(0x8E6CFF), Hex(0x7CD957), Hex(0xFF8CC6), Hex(0xF8F4E3)};
}

// A party-popper burst from just below the middle of the screen.
UIParticles* AddConfetti(GameObject* canvas) {
    GameObject* g = build::Rect("Confetti", canvas, {0.5f, 0.5f}, {0, -120}, {10, 10});
    auto* p = g->AddComponent<UIParticles>();
    p->burstCount = 220;
    p->duration = 0;
    p->emitterSize = {120, 20};
    p->angle = 90;
    p->spread = 70;
    p->speedMin = 450, p->speedMax = 1700;
    p->gravity = -1300;
    p->drag = 1.6f;
    p->lifeMin = 2.2f, p->lifeMax = 3.2f;
    p->sizeMin = {12, 18}, p->sizeMax = {20, 30};
    p->swayAmplitude = 25;
    p->palette = ConfettiColours();
    p->seed = 11;
    p->stepsPerSecond = kConfettiSteps;
    return p;
}

// Paper falling from above the top edge across the whole width for a few seconds.
UIParticles* AddConfettiRain(GameObject* canvas) {
    GameObject* g = build::Rect("ConfettiRain", canvas, {0.5f, 1}, {0, 40}, {10, 10});
    auto* p = g->AddComponent<UIParticles>();
    p->ratePerSecond = 80;
    p->duration = 4.5f;
    p->emitterSize = {2300, 10};
    p->angle = -90;
    p->spread = 12;
    p->speedMin = 120, p->speedMax = 260;
    p->gravity = -160;
    p->drag = 0.35f;
    p->lifeMin = 5, p->lifeMax = 7;
    p->sizeMin = {12, 18}, p->sizeMax = {20, 30};
    p->swayAmplitude = 70;
    p->palette = ConfettiColours();
    p->seed = 23;
    p->stepsPerSecond = kConfettiSteps;
    p->maxParticles = kRainPieces;
    return p;
}

// Waits above the top edge; its thread runs up off the screen.
GameObject* AddSpider(GameObject* canvas) {
    GameObject* spider = build::Rect("SpiderComplete", canvas, {0.5f, 1}, {0, 180}, {220, 220});
    spider->SetTag("Spider");
    GameObject* thread = build::Rect("Thread", spider, {0.5f, 0.5f}, {0, 36}, {4, 1400});
    thread->GetComponent<RectTransform>()->pivot = {0.5f, 0};
    build::AddImage(thread, nullptr, art::WithAlpha(art::Hex(0xF3EEDC), 0.85f))->raycastTarget = false;
    build::AddImage(spider, art::SpiderDropSprite())->raycastTarget = false;
    spider->AddComponent<SpiderDrop>();
    spider->SetActive(false);
    return spider;
}

}  // namespace

void AddCelebrationEffects() {
    GameObject* canvas = build::Canvas("EffectsCanvas", kEffectsSortingOrder, {1920, 1080}, true);
    auto* vfx = canvas->AddComponent<VFXController>();
    vfx->_confetti = AddConfetti(canvas);
    vfx->_confettiRain = AddConfettiRain(canvas);
    vfx->_spiderComplete = AddSpider(build::Canvas("SpiderCanvas", kSpiderSortingOrder, {1920, 1080}, true));
}

}  // namespace spider
