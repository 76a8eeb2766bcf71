#pragma once
// The game's own sounds, synthesized in code: one clip per SoundClip value, and the two clip
// lists a scene hands its SoundController. Each clip is made the first time it plays and
// kept for the run, so setting up the lists costs next to nothing.
#include <vector>

#include "foundation/SoundController.h"
#include "platform/audio.h"

namespace spider {

// The clip for a value, shared for the run (made on first use); no clip for a value outside
// the enumeration.
AudioClip SoundBankClip(SoundClip id);
// The game list (kGameClipSlots slots) and the menu list (kMenuClipSlots slots), each slot
// holding the clip of the value mapped to it.
std::vector<AudioClip> GameClipList();
std::vector<AudioClip> MenuClipList();
// A fresh clip for a value, made now and not kept: for measuring and listening.
AudioClip SynthesizeSoundClip(SoundClip id);

}  // namespace spider
