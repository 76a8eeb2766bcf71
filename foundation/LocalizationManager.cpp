/*
 * Turns text keys into the player's language, with one shared state holding the current table, its
 * casing rules and the listeners. The first public call that needs a language sets it up from the
 * player record or the device, so the record should exist by then. Loading a language swaps table,
 * casing and name together and then tells the listeners. A lookup falls back from the current
 * table to the English one and at last to the key itself.
 */
#include "foundation/LocalizationManager.h"

#include <array>
#include <cctype>
#include <map>
#include <optional>
#include <utility>

#include "foundation/PlayerSaveData.h"
#include "foundation/SerializationHandler.h"
#include "foundation/UltimateScript.h"
#include "platform/culture.h"
#include "platform/device.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace spider {
namespace {

// A position here is the LanguageIndex kept in the player record, so reordering would change the
// language of existing players. Entry 0 must stay English, the default, and each entry must begin
// with its two-letter language code.
constexpr std::array<std::string_view, 8> kCultures = {"en-US", "es-ES", "tr-TR", "fr-FR",
                                                       "de-DE", "pt-PT", "id-ID", "ru-RU"};
constexpr std::string_view kEnglish = "en-US";

// One text table.
class LocalizationData {
public:
    static std::optional<LocalizationData> FromJson(const JsonValue& value, std::string& error) {
        auto read = ReadStringMap(value, "items");
        if (!read.Ok()) {
            error = std::move(read.error);
            return std::nullopt;
        }
        LocalizationData data;
        data.items = std::move(read.items);
        return data;
    }

    // The key's text, else the "missingTextString" text; nothing when the table has neither.
    const std::string* GetText(std::string_view key) const {
        if (auto it = items.find(key); it != items.end()) return &it->second;
        if (auto it = items.find(LocalizationManager::MissingTextKey); it != items.end()) return &it->second;
        return nullptr;
    }
    bool HasMissingText() const { return items.contains(LocalizationManager::MissingTextKey); }

private:
    // std::less<> lets find and contains take a string_view without building a std::string.
    std::map<std::string, std::string, std::less<>> items;
};

std::optional<LocalizationData> LoadDict(const std::string& lang) {
    const std::string path = "Localization/" + lang;
    const auto text = Resources::LoadText(path);
    if (!text) {
        Debug::LogError("Text table \"" + path + "\" is missing or unreadable");
        return std::nullopt;
    }
    auto data = SerializationHandler::DeserializeObject<LocalizationData>(*text);
    if (!data) Debug::LogError("Text table \"" + path + "\" could not be read");
    return data;
}

struct State {
    bool setUp = false;
    std::optional<LocalizationData> table;
    std::string language;
    Culture textInfo = Culture::Create(kEnglish).value_or(Culture::Invariant());
    // The English table answers when the current one cannot; read on first need.
    bool englishTried = false;
    std::optional<LocalizationData> english;
    bool fallbackLogged = false;
    PlayerSaveData* testRecord = nullptr;
    Event onLanguageChange;
};

// Built on first use, so it also works for callers that run during static initialisation.
State& S() {
    static State state;
    return state;
}

// Reuses the current table when that is English already. englishTried is set before the read, so a
// broken file is read and logged once, not at every lookup.
const LocalizationData* EnglishTable() {
    auto& s = S();
    if (s.table && s.language == kEnglish) return &*s.table;
    if (!s.englishTried) {
        s.englishTried = true;
        s.english = LoadDict(std::string(kEnglish));
    }
    return s.english ? &*s.english : nullptr;
}

// The language index of a device culture ("tr-TR" → 2); 0 for any language without a table.
int32_t IndexOfDeviceLanguage(const std::string& culture) {
    std::string lang;
    for (char ch : culture) {
        // Keeps only the language part: "pt_BR.UTF-8" becomes "pt", which matches "pt-PT" and
        // gives 5.
        if (ch == '-' || ch == '_' || ch == '.' || ch == '@') break;
        lang += static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
    if (lang == "in") lang = "id";  // the older code for Indonesian, still reported by some devices
    // Starts at 1 because English and an unknown language both end as 0.
    for (size_t i = 1; i < kCultures.size(); ++i)
        if (kCultures[i].substr(0, 2) == lang) return static_cast<int32_t>(i);
    return 0;
}

}  // namespace

PlayerSaveData* LocalizationManager::Record() {
    if (S().testRecord) return S().testRecord;
    auto* root = UltimateScript::Inst();
    return root ? &root->PlayerData() : nullptr;
}

// Runs once until ResetForTesting. LoadLocalizedText calls back into this method, so without the
// early flag the two would recurse without end. A failed setup is not tried again.
void LocalizationManager::EnsureSetUp() {
    auto& s = S();
    if (s.setUp) return;
    s.setUp = true;  // before loading: listeners may look texts up while it is raised

    PlayerSaveData* record = Record();
    if (!record) Debug::LogWarning("LocalizationManager: no player record yet; following the device language");
    std::string lang;
    if (record && record->IsLanguageDecided) {
        lang = GetLanguageStringByIndex(record->LanguageIndex);
        if (LoadLocalizedText(lang)) return;
    } else {
        // Until the player chooses, every start follows the device; only the settings panel
        // marks the language as decided.
        const std::string device = Device::Language();
        const int32_t index = IndexOfDeviceLanguage(device);
        // Index 0 stands for English and for no match alike, so the first two letters decide about
        // the warning: "en-GB" passes quietly, "ja-JP" is logged.
        const bool english = device.size() >= 2 && std::tolower(static_cast<unsigned char>(device[0])) == 'e' &&
                             std::tolower(static_cast<unsigned char>(device[1])) == 'n';
        if (index == 0 && !english)
            Debug::LogWarning("Device language \"" + device + "\" has no text table; using English");
        lang = GetLanguageStringByIndex(index);
        if (LoadLocalizedText(lang)) {
            // Stored only once the table has loaded; IsLanguageDecided stays false, so the next
            // start looks at the device again.
            if (index != 0 && record) record->LanguageIndex = index;
            return;
        }
    }
    // The chosen table is broken: show English rather than keys.
    if (lang != kEnglish) LoadLocalizedText(std::string(kEnglish));
}

// Setup comes first, so a listener added through the returned event is not called for the initial
// load.
Event& LocalizationManager::OnLanguageChange() {
    EnsureSetUp();
    return S().onLanguageChange;
}

bool LocalizationManager::LoadLocalizedText(const std::string& lang) {
    // Without this, a language loaded before any lookup would be replaced when the first lookup
    // ran the setup.
    EnsureSetUp();
    auto& s = S();
    // Build both first and take them together, so a failure leaves the old language whole.
    auto culture = Culture::Create(lang);
    if (!culture) {
        Debug::LogError(std::string(CultureInfoFault) + ": no casing rules for the culture \"" + lang + "\"");
        return false;
    }
    auto table = LoadDict(lang);
    if (!table) {
        Debug::LogError("Language \"" + lang + "\" not loaded; keeping \"" + s.language + "\"");
        return false;
    }
    if (!table->HasMissingText())
        Debug::LogWarning("Text table \"Localization/" + lang + "\" has no \"missingTextString\"");

    s.table = std::move(table);
    s.textInfo = std::move(*culture);
    s.language = lang;
    // Lets the new table log its own first gap.
    s.fallbackLogged = false;
    // Raised last, so listeners that fetch texts already get the new language. It is raised even
    // when the same language is loaded again.
    s.onLanguageChange.Invoke();
    return true;
}

std::string LocalizationManager::GetLocalizedText(std::string_view key, TextType textType) {
    EnsureSetUp();
    auto& s = S();
    const std::string* text = s.table ? s.table->GetText(key) : nullptr;
    std::string value;
    if (text) {
        value = *text;
    } else {
        // Only the first miss per loaded table is logged, since lookups may be frequent.
        if (!s.fallbackLogged) {
            s.fallbackLogged = true;
            Debug::LogError(s.table ? "Text table \"" + s.language + "\" lacks \"" + std::string(key) +
                                          "\" and \"missingTextString\"; using English, then the key"
                                    : std::string("No text table loaded; using English, then the key"));
        }
        const LocalizationData* english = EnglishTable();
        // The English table may answer with its own "missingTextString"; the bare key appears only
        // when it lacks that too or could not be read.
        const std::string* fallback = english ? english->GetText(key) : nullptr;
        value = fallback ? *fallback : std::string(key);
    }

    // Casing follows the current language, even for a text taken from the English table.
    switch (textType) {
        case TextType::UPPER: return s.textInfo.ToUpper(value);
        case TextType::LOWER: return s.textInfo.ToLower(value);
        case TextType::TITLE: return s.textInfo.ToTitleCase(value);
        default: return value;
    }
}

std::string LocalizationManager::GetLanguageStringByIndex(int32_t index) {
    // Only 1 to 7 reach the array; 0, negative and too large indexes from a record give English.
    if (index < 1 || index >= static_cast<int32_t>(kCultures.size())) return std::string(kEnglish);
    return std::string(kCultures[static_cast<size_t>(index)]);
}

// Empty when no table could be loaded, as the name is set only on success.
std::string LocalizationManager::CurrentLanguage() {
    EnsureSetUp();
    return S().language;
}

// Once setup has run, a new record affects the language only after ResetForTesting, which keeps
// the record.
void LocalizationManager::SetRecordForTesting(PlayerSaveData* record) { S().testRecord = record; }

// Drops the listeners too, so they must be added again; the next call that needs a language
// repeats the setup.
void LocalizationManager::ResetForTesting() {
    auto& s = S();
    PlayerSaveData* record = s.testRecord;
    s.onLanguageChange.RemoveAllListeners();
    s.setUp = false;
    s.table.reset();
    s.language.clear();
    s.textInfo = Culture::Create(kEnglish).value_or(Culture::Invariant());
    s.englishTried = false;
    s.english.reset();
    s.fallbackLogged = false;
    s.testRecord = record;
}

}  // namespace spider
