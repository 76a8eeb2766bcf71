#pragma once
// Pieces every scene has.
namespace spider {
// The scene's sound controller with its source and both clip lists.
void AddSoundController();
}  // namespace spider
