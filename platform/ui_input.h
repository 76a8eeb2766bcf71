#pragma once
// A one-line text input: a tap focuses it, typed text (the window's text input or the
// test script's `type`) goes in at the end, Backspace takes the last character out, and
// Return, Escape, a tap elsewhere or disabling it ends the edit, which raises onEndEdit.
#include <string>

#include "platform/rich_text.h"
#include "platform/ui.h"

namespace spider {

class InputField : public Component, public IPointerClickHandler {
public:
    Ref<Text> textComponent;
    Ref<Text> placeholder;   // shown while the text is empty
    Ref<Graphic> caret;      // a thin bar, placed at the end of the text while focused
    int characterLimit = 0;  // in characters (code points); 0 is no limit
    Event onEndEdit;         // the handler reads text()

    const std::string& text() const { return text_; }
    // Sets the text without raising onEndEdit (cut to the limit).
    void SetText(std::string value);
    bool isFocused() const { return focused_; }
    void ActivateInputField();
    void DeactivateInputField();

    void OnPointerClick(const PointerEventData& e) override;
    void Describe(Dump& out) const override;

    static constexpr float kCaretBlink = 0.53f;  // seconds on, then the same off

protected:
    void Start() override { Refresh(); }
    void Update() override;
    void OnDisable() override;

private:
    void Refresh();
    std::string text_;
    bool focused_ = false;
    float focusTime_ = 0;
};

// Code points of a UTF-8 text, and the text cut to at most `limit` of them.
size_t Utf8Length(const std::string& s);
std::string Utf8Truncate(const std::string& s, size_t limit);

}  // namespace spider
