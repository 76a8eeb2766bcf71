#pragma once
// The persistent canvas of shared message panels (start-up scene).
namespace spider {
class GameObject;
GameObject* BuildInformCanvas();
}
