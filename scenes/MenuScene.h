#pragma once
namespace spider {
class Scene;
// The main menu's camera size: the table fills the screen at scale 1.
constexpr float kMenuCameraSize = 5.75f;
// Scene 1: the main menu.
void BuildMenuScene(Scene& scene);
}  // namespace spider
