#pragma once
// Pieces every scene has.
namespace spider {
// The scene's sound controller with its source and both clip lists.
void AddSoundController();
// The scene's ad starter: starts or refreshes the ads when the scene starts.
void AddAdInitializer();
// The scene's purchase starter: connects the purchase service when the scene starts.
void AddIAPInitializer();
}  // namespace spider
