#pragma once
namespace spider {
class Scene;
class GameObject;
class Transform;
// Scene 2: the card table.
void BuildGameScene(Scene& scene);
// The card template: a face-down card object under `parent`.
GameObject* MakeCardTemplate(Transform* parent);
// The hint ghost template.
GameObject* MakeHintCardTemplate(Transform* parent);
// The stock-image template.
GameObject* MakeCornerCardTemplate(Transform* parent);
}  // namespace spider
