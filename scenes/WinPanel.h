#pragma once
// The win panel of the game screen: ribbon, stars, the game's numbers with their bonuses, the
// level bar, the best-score badge and the two buttons, handed to the screen's sequence.
namespace spider {

class GameObject;
class InGameCanvas;

// Builds the panel (hidden) on `canvas` and wires it to `screen`.
void BuildWinPanel(GameObject* canvas, InGameCanvas& screen);

}  // namespace spider
