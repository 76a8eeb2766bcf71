#pragma once
namespace spider {
class Scene;
// Scene 1: the main menu.
void BuildMenuScene(Scene& scene);
}  // namespace spider
