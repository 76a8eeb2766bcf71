#pragma once
// Small helpers for building UI in the scene builders.
#include <functional>
#include <string>

#include "foundation/LocalizationManager.h"
#include "platform/rich_text.h"
#include "platform/ui.h"

namespace spider::build {

GameObject* Canvas(const std::string& name, int sortingOrder, Vec2 reference = {1920, 1080});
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
