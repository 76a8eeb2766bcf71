/*
 * Turns a key, set on the label or cut out of its object's name, into text of the current language
 * and writes it to the Text component on the same object. The one-shot labels do this in Awake and
 * then destroy themselves, while the live label does it again whenever the language changes
 * between OnEnable and OnDisable.
 */
#include "foundation/LocalizedText.h"

#include <vector>

#include "platform/device.h"

namespace spider {

bool LocalizedLabel::LoadText(Text* textObject) {
    std::string key;
    if (!textName.empty()) {
        key = textName;
    } else {
        // Split the object's name at every '_', keeping empty parts.
        std::vector<std::string> parts(1);
        for (char ch : gameObject().name()) {
            if (ch == '_')
                parts.emplace_back();
            else
                parts.back() += ch;
        }
        // "Title_Play_T" gives the key "Play" in TITLE; "Title_Play" has only two parts, so the
        // key stays empty.
        textType = TextType::NORMAL;
        if (parts.size() == 3) {
            key = parts[1];
            if (parts[2] == "U") textType = TextType::UPPER;
            else if (parts[2] == "L") textType = TextType::LOWER;
            else if (parts[2] == "T") textType = TextType::TITLE;
        }
    }
    if (textObject) textObject->text = LocalizationManager::GetLocalizedText(key, textType);
    return true;
}

void LocalizedTextGUI::Awake() {
    LoadText(gameObject().GetComponent<Text>());
    Destroy(this);
}

void LocalizedTextMeshPro::Awake() {
    LoadText(gameObject().GetComponent<Text>());
    Destroy(this);
}

void LocalizedTextMeshProUGUI::SetLanguage() { LoadText(gameObject().GetComponent<Text>()); }

void LocalizedTextMeshProUGUI::Awake() { SetLanguage(); }

void LocalizedTextMeshProUGUI::OnEnable() {
    // The id is kept for OnDisable, which must unregister this lambda because it captures the
    // component's address.
    listener_ = LocalizationManager::OnLanguageChange().AddListener([this] { SetLanguage(); });
}

void LocalizedTextMeshProUGUI::OnDisable() {
    LocalizationManager::OnLanguageChange().RemoveListener(listener_);
    listener_ = 0;
}

void LocalizedImage::Awake() {
    (void)Device::Language();
    Destroy(this);
}

}  // namespace spider
