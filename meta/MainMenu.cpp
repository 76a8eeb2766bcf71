#include "meta/MainMenu.h"

#include "foundation/Constants.h"
#include "foundation/SoundController.h"
#include "foundation/UltimateScript.h"
#include "game/ThemeHolder.h"

namespace spider {

void MainMenu::StartGame() {
    UltimateScript::Inst()->PlayerData().savedGameMode = 0;
    SceneManager::LoadScene(Constants::GAME_SCENE_INDEX);
}

void MainMenu::StartGameSpiderette() {
    UltimateScript::Inst()->PlayerData().savedGameMode = 1;
    SceneManager::LoadScene(Constants::GAME_SCENE_INDEX);
}

void MainMenu::Start() {
    if (auto* holder = ThemeHolder::Inst()) {
        holder->SetDefaultScale();
        holder->CheckSpiderImage();
    }
}

void MainMenu::PlayClick() {
    if (auto* s = SoundController::Inst()) s->PlayMenuSound(SoundClip::Click);
}

}  // namespace spider
