#pragma once
// The text service: one text table per language ("Localization/<culture>"), looked up by key
// in one of four casings under the culture's casing rules.
//
// On first use it picks the language: the one chosen in the record, or, until the player has
// chosen, the device's (English for any language without a table), whose index it writes back.
#include <cstdint>
#include <string>
#include <string_view>

#include "platform/event.h"

namespace spider {

struct PlayerSaveData;

enum class TextType : int32_t { NORMAL = 0, UPPER = 1, LOWER = 2, TITLE = 3 };

class LocalizationManager {
public:
    static constexpr std::string_view CultureInfoFault = "Culture info fault";
    static constexpr std::string_view MissingTextKey = "missingTextString";

    // Raised after every language load, on the main loop, inside LoadLocalizedText.
    static Event& OnLanguageChange();

    // Switches to the culture `lang`: reads its table and builds its casing rules, then takes
    // both at once and raises OnLanguageChange. When either fails, an error line is logged,
    // the previous language stays fully in place, nothing is raised and the result is false
    // (a culture that cannot be built logs "Culture info fault").
    static bool LoadLocalizedText(const std::string& lang);

    // The text of `key` in the current table, else its "missingTextString" text. Without a
    // table, or with a table lacking that entry, the English table answers, and then the key
    // itself; that state is logged once.
    static std::string GetLocalizedText(std::string_view key, TextType textType = TextType::NORMAL);

    // 1 to 7 name their culture; every other index gives "en-US".
    static std::string GetLanguageStringByIndex(int32_t index);

    // The culture whose table is loaded; empty when none could be loaded.
    static std::string CurrentLanguage();

    // Tests: read and write this record instead of the root's.
    static void SetRecordForTesting(PlayerSaveData* record);
    // Tests: forget tables, language and listeners, so the next use sets up again.
    static void ResetForTesting();

private:
    static void EnsureSetUp();
    static PlayerSaveData* Record();
};

}  // namespace spider
