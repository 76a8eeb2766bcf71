/*
 * Compares the record's gold with the last amount shown on each update and formats text only when
 * they differ; the initial -1 makes even zero gold appear.
 */
#include "meta/GoldCounterText.h"

#include "foundation/StringHelper.h"
#include "foundation/UltimateScript.h"

namespace spider {

void GoldCounterText::Update() {
    auto* root = UltimateScript::Inst();
    auto* t = label.get();
    if (!root || !t || root->PlayerData().PlayerGold == shown_) return;
    shown_ = root->PlayerData().PlayerGold;
    t->text = StringHelper::FormatGold(shown_);
}

}  // namespace spider
