/*
 * Checks how per-service settings are read from services.json in the data folder, and what a
 * caller gets when the file or a value is unusable. Each test writes a file, has it read again,
 * fetches a section by name and asks it for typed values with a fallback. The fixture collects
 * logged errors and warnings, so tests can also check how often a problem is reported. The file is
 * read once and kept, so a change on disk shows up only after Reload or a change of data folder.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "platform/files.h"
#include "platform/log.h"
#include "platform/service_settings.h"
#include "support/engine_fixture.h"

namespace spider {
namespace {

class ServiceSettingsTest : public testing::EngineTest {
protected:
    void SetUp() override {
        EngineTest::SetUp();
        // Lines are kept in two lists by severity, so a test can demand an exact count of one
        // kind. Other log types are ignored. Each line is copied into a string because a
        // string_view does not own its text.
        Debug::SetListener([this](LogType type, std::string_view line) {
            if (type == LogType::Error) errors_.emplace_back(line);
            if (type == LogType::Warning) warnings_.emplace_back(line);
        });
    }
    void WriteSettings(const std::string& text) {
        // The stream is a temporary, so the file is flushed and closed at the end of this
        // statement, before Reload runs. Binary mode keeps bytes and line ends exactly as given.
        std::ofstream(DataDir() / "services.json", std::ios::binary) << text;
        ServiceSettings::Reload();
    }

    std::vector<std::string> errors_;
    std::vector<std::string> warnings_;
};

TEST_F(ServiceSettingsTest, MissingFileGivesDefaultsQuietly) {
    ServiceSettings::Reload();
    const ServiceSection s = ServiceSettings::Section("analytics");
    EXPECT_FALSE(s.Has("ready_after"));
    // Each typed getter returns the fallback passed with the call, so the defaults live with the
    // caller and not in the settings.
    EXPECT_DOUBLE_EQ(s.Number("ready_after", 0.5), 0.5);
    EXPECT_TRUE(s.Bool("fail", true));
    EXPECT_EQ(s.Integer("retries", 6), 6);
    EXPECT_EQ(s.Text("status", "ok"), "ok");
    EXPECT_TRUE(errors_.empty());
    EXPECT_TRUE(warnings_.empty());
}

TEST_F(ServiceSettingsTest, ReadsEachServicesOwnSection) {
    WriteSettings(R"({
        // comments are allowed
        "analytics": { "ready_after": 2, "fail": true, "status": "UnavailableMissing" },
        "ads": { "attempts": 3, "fill": 0.25 }
    })");
    const ServiceSection analytics = ServiceSettings::Section("analytics");
    EXPECT_DOUBLE_EQ(analytics.Number("ready_after", 0.5), 2.0);
    EXPECT_TRUE(analytics.Bool("fail", false));
    EXPECT_EQ(analytics.Text("status"), "UnavailableMissing");
    EXPECT_FALSE(analytics.Has("attempts"));
    const ServiceSection ads = ServiceSettings::Section("ads");
    EXPECT_EQ(ads.Integer("attempts", 6), 3);
    EXPECT_DOUBLE_EQ(ads.Number("fill", 1.0), 0.25);
    // A section absent from a good file acts as an empty one and logs no error.
    EXPECT_FALSE(ServiceSettings::Section("purchases").Bool("fail", false));
    EXPECT_TRUE(errors_.empty());
}

// A damaged file never stops the app: one error line, then every service on its defaults.
TEST_F(ServiceSettingsTest, DamagedFileIsReportedOnceAndReadAsDefaults) {
    const std::vector<std::string> damaged = {
        R"({ "analytics": { "ready_after": 2, )",  // cut off
        R"([ "analytics" ])",                       // not an object of services
        "\xff\xfe garbage",
    };
    for (const std::string& text : damaged) {
        SCOPED_TRACE(text);
        // The list grows for the whole test, so it is emptied before each text. Otherwise the
        // count of one below would fail from the second text on.
        errors_.clear();
        WriteSettings(text);
        // Three lookups against one expected error show that the failed read is remembered and not
        // tried again for each call.
        for (int i = 0; i < 3; ++i) {
            const ServiceSection s = ServiceSettings::Section("analytics");
            EXPECT_DOUBLE_EQ(s.Number("ready_after", 0.5), 0.5);
            EXPECT_FALSE(s.Bool("fail", false));
        }
        ASSERT_EQ(errors_.size(), 1u);
        EXPECT_NE(errors_[0].find("services.json"), std::string::npos) << errors_[0];
    }
}

TEST_F(ServiceSettingsTest, WrongTypesFallBackWithAWarning) {
    // A string where a number is asked for, a number where a bool is, and 2.5 where an integer is:
    // each gives its fallback and one warning, three in all. 2.5 is neither rounded nor cut to 2.
    WriteSettings(R"({ "analytics": { "ready_after": "soon", "fail": 1, "retries": 2.5 }, "ads": 7 })");
    const ServiceSection s = ServiceSettings::Section("analytics");
    EXPECT_DOUBLE_EQ(s.Number("ready_after", 0.5), 0.5);
    EXPECT_FALSE(s.Bool("fail", false));
    EXPECT_EQ(s.Integer("retries", 6), 6);
    EXPECT_EQ(warnings_.size(), 3u);
    EXPECT_EQ(ServiceSettings::Section("ads").Integer("attempts", 6), 6);
    EXPECT_EQ(errors_.size(), 1u);  // "ads" is not an object
}

TEST_F(ServiceSettingsTest, ReloadAndANewDataFolderReadTheFileAgain) {
    WriteSettings(R"({ "analytics": { "ready_after": 1 } })");
    // Written without a Reload, so the value 1 read before must still be returned by the next
    // lookup.
    std::ofstream(DataDir() / "services.json") << R"({ "analytics": { "ready_after": 3 } })";
    EXPECT_DOUBLE_EQ(ServiceSettings::Section("analytics").Number("ready_after", 0.5), 1.0);  // read once
    ServiceSettings::Reload();
    EXPECT_DOUBLE_EQ(ServiceSettings::Section("analytics").Number("ready_after", 0.5), 3.0);

    const std::string other = (DataDir() / "other").string();
    Files::EnsureFolder(other);
    std::ofstream(other + "/services.json") << R"({ "analytics": { "ready_after": 4 } })";
    const std::string before = Files::DataFolder();
    // Changing the folder is enough by itself to have the file read again: 4 comes from the other
    // folder, then 3 once the first is restored.
    Files::SetDataFolder(other);
    EXPECT_DOUBLE_EQ(ServiceSettings::Section("analytics").Number("ready_after", 0.5), 4.0);
    Files::SetDataFolder(before);
    EXPECT_DOUBLE_EQ(ServiceSettings::Section("analytics").Number("ready_after", 0.5), 3.0);
}

// The test script's `service SECTION KEY VALUE`: a change wins over the file for that key
// only, takes JSON values or bare words, and lasts until the file is read again.
TEST_F(ServiceSettingsTest, ChangesWhileRunningWinOverTheFileUntilItIsReadAgain) {
    WriteSettings(R"({ "ads": { "start": "ok", "load_seconds": 2 } })");
    struct Case {
        const char* key;
        const char* value;
    };
    // A bare word becomes text, 3.5 a number and true a bool, while a quoted JSON string loses its
    // quotes.
    const Case cases[] = {{"start", "never"}, {"show_seconds", "3.5"}, {"fail", "true"}, {"label", "\"two words\""}};
    std::string error;
    for (const auto& c : cases) EXPECT_TRUE(ServiceSettings::Set("ads", c.key, c.value, error)) << c.key << error;
    const ServiceSection s = ServiceSettings::Section("ads");
    EXPECT_EQ(s.Text("start", "ok"), "never");
    EXPECT_DOUBLE_EQ(s.Number("load_seconds", 0.5), 2.0);  // unchanged keys still come from the file
    EXPECT_DOUBLE_EQ(s.Number("show_seconds", 2), 3.5);
    EXPECT_TRUE(s.Bool("fail", false));
    EXPECT_EQ(s.Text("label"), "two words");
    EXPECT_FALSE(ServiceSettings::Section("analytics").Has("start"));  // other sections untouched

    // Arrays, objects and an empty section name are refused, and a refused change leaves the
    // earlier value "never" in place.
    for (const char* bad : {"[1]", "{\"a\": 1}"}) EXPECT_FALSE(ServiceSettings::Set("ads", "start", bad, error)) << bad;
    EXPECT_FALSE(ServiceSettings::Set("", "start", "ok", error));
    EXPECT_EQ(ServiceSettings::Section("ads").Text("start", "ok"), "never");

    ServiceSettings::Reload();
    // "ok" is the file's value. "never" would mean the change outlived the reload, and "x" that
    // the file was not read.
    EXPECT_EQ(ServiceSettings::Section("ads").Text("start", "x"), "ok");
}

}  // namespace
}  // namespace spider
