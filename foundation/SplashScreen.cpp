/*
 * Leaves the start-up scene through a delayed call that reads the player record, so UltimateScript
 * must have registered itself by then.
 */
#include "foundation/SplashScreen.h"

#include "foundation/Constants.h"
#include "foundation/UltimateScript.h"

namespace spider {

void SplashScreen::Start() { Invoke("LoadGameScene", 1.0, [this] { LoadGameScene(); }); }

void SplashScreen::LoadGameScene() {
    bool ongoing = UltimateScript::Inst()->PlayerData().anyOngoingGame;
    SceneManager::LoadScene(ongoing ? Constants::GAME_SCENE_INDEX : Constants::MENU_SCENE_INDEX);
}

}  // namespace spider
