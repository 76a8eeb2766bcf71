#pragma once
// Draws the next scene's largest pictures on a worker while the splash shows, so the switch
// after its second does not wait for them. Only art made without text is drawn here: the
// pictures are plain pixel work, while text goes through the font cache of the main thread.
#include <thread>

#include "platform/object.h"

namespace spider {

class ArtWarmup : public Component {
public:
    ~ArtWarmup() override;

protected:
    void Start() override;

private:
    void DrawAhead();
    std::thread worker_;
};

}  // namespace spider
