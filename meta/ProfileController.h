#pragma once
// The profile: the player's name and avatar, shown on the menu and edited on the profile
// panel, and the player's level with its bar.
#include <vector>

#include "platform/rich_text.h"
#include "platform/sprite.h"
#include "platform/ui.h"
#include "platform/ui_input.h"

namespace spider {

// The avatar catalogue; the record's Avatar is an index into it.
struct Profiles {
    std::vector<SpriteRef> Avatars;
    // The record's avatar; the first one for an index outside the list.
    SpriteRef GetCurrentAvatar() const;
    int GetLength() const { return static_cast<int>(Avatars.size()); }
};

class ProfileController : public Component {
public:
    Ref<Text> _levelText;
    Ref<Image> _levelImage;
    Ref<Image> _avatarImage;
    Ref<Image> _avatarImageMenu;
    const Profiles* _profiles = nullptr;
    Ref<InputField> _nameInput;
    Ref<Text> _nameTextMenu;
    // The level shows on the menu's chip and again on the profile panel.
    Ref<Text> _levelTextPanel;
    Ref<Image> _levelImagePanel;

    void InitializeName();
    void InitializeAvatar();
    void ChangeAvatarRight();
    void ChangeAvatarLeft();
    // Stores the typed name made clean; a name with nothing left in it is refused and
    // the old one shown again.
    void ChangePlayerName();
    void LevelBarFiller(bool up);

protected:
    void Start() override;

private:
    void StepAvatar(int by);
};

}  // namespace spider
