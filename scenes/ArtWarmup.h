#pragma once
// Draws the next scene's largest pictures (and the menu's opening chime) on a worker while
// the splash shows, and has the window scale the table ahead, so the switch after its second
// does not wait for them. Only art made without text is drawn here: the pictures are plain
// pixel work, while text goes through the font cache of the main thread.
#include <thread>

#include "platform/object.h"
#include "platform/sprite.h"

namespace spider {

class ThemeHolder;

class ArtWarmup : public Component {
public:
    ~ArtWarmup() override;

protected:
    void Start() override;

private:
    void DrawAhead();
    static void ScaleTableAhead(const ThemeHolder& holder, const SpriteRef& table, bool menuNext, bool spiderette);
    std::thread worker_;
};

}  // namespace spider
