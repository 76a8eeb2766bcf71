#pragma once
// The scene's celebration effects on a canvas of their own, above the screens and below the
// popups: confetti, confetti rain and the completed-set spider, with their VFXController.
namespace spider {
void AddCelebrationEffects();
}  // namespace spider
