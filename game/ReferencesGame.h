#pragma once
// The game scene's registry of its controllers.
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
};

// The game controller of the open game scene; nothing outside it.
MainGameController* GameController();

}  // namespace spider
