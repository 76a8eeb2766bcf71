#pragma once
// Generated UI art: anti-aliased rounded panels and buttons, drawn into bitmaps at start.
#include "platform/math.h"
#include "platform/sprite.h"

namespace spider::art {

struct PanelStyle {
    int width = 128;
    int height = 128;
    int radius = 32;
    Color top = Color::FromRgb(0xFFFFFF);
    Color bottom = Color::FromRgb(0xE8E8E8);
    Color border = Color::clear();
    int borderWidth = 0;
    Color highlight = Color::clear();  // a thin light line along the top inner edge
};

// A nine-sliced sprite: corners keep their shape at any size.
SpriteRef RoundedPanel(const std::string& name, const PanelStyle& style);

// Shared looks of the app's dialogs.
SpriteRef DialogPanel();       // cream card with a gold rim
SpriteRef ToastPanel();        // dark translucent notice
SpriteRef PrimaryButton();     // green, glossy
SpriteRef SecondaryButton();   // muted red-brown
SpriteRef NeutralButton();     // light grey

}  // namespace spider::art
