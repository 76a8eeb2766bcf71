/*
 * Runs the one-line text field: it takes the focus, applies each frame's typing to the stored
 * text, and mirrors that text into the label, placeholder and caret. A click starts an edit;
 * Update then carries it on each frame until a key, a press outside or disabling ends it. Edits
 * change the stored text first and Refresh copies it to the widgets, so the label is output and is
 * not read back as the value.
 */
#include "platform/ui_input.h"

#include <algorithm>
#include <cmath>

#include "platform/dump.h"
#include "platform/input.h"
#include "platform/time.h"
#include "platform/unicode_text.h"

namespace spider {

size_t Utf8Length(const std::string& s) {
    size_t n = 0;
    for (unsigned char c : s)
        if ((c & 0xC0) != 0x80) ++n;
    return n;
}

// Cuts only where a code point starts, so no multi-byte sequence is split. With "aéb" and a limit
// of 2, the third lead byte is at index 3, so the first three bytes, "aé", are kept.
std::string Utf8Truncate(const std::string& s, size_t limit) {
    size_t n = 0;
    for (size_t i = 0; i < s.size(); ++i)
        if ((static_cast<unsigned char>(s[i]) & 0xC0) != 0x80 && n++ == limit) return s.substr(0, i);
    return s;
}

namespace {
// Drops control characters; typed text never carries line breaks or escapes into a name.
std::string Printable(const std::string& s) {
    std::string out;
    for (unsigned char c : s)
        if (c >= 0x20 && c != 0x7F) out.push_back(static_cast<char>(c));
    return out;
}

// Backspace takes out what a reader sees as the last character (a whole flag or accented letter).
std::string WithoutLastCharacter(const std::string& s) {
    // The last bound but one is where the final cluster begins; a text of one cluster becomes
    // empty.
    const auto bounds = GraphemeBounds(s);
    return bounds.size() < 2 ? std::string() : s.substr(0, bounds[bounds.size() - 2]);
}
}  // namespace

void InputField::SetText(std::string value) {
    text_ = characterLimit > 0 ? Utf8Truncate(value, static_cast<size_t>(characterLimit)) : std::move(value);
    Refresh();
}

void InputField::ActivateInputField() {
    if (focused_ || !isActiveAndEnabled()) return;
    focused_ = true;
    focusTime_ = Time::time();
    Refresh();
}

void InputField::DeactivateInputField() {
    if (!focused_) return;
    // Cleared before the event is raised, so a handler that calls back in here returns at once and
    // one edit raises onEndEdit once.
    focused_ = false;
    Refresh();
    onEndEdit.Invoke();
}

void InputField::OnPointerClick(const PointerEventData&) { ActivateInputField(); }

void InputField::OnDisable() { DeactivateInputField(); }

void InputField::Update() {
    if (!focused_) return;
    // A press anywhere else ends the edit, as the soft keyboard closing would.
    if (Input::touchCount() > 0 && Input::GetTouch(0).phase == TouchPhase::Began) {
        auto* rt = gameObject().GetComponent<RectTransform>();
        if (!rt || !rt->ContainsScreenPoint(Input::GetTouch(0).position)) {
            DeactivateInputField();
            return;
        }
    }
    // Typing is applied before the keys below: Backspace acts on text that includes this frame's
    // characters, and Return or Escape ends the edit with them kept.
    std::string typed = Printable(Input::inputString());
    bool changed = false;
    if (!typed.empty()) {
        SetText(text_ + typed);
        changed = true;
    }
    if (Input::GetKeyDown("backspace") && !text_.empty()) {
        text_ = WithoutLastCharacter(text_);
        changed = true;
    }
    if (changed) focusTime_ = Time::time();  // the caret shows while typing
    if (Input::GetKeyDown("return") || Input::GetKeyDown("escape")) {
        DeactivateInputField();
        return;
    }
    // Needed even when nothing was typed, since the caret blinks by being refreshed every frame.
    Refresh();
}

void InputField::Refresh() {
    Text* label = textComponent.get();
    if (label) label->text = text_;
    if (Text* p = placeholder.get()) p->gameObject().SetActive(text_.empty() && !focused_);
    Graphic* bar = caret.get();
    if (!bar) return;
    // One blink cycle lasts 1.06 s: 0.6 s after focusTime_ the caret is off, and at 1.2 s the
    // remainder is 0.14, so it is on again.
    const bool on = focused_ && std::fmod(Time::time() - focusTime_, 2 * kCaretBlink) < kCaretBlink;
    if (bar->enabled() != on) bar->SetEnabled(on);
    if (!on || !label) return;
    auto* barRect = bar->rectTransform();
    auto* labelRect = label->rectTransform();
    if (!barRect || !labelRect) return;
    // The caret stands just after the last character, whatever the label's alignment.
    const float area = labelRect->rect().width;
    // Capped at the label's width, so the caret stays by the label when the text is wider.
    const float w = label->text.empty() ? 0 : std::min(area, label->PreferredSize().x);
    float x = 0;
    // x is measured from the label's middle. With a width of 200 and text 50 wide, it is -50 for
    // left, 100 for right and 25 for centred text.
    switch (label->style.alignment) {
        case TextAnchor::UpperLeft: case TextAnchor::MiddleLeft: case TextAnchor::LowerLeft: x = -area / 2 + w; break;
        case TextAnchor::UpperRight: case TextAnchor::MiddleRight: case TextAnchor::LowerRight: x = area / 2; break;
        default: x = w / 2; break;
    }
    barRect->SetAnchoredPosition({x + barRect->sizeDelta.x, 0});
}

void InputField::Describe(Dump& out) const {
    Component::Describe(out);
    out.Set("text", text_);
    out.Set("focused", focused_);
}

}  // namespace spider
