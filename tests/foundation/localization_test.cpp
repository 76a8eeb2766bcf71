/*
 * Checks how the text service picks a language, loads its table, cases its texts and falls back
 * when something is missing, then checks the shipped tables themselves. The service is global
 * state, so the fixture points it at a record of its own and resets it around each test. Many
 * tests set the device language and record first and let the first query load the table; changing
 * those inputs later needs a reset or an explicit load. Tests of broken data swap the resource
 * folder for a temporary one, and captured log lines show which failure was reported.
 */
#include "foundation/LocalizationManager.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <unistd.h>
#include <vector>

#include "foundation/PlayerSaveData.h"
#include "platform/device.h"
#include "platform/json.h"
#include "platform/log.h"
#include "platform/resources.h"

namespace spider {
namespace {

// The order matches the language indexes 0 to 7 in the mapping test below.
const std::vector<std::string> kCultures = {"en-US", "es-ES", "tr-TR", "fr-FR", "de-DE", "pt-PT", "id-ID", "ru-RU"};

// The service on a record of the test's own, with the device language and resource folder
// put back afterwards and every log line kept.
class LocalizationTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The old device language and resource root are read before a test can change them,
        // because both are process-wide and later tests depend on them.
        deviceLanguage_ = Device::Language();
        resourceRoot_ = Resources::Root();
        LocalizationManager::ResetForTesting();
        LocalizationManager::SetRecordForTesting(&record_);
        Debug::SetListener([this](LogType type, std::string_view line) { log_.emplace_back(type, line); });
    }
    void TearDown() override {
        // The listener captures this fixture, so it goes first; a line logged after the fixture is
        // destroyed would write into a dead vector. The record pointer is cleared for the same
        // reason, since it points at a member.
        Debug::SetListener(nullptr);
        LocalizationManager::ResetForTesting();
        LocalizationManager::SetRecordForTesting(nullptr);
        Device::SetLanguage(deviceLanguage_);
        Resources::SetRoot(resourceRoot_);
        if (!tempRoot_.empty()) std::filesystem::remove_all(tempRoot_);
    }

    // A resource folder holding only the given tables (culture → file content).
    void UseTables(const std::map<std::string, std::string>& tables) {
        // The process id and test name keep test processes running side by side out of each
        // other's folders. A second call within one test gets the same path, which is why the
        // folder is wiped before it is filled.
        tempRoot_ = std::filesystem::temp_directory_path() /
                    ("spider-loc-" + std::to_string(::getpid()) + "-" +
                     ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::remove_all(tempRoot_);
        std::filesystem::create_directories(tempRoot_ / "Localization");
        // Each stream is a temporary that closes at the end of its statement, so the content is on
        // disk before the root is switched.
        for (const auto& [culture, content] : tables) std::ofstream(tempRoot_ / "Localization" / (culture + ".json")) << content;
        Resources::SetRoot(tempRoot_.string());
    }

    // With the default argument every error line counts, because an empty string is found in any
    // line. The log runs from set-up to the end of the test; resetting the service does not clear
    // it.
    int ErrorLines(std::string_view containing = {}) const {
        int n = 0;
        for (const auto& [type, line] : log_)
            if (type == LogType::Error && line.find(containing) != std::string::npos) ++n;
        return n;
    }

    PlayerSaveData record_;
    std::vector<std::pair<LogType, std::string>> log_;

private:
    std::string deviceLanguage_;
    std::string resourceRoot_;
    std::filesystem::path tempRoot_;
};

TEST_F(LocalizationTest, MapsIndexesToCultures) {
    // Indexes outside 0 to 7, on either side, map to English.
    const std::map<int32_t, std::string> cases = {{0, "en-US"}, {1, "es-ES"}, {2, "tr-TR"}, {3, "fr-FR"},
                                                  {4, "de-DE"}, {5, "pt-PT"}, {6, "id-ID"}, {7, "ru-RU"},
                                                  {8, "en-US"}, {-1, "en-US"}, {1000, "en-US"}};
    for (const auto& [index, culture] : cases) EXPECT_EQ(LocalizationManager::GetLanguageStringByIndex(index), culture) << index;
}

TEST_F(LocalizationTest, TurkishDeviceLoadsTurkishAndWritesItsIndexOnly) {
    Device::SetLanguage("tr-TR");
    record_.IsLanguageDecided = false;
    record_.LanguageIndex = 0;
    // This first query triggers the load, and the load writes the index, so it has to come before
    // the checks on the record.
    EXPECT_EQ(LocalizationManager::GetLocalizedText("Hint"), "İpucu");
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "tr-TR");
    EXPECT_EQ(record_.LanguageIndex, 2);
    EXPECT_FALSE(record_.IsLanguageDecided);
}

TEST_F(LocalizationTest, DeviceLanguageDecidesUntilThePlayerChooses) {
    struct Case {
        const char* device;
        int32_t indexBefore;
        const char* culture;
        int32_t indexAfter;
    };
    // A supported language is matched by its language part, whatever the region: es-MX loads es-ES
    // and turns index 0 into 1. Devices that end up with English leave the stored index alone:
    // ja-JP keeps 5, and en-GB keeps 3 although English itself is 0. The code in-ID is the older
    // form of id-ID.
    for (const Case& c : {Case{"ja-JP", 5, "en-US", 5}, Case{"en-GB", 3, "en-US", 3}, Case{"es-MX", 0, "es-ES", 1},
                          Case{"fr-CA", 0, "fr-FR", 3}, Case{"de-AT", 0, "de-DE", 4}, Case{"pt-BR", 0, "pt-PT", 5},
                          Case{"id-ID", 0, "id-ID", 6}, Case{"in-ID", 0, "id-ID", 6}, Case{"ru", 0, "ru-RU", 7},
                          Case{"", 4, "en-US", 4}}) {
        // Without the reset, the language loaded for the previous case would answer for this one.
        LocalizationManager::ResetForTesting();
        Device::SetLanguage(c.device);
        record_.IsLanguageDecided = false;
        record_.LanguageIndex = c.indexBefore;
        EXPECT_EQ(LocalizationManager::CurrentLanguage(), c.culture) << c.device;
        EXPECT_EQ(record_.LanguageIndex, c.indexAfter) << c.device;
        EXPECT_FALSE(record_.IsLanguageDecided) << c.device;
    }
}

TEST_F(LocalizationTest, ChosenLanguageWinsOverTheDevice) {
    struct Case {
        int32_t index;
        const char* culture;
    };
    // The Turkish device must lose in each case. Indexes -1 and 42 name no culture, so English is
    // shown, yet the record keeps the bad number.
    for (const Case& c : {Case{3, "fr-FR"}, Case{7, "ru-RU"}, Case{0, "en-US"}, Case{-1, "en-US"}, Case{42, "en-US"}}) {
        LocalizationManager::ResetForTesting();
        Device::SetLanguage("tr-TR");
        record_.IsLanguageDecided = true;
        record_.LanguageIndex = c.index;
        EXPECT_EQ(LocalizationManager::CurrentLanguage(), c.culture) << c.index;
        EXPECT_EQ(record_.LanguageIndex, c.index) << "a chosen index is never rewritten";
    }
}

TEST_F(LocalizationTest, CasesTextByTheCurrentCulture) {
    // Turkish has two separate letters: dotted i pairs with İ, as in İPUCU, and dotless ı pairs
    // with I, as in ÇIK. Lower-casing İpucu must likewise give a plain i.
    Device::SetLanguage("tr-TR");
    EXPECT_EQ(LocalizationManager::GetLocalizedText("Hint", TextType::UPPER), "İPUCU");
    EXPECT_EQ(LocalizationManager::GetLocalizedText("Quit", TextType::UPPER), "ÇIK");
    EXPECT_EQ(LocalizationManager::GetLocalizedText("Hint", TextType::LOWER), "ipucu");
    EXPECT_EQ(LocalizationManager::GetLocalizedText("Settings", TextType::LOWER), "ayarlar");
    EXPECT_EQ(LocalizationManager::GetLocalizedText("Deal", TextType::TITLE), "Dağıt");
    ASSERT_TRUE(LocalizationManager::LoadLocalizedText("en-US"));
    EXPECT_EQ(LocalizationManager::GetLocalizedText("NewGame", TextType::UPPER), "NEW GAME");
    EXPECT_EQ(LocalizationManager::GetLocalizedText("Undo", TextType::NORMAL), "Undo");
    EXPECT_EQ(LocalizationManager::GetLocalizedText("NoUndoFeedback", TextType::TITLE), "Nothing To Undo");
    // A value outside the enum leaves the text as the table has it.
    EXPECT_EQ(LocalizationManager::GetLocalizedText("Undo", static_cast<TextType>(9)), "Undo");
}

TEST_F(LocalizationTest, MissingKeyGivesTheMissingTextEntry) {
    Device::SetLanguage("de-DE");
    EXPECT_EQ(LocalizationManager::GetLocalizedText("NoSuchKey"), "Text fehlt");
    // An empty key is treated like any unknown key, and neither lookup may log an error.
    EXPECT_EQ(LocalizationManager::GetLocalizedText(""), "Text fehlt");
    EXPECT_EQ(ErrorLines(), 0);
}

TEST_F(LocalizationTest, SwitchRaisesOnLanguageChangeWithTheNewTextInPlace) {
    Device::SetLanguage("en-US");
    int raised = 0;
    std::string seen;
    LocalizationManager::OnLanguageChange().AddListener([&] {
        ++raised;
        // Reading a text inside the callback proves the order: the new table and its casing must
        // be in place before the event is raised. If the event came first, listeners would redraw
        // with the old language.
        seen = LocalizationManager::GetLocalizedText("Play", TextType::UPPER);
    });
    ASSERT_TRUE(LocalizationManager::LoadLocalizedText("ru-RU"));
    EXPECT_EQ(raised, 1);
    EXPECT_EQ(seen, "ИГРАТЬ");
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "ru-RU");
}

TEST_F(LocalizationTest, FailedCultureKeepsTheOldLanguageWhole) {
    // The xx-XX table is valid JSON with good entries, so only the culture lookup can fail. The
    // switch must then change nothing: name, texts and casing stay English and no listener is
    // called.
    UseTables({{"en-US", R"({"items": {"missingTextString": "?", "Play": "Play"}})"},
               {"xx-XX", R"({"items": {"missingTextString": "!", "Play": "Xplay"}})"}});
    Device::SetLanguage("en-US");
    int raised = 0;
    LocalizationManager::OnLanguageChange().AddListener([&] { ++raised; });

    EXPECT_FALSE(LocalizationManager::LoadLocalizedText("xx-XX"));
    EXPECT_EQ(raised, 0);
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "en-US");
    EXPECT_EQ(LocalizationManager::GetLocalizedText("Play"), "Play");
    EXPECT_EQ(LocalizationManager::GetLocalizedText("Play", TextType::UPPER), "PLAY");
    EXPECT_EQ(ErrorLines("Culture info fault"), 1);
}

TEST_F(LocalizationTest, BrokenTableKeepsTheOldLanguage) {
    // Three kinds of failure: de-DE holds a number where a text belongs, fr-FR is cut off in the
    // middle, and es-ES has no file at all. After each one the English table must still answer.
    UseTables({{"en-US", R"({"items": {"missingTextString": "?", "Play": "Play"}})"},
               {"de-DE", R"({"items": {"Play": 5}})"},
               {"fr-FR", R"({"items": )"}});
    Device::SetLanguage("en-US");
    for (const char* lang : {"de-DE", "fr-FR", "es-ES"}) {
        EXPECT_FALSE(LocalizationManager::LoadLocalizedText(lang)) << lang;
        EXPECT_EQ(LocalizationManager::CurrentLanguage(), "en-US") << lang;
        EXPECT_EQ(LocalizationManager::GetLocalizedText("Play"), "Play") << lang;
    }
    EXPECT_GE(ErrorLines("not a string"), 1);
    EXPECT_GE(ErrorLines("Localization/es-ES"), 1);
}

TEST_F(LocalizationTest, BrokenFirstTableFallsBackToEnglish) {
    UseTables({{"en-US", R"({"items": {"missingTextString": "?", "Play": "Play"}})"}, {"tr-TR", "not json"}});
    Device::SetLanguage("tr-TR");
    record_.LanguageIndex = 0;
    EXPECT_EQ(LocalizationManager::GetLocalizedText("Play"), "Play");
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "en-US");
    // A Turkish load that worked would have written 2 here.
    EXPECT_EQ(record_.LanguageIndex, 0) << "the index follows only a language that loaded";
    EXPECT_GE(ErrorLines("Localization/tr-TR"), 1);
}

TEST_F(LocalizationTest, NoTableAtAllAnswersWithTheKeyAndLogsOnce) {
    UseTables({});
    Device::SetLanguage("de-DE");
    EXPECT_EQ(LocalizationManager::GetLocalizedText("Play"), "Play");
    // The key itself is cased like a text, so Hint comes back as HINT. Three queries run in this
    // test, but the missing tables may be reported only once.
    EXPECT_EQ(LocalizationManager::GetLocalizedText("Hint", TextType::UPPER), "HINT");
    EXPECT_EQ(LocalizationManager::CurrentLanguage(), "");
    EXPECT_EQ(ErrorLines("No text table loaded"), 1);
}

TEST_F(LocalizationTest, TableWithoutMissingTextUsesEnglishThenTheKey) {
    UseTables({{"en-US", R"({"items": {"missingTextString": "Missing text", "Play": "Play", "Hint": "Hint"}})"},
               {"es-ES", R"({"items": {"Play": "Jugar"}})"}});
    // Lookups go down a chain. Play is in the Spanish table, Hint comes from the English one, and
    // Nope is in neither, so the English missing-text entry answers. The gap in the Spanish table
    // is logged once, not per lookup.
    Device::SetLanguage("es-ES");
    EXPECT_EQ(LocalizationManager::GetLocalizedText("Play"), "Jugar");
    EXPECT_EQ(LocalizationManager::GetLocalizedText("Hint"), "Hint");
    EXPECT_EQ(LocalizationManager::GetLocalizedText("Nope"), "Missing text");
    EXPECT_EQ(ErrorLines("lacks"), 1);

    // The second call removes the Spanish file too. The reset makes the service forget the tables
    // it holds; with no missing-text entry even in English, the key is the last resort.
    UseTables({{"en-US", R"({"items": {"Play": "Play"}})"}});
    LocalizationManager::ResetForTesting();
    Device::SetLanguage("en-US");
    EXPECT_EQ(LocalizationManager::GetLocalizedText("Nope"), "Nope");
}

// The shipped tables: one per culture, each with every English key, no empty text and the
// same placeholders and sprite tags as the English text.
std::map<std::string, std::string, std::less<>> ReadTable(const std::string& culture) {
    // EXPECT is used because ASSERT cannot return from a function with a result. The fallback
    // values let reading continue after a failure, so a broken file gives recorded failures and
    // whatever entries were read, not a crash.
    const auto text = Resources::LoadText("Localization/" + culture);
    EXPECT_TRUE(text.has_value()) << culture;
    auto parsed = ParseJson(text.value_or(""));
    EXPECT_TRUE(parsed.value.has_value()) << culture << ": " << parsed.error;
    auto read = ReadStringMap(parsed.value.value_or(JsonValue()), "items");
    EXPECT_TRUE(read.Ok()) << culture << ": " << read.error;
    return read.items;
}

std::multiset<std::string> Placeholders(const std::string& text) {
    // Matches numbered placeholders with or without a format, and anything in angle brackets:
    // "{0:N0} <b>" yields "{0:N0}" and "<b>". A multiset ignores order, since a translation may
    // move them, but still counts repeats. The pattern is static so that it is compiled once.
    static const std::regex token(R"(\{\d+(:[^}]*)?\}|<[^>]*>)");
    std::multiset<std::string> out;
    for (auto it = std::sregex_iterator(text.begin(), text.end(), token); it != std::sregex_iterator(); ++it)
        out.insert(it->str());
    return out;
}

TEST(LocalizationTablesTest, EveryTableHasEveryKeyWithMatchingPlaceholders) {
    const auto english = ReadTable("en-US");
    for (const char* key : {"missingTextString", "NoHintFeedback", "NoUndoFeedback", "EmptyColumnFeedback",
                            "AllCardsOpenFeedback", "OpenColumnFeedback", "SwapFeedback", "Hint", "Notif_Title_Short",
                            "Notif_Title_Long", "Notif_Info", "PrivacyPolicyBody"})
        EXPECT_TRUE(english.contains(key)) << key;
    // Guards the pattern itself: if it matched nothing, the comparisons below would pass with two
    // empty sets.
    EXPECT_EQ(Placeholders(english.at("TaskWinGames")), std::multiset<std::string>{"{0}"});

    for (const auto& culture : kCultures) {
        const auto table = ReadTable(culture);
        for (const auto& [key, text] : english) {
            auto it = table.find(key);
            if (it == table.end()) {
                // Recorded without leaving the loop, so one run lists every missing key; the
                // checks below would dereference the end iterator.
                ADD_FAILURE() << culture << " lacks " << key;
                continue;
            }
            EXPECT_FALSE(it->second.empty()) << culture << " " << key;
            EXPECT_EQ(Placeholders(it->second), Placeholders(text)) << culture << " " << key;
        }
        // The reverse direction: a key that only a translation has, such as a misspelt one, would
        // go unnoticed above.
        for (const auto& [key, text] : table) EXPECT_TRUE(english.contains(key)) << culture << " has extra " << key;
    }
}

TEST(LocalizationTablesTest, LabelKeysSurviveTheObjectNameRule) {
    // A label may carry its key as the middle part of "Name_Key_U", so such keys hold no "_".
    for (const auto& [key, text] : ReadTable("en-US")) {
        // The rule splits at "_": a key New_Game would make Name_New_Game_U, four parts where
        // three are expected. The notification keys and the missing-text entry are exempt from
        // this check.
        if (key.starts_with("Notif_") || key == "missingTextString") continue;
        EXPECT_EQ(key.find('_'), std::string::npos) << key;
    }
}

}  // namespace
}  // namespace spider
