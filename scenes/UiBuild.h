#pragma once
// Small helpers for building UI in the scene builders.
#include <functional>
#include <string>

#include "foundation/LocalizationManager.h"
#include "platform/rich_text.h"
#include "platform/ui.h"

namespace spider::build {

// A screen canvas. Its content lies inside the screen's safe area (clear of a notch and of
// rounded corners) unless `wholeScreen`, for decoration that may run under them.
GameObject* Canvas(const std::string& name, int sortingOrder, Vec2 reference = {1920, 1080}, bool wholeScreen = false);
// A dimmed backdrop behind a dialog, covering the whole screen (notch included) from inside a
// safe-area panel, and taking every touch that misses the dialog.
Image* AddDim(GameObject* root, float alpha);
// A rect under `parent`, anchored at `anchor` with its pivot there too.
GameObject* Rect(const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size);
GameObject* Stretched(const std::string& name, GameObject* parent);
Image* AddImage(GameObject* g, SpriteRef sprite, Color color = Color::white());
// A rich-text label; with a key it follows the language (LocalizedTextMeshProUGUI).
RichText* AddLabel(GameObject* g, const std::string& text, float fontSize, Color color, bool bold = false,
                   TextAnchor align = TextAnchor::MiddleCenter);
RichText* AddLocalizedLabel(GameObject* g, const std::string& key, float fontSize, Color color, bool bold = false,
                            TextType type = TextType::NORMAL, TextAnchor align = TextAnchor::MiddleCenter);
// A button with a sliced background and a localized caption.
Button* AddButton(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size, SpriteRef background,
                  const std::string& captionKey, Color captionColor, std::function<void()> onClick,
                  TextType captionCase = TextType::NORMAL);

}  // namespace spider::build

namespace spider::build {

// A panel over a dimmed screen that takes every touch: a dialog card with a title and a
// round close button named "Close" + `panel` at its top-right corner. The panel starts
// hidden; `onClose` runs after it hides. Returns the card, which holds the content.
struct Panel {
    GameObject* root;  // the whole panel: show or hide it
    GameObject* card;
};
Panel MakePanel(GameObject* canvas, const std::string& panel, const std::string& titleKey, Vec2 size,
                std::function<void()> onClose = {});
// A one-line localized caption centred on `pos`.
RichText* Caption(GameObject* parent, const std::string& name, const std::string& key, Vec2 pos, Vec2 size,
                  float fontSize, Color color, TextAnchor align = TextAnchor::MiddleCenter);
// A tab: a light base, the amber highlight as the button's target graphic, a caption.
Button* Tab(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, const std::string& key,
            std::function<void()> onClick);
// An image-only button: a background sprite with an icon laid over it.
Button* AddIconButton(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size,
                      SpriteRef background, SpriteRef icon, float iconShare, std::function<void()> onClick);
// A button that asks for a rewarded video: a film icon at its left, the caption beside it.
struct VideoButton {
    Button* button;
    GameObject* icon;
};
VideoButton AddVideoButton(GameObject* parent, const std::string& name, Vec2 pos, Vec2 size, SpriteRef background,
                           const std::string& captionKey, Color captionColor, std::function<void()> onClick);
// A horizontally filled bar over its track; returns the fill.
Image* AddBar(GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size);

}  // namespace spider::build
