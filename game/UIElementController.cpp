#include "game/UIElementController.h"

#include "foundation/UltimateScript.h"
#include "platform/time.h"

namespace spider {

void UIElementController::Start() {
    auto& d = UltimateScript::Inst()->PlayerData();
    if (d.anyOngoingGame) {
        GameTime = d.savedGameTime;
        InGameScore = d.savedGameScore;
    } else {
        InGameScore = 1000;
    }
    UpdateScore(0);
}

void UIElementController::Update() { GameTime += Time::deltaTime(); }

void UIElementController::UpdateScore(int32_t updateAmount) {
    InGameScore += updateAmount;
    if (InGameScore < 0) InGameScore = 0;
    SaveScore();
}

void UIElementController::SaveTime() { UltimateScript::Inst()->PlayerData().savedGameTime = GameTime; }
void UIElementController::SaveScore() { UltimateScript::Inst()->PlayerData().savedGameScore = InGameScore; }

}  // namespace spider
