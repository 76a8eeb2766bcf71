#include "scenes/Scenes.h"

#include "foundation/SessionDataContainer.h"
#include "foundation/SplashScreen.h"
#include "foundation/UltimateScript.h"
#include "scenes/Backdrop.h"
#include "scenes/InformCanvasScene.h"
#include "services/FirebaseController.h"

namespace spider {
namespace {

// Scene 0: the root with the record, the persistent singletons and the splash.
void BuildStartup(Scene&) {
    GameObject::Create("UltimateScript")->AddComponent<UltimateScript>();
    GameObject::Create("SessionDataContainer")->AddComponent<SessionDataContainer>();
    GameObject::Create("FirebaseController")->AddComponent<FirebaseController>();
    BuildInformCanvas();
    GameObject* splash = GameObject::Create("SplashScreen");
    splash->AddComponent<SplashScreen>();
    auto* art = splash->AddComponent<Backdrop>();
    art->title = "Spider";
    art->subtitle = "Solitaire";
}

// Scenes 1 and 2 are filled by the menu and the card table.
void BuildMenu(Scene&) {
    auto* art = GameObject::Create("MainMenu")->AddComponent<Backdrop>();
    art->title = "Spider";
}

void BuildGame(Scene&) { GameObject::Create("Table")->AddComponent<Backdrop>(); }

}  // namespace

void RegisterScenes() {
    SceneManager::RegisterBuilder(0, "Splash", BuildStartup);
    SceneManager::RegisterBuilder(1, "MainMenu", BuildMenu);
    SceneManager::RegisterBuilder(2, "Game", BuildGame);
}

}  // namespace spider
