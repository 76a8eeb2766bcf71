#pragma once
// Label components that show a text of the current language, from a key set in the scene or
// carried in the label object's name ("Label_Key_U": key "Key", upper case).
#include <string>

#include "foundation/LocalizationManager.h"
#include "platform/event.h"
#include "platform/object.h"
#include "platform/rich_text.h"

namespace spider {

// The key rule shared by the labels.
class LocalizedLabel : public Component {
public:
    TextType textType = TextType::NORMAL;
    std::string textName;

    bool LoadText(Text* textObject);
    const std::string& GetTextKey() const { return textName; }
    TextType GetTextType() const { return textType; }
};

// A plain UI label: localized once when created, then the component removes itself.
class LocalizedTextGUI : public LocalizedLabel {
protected:
    void Awake() override;
};

// A world-space rich text: localized once when created, then removed.
class LocalizedTextMeshPro : public LocalizedLabel {
protected:
    void Awake() override;
};

// A UI rich text that follows every language change while enabled.
class LocalizedTextMeshProUGUI : public LocalizedLabel {
public:
    void SetLanguage();

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    ListenerId listener_ = 0;
};

// Reads the device language when created, changes nothing and removes itself.
class LocalizedImage : public Component {
protected:
    void Awake() override;
};

}  // namespace spider
