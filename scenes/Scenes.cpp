/*
 * Registers the three scenes and builds the start-up one. RegisterScenes passes the builders on as
 * functions, to be run when a scene is wanted. The start-up builder creates the long-lived
 * controllers, the background holder and the splash; the other two scenes have builders of their
 * own.
 */
#include "scenes/Scenes.h"

#include "foundation/SessionDataContainer.h"
#include "foundation/SplashScreen.h"
#include "foundation/UltimateScript.h"
#include "scenes/ArtWarmup.h"
#include "scenes/Backdrop.h"
#include "scenes/SceneParts.h"
#include "scenes/InformCanvasScene.h"
#include "scenes/GameScene.h"
#include "scenes/MenuScene.h"
#include "scenes/TaskPanel.h"
#include "scenes/ThemeCatalogue.h"
#include "game/ThemeHolder.h"
#include "meta/ThemeShopController.h"
#include "services/AdController.h"
#include "services/FirebaseController.h"
#include "services/Purchaser.h"
#include "services/NotificationController.h"
#include "platform/sprite_renderer.h"

namespace spider {
namespace {

// Hands the shop's background choices to the holder while it is enabled, in every scene.
class BackgroundListener : public Component {
public:
    Ref<ThemeHolder> holder;

protected:
    void OnEnable() override {
        Ref<ThemeHolder> target = holder;
        listener_ = ThemeShopController::OnBackgroundChanged.AddListener([target](int32_t id) {
            if (ThemeHolder* h = target.get()) h->ChangeBackground(id);
        });
    }
    // Removes the listener by the id stored in OnEnable, so disabling and enabling again does not
    // leave two listeners changing the background.
    void OnDisable() override { ThemeShopController::OnBackgroundChanged.RemoveListener(listener_); }

private:
    ListenerId listener_{};
};

// The background holder with the catalogue, kept for the whole run.
void BuildThemeHolder() {
    GameObject* holderObj = GameObject::Create("ThemeHolder");
    holderObj->transform().SetPosition({0, 0, 50});
    auto* holder = holderObj->AddComponent<ThemeHolder>();
    holder->_themePack = &DefaultThemePack();
    auto* bg = GameObject::Create("Background", &holderObj->transform())->AddComponent<SpriteRenderer>();
    // The name must be one of the layers listed in RegisterScenes; this one comes first there,
    // behind the cards.
    bg->sortingLayerName = "Background";
    holder->_background = bg;
    holderObj->AddComponent<BackgroundListener>()->holder = holder;
}

// Scene 0: the root with the record, the persistent singletons and the splash.
void BuildStartup(Scene&) {
    // The object with the player's record is created ahead of the rest, so it exists by the time
    // the later objects are made.
    GameObject::Create("UltimateScript")->AddComponent<UltimateScript>();
    GameObject::Create("SessionDataContainer")->AddComponent<SessionDataContainer>();
    AddSoundController();
    GameObject::Create("FirebaseController")->AddComponent<FirebaseController>();
    GameObject::Create("AdController")->AddComponent<AdController>();
    GameObject::Create("Purchaser")->AddComponent<Purchaser>();
    GameObject::Create("NotificationController")->AddComponent<NotificationController>();
    BuildTaskController();
    BuildInformCanvas();
    BuildThemeHolder();
    GameObject* splash = GameObject::Create("SplashScreen");
    splash->AddComponent<SplashScreen>();
    // The splash object carries three parts: the splash logic, the titled backdrop and the art
    // warm-up.
    auto* art = splash->AddComponent<Backdrop>();
    art->title = "Spider";
    art->subtitle = "Solitaire";
    splash->AddComponent<ArtWarmup>();
}

}  // namespace

void RegisterScenes() {
    // Layers are registered ahead of the builders because scene objects refer to them by name. The
    // list runs from back to front, so a new layer's place in it decides what it covers.
    SortingLayers::Register({"Background", "Default", "Card", "Front", "MostFront", "Hint"});
    // The numbers are the build indices by which scenes are known, so they must stay distinct and
    // keep their meaning.
    SceneManager::RegisterBuilder(0, "Splash", BuildStartup);
    SceneManager::RegisterBuilder(1, "MainMenu", BuildMenuScene);
    SceneManager::RegisterBuilder(2, "Game", BuildGameScene);
}

}  // namespace spider
