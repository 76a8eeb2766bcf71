#pragma once
// The game scene's registry of its controllers.
#include "foundation/GameType.h"
#include "foundation/Singletons.h"

namespace spider {

class MainGameController;
class ThemeController;
class InputController;
class CameraAdjuster;
class HintController;
class UndoController;
class BotController;
class UIElementController;
class InGameCanvas;
class PreviewController;
class SwapController;
class GoogleRateUs;

class ReferencesGame : public SingletonInScene<ReferencesGame> {
public:
    Ref<MainGameController> MainGameCont;
    Ref<ThemeController> ThemeCont;
    Ref<InputController> InputCont;
    Ref<CameraAdjuster> CameraCont;
    Ref<HintController> HintCont;
    Ref<spider::UndoController> UndoController;
    Ref<BotController> BotCont;
    Ref<UIElementController> uiElementController;
    Ref<InGameCanvas> inGameCanvas;
    Ref<PreviewController> PreviewCont;
    Ref<SwapController> SwapCont;
    Ref<spider::GoogleRateUs> GoogleRateUs;
};

// The game controller of the open game scene; nothing outside it.
MainGameController* GameController();

// The suit count of the game on the table: its own, which a suit change in the settings
// leaves alone until the next game; the session's when no game is open.
GameType RunningGameType();

}  // namespace spider
