/*
 * Small builders for the objects that scenes share, each making one named object with its
 * controller.
 */
#include "scenes/SceneParts.h"

#include "foundation/SoundController.h"
#include "platform/audio.h"
#include "scenes/assets/SoundBank.h"
#include "services/AdInitializer.h"
#include "services/IAPInitializer.h"

namespace spider {

void AddSoundController() {
    GameObject* soundObj = GameObject::Create("SoundController");
    auto* sound = soundObj->AddComponent<SoundController>();
    // The source sits on the controller's own object, and both clip lists are filled here, so the
    // caller has nothing left to wire.
    sound->_mainSource = soundObj->AddComponent<AudioSource>();
    sound->_gameAudioClips = GameClipList();
    sound->_mainMenuAudioClips = MenuClipList();
}

void AddAdInitializer() { GameObject::Create("AdInitializer")->AddComponent<AdInitializer>(); }

void AddIAPInitializer() { GameObject::Create("IAPInitializer")->AddComponent<IAPInitializer>(); }

}  // namespace spider
