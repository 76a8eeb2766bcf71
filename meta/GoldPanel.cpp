/*
 * Keeps a gold label in one of two ways: rewritten from the record, or raised by one from its own
 * text. The second path reads the label back, so the text itself is the running count.
 */
#include "meta/GoldPanel.h"

#include <cctype>
#include <cstdint>
#include <limits>
#include <string>

#include "foundation/StringHelper.h"
#include "foundation/UltimateScript.h"
#include "platform/rich_text.h"

namespace spider {
namespace {

// The whole number a counter shows: grouped (12.345) or plain digits, maybe negative.
// Anything else in the text is passed over, so a landing coin always counts.
int64_t ShownAmount(const std::string& text) {
    int64_t v = 0;
    bool negative = false, seenDigit = false;
    for (char c : text) {
        // A minus sign counts only before the first digit.
        if (c == '-' && !seenDigit) negative = true;
        if (!std::isdigit(static_cast<unsigned char>(c))) continue;
        seenDigit = true;
        // Stops before the next digit could overflow, and returns one below the maximum so that
        // the caller can still add 1.
        if (v > (std::numeric_limits<int64_t>::max() - 9) / 10) return std::numeric_limits<int64_t>::max() - 1;
        v = v * 10 + (c - '0');
    }
    return negative ? -v : v;
}

}  // namespace

void GoldPanel::OnEnable() {
    UpdateGold();
    // An id of 0 means not joined, which keeps a repeated enable from adding a second listener.
    if (UltimateScript* root = UltimateScript::Inst(); root && followsRecord && goldChanged_ == 0)
        goldChanged_ = root->UserGoldChanged.AddListener([self = Ref<GoldPanel>(this)] {
            if (GoldPanel* p = self.get()) p->UpdateGold();
        });
}

void GoldPanel::OnDisable() {
    if (UltimateScript* root = UltimateScript::Inst(); root && goldChanged_ != 0)
        root->UserGoldChanged.RemoveListener(goldChanged_);
    goldChanged_ = 0;
}

void GoldPanel::UpdateGold() {
    UltimateScript* root = UltimateScript::Inst();
    if (GoldText && root) GoldText->text = StringHelper::FormatGold(root->PlayerData().PlayerGold);
}

void GoldPanel::UpdateGoldAmountTextByOne() {
    // A label of 1.250 is read as 1250 and becomes 1251.
    if (GoldText) GoldText->text = std::to_string(ShownAmount(GoldText->text) + 1);
}

}  // namespace spider
