#pragma once
// The three scenes by build index: 0 start-up, 1 main menu, 2 game.
namespace spider {
void RegisterScenes();
}
