#pragma once
// The platform's own work in each frame: input and the UI pointer after posted work, the
// tweens after routines and delayed calls, the analytics check before drawing.

namespace spider {

// Sets the engine's frame hooks to the platform's; the host's set-up calls it. Setting them
// again replaces them, so they never run twice in a frame.
void InstallFrameHooks();

}  // namespace spider
