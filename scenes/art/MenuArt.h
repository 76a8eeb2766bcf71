#pragma once
// Generated art of the main menu and its panels: icons, the coin, avatars, bars and tabs.
// Each is drawn once, on first use.
#include <vector>

#include "foundation/CardType.h"
#include "platform/sprite.h"

namespace spider::art {

SpriteRef TasksIcon();       // a clipboard with ticked lines
SpriteRef StatisticsIcon();  // rising bars
SpriteRef SettingsIcon();    // a gear
SpriteRef ThemeShopIcon();   // a painter's palette
SpriteRef ArrowIcon(bool right);
SpriteRef TickIcon();        // a green disc with a white tick
SpriteRef PrivacyShield();   // a blue shield with a golden padlock
SpriteRef LinkIcon();        // an open page with an arrow leaving it
SpriteRef PlayIcon();        // a white triangle
SpriteRef VideoIcon();       // a film frame with a play mark
SpriteRef CloseIcon();       // a white cross
SpriteRef InfoIcon();        // a white "i" on a green disc
SpriteRef StarIcon();
// A white suit mark for the play buttons.
SpriteRef SuitIcon(CardType suit);
// The round dark-green button under the menu's icons, with a gold rim.
SpriteRef RoundButton();
// A rounded bar: the dark track and the bright fill.
SpriteRef BarTrack();
SpriteRef BarFill();
// The top strip's dark glass pill, a tab's light pill, and an inset field.
SpriteRef GlassPill();
SpriteRef TabPill();
SpriteRef FieldPanel();
SpriteRef FieldFade();       // the field's colour, clear at the top and solid at the bottom
SpriteRef RowPanel();        // a task row's card
SpriteRef GoldButton();      // amber, for video offers
// A settings switch, on (green, knob right) and off (grey, knob left).
SpriteRef SwitchOn();
SpriteRef SwitchOff();
// The dark inset well a theme picker's items slide in, and the gold in-use badge.
SpriteRef PickerWell();
SpriteRef InUseBadge();
// The avatar catalogue: the court cards' faces in round frames.
const std::vector<SpriteRef>& Avatars();
// A round frame to lay over an avatar.
SpriteRef AvatarRing();

}  // namespace spider::art
