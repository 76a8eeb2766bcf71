// Texts, casing and the shared popups, through the real executable.
#include <gtest/gtest.h>

#include <map>

#include "foundation/SaveFile.h"
#include "platform/files.h"
#include "support/app_runner.h"

namespace spider {
namespace {

using testing::AppRunner;

// The returned pointer refers into `dump`, so it is valid only while that JSON value lives and
// stays unchanged. Names need not be unique: the first match in dump order wins, and null means no
// object has the name.
const nlohmann::json* FindObject(const nlohmann::json& dump, const std::string& name) {
    for (auto& o : dump["objects"])
        if (o["name"] == name) return &o;
    return nullptr;
}

// Takes the first component that carries a "text" entry. An object without one gives the same
// empty string as an object whose text is empty.
std::string TextOf(const nlohmann::json& obj) {
    for (auto& c : obj["components"])
        if (c.contains("text")) return c["text"];
    return "";
}

TEST(AppTexts, TurkishDeviceShowsTurkishTextsWithTurkishCasing) {
    AppRunner app;
    auto run = app.Run("wait 1.2\ndump " + app.Path("menu.json").string() + "\nquit\n", "--lang tr-TR");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto dump = app.ReadJson("menu.json");
    auto* play = FindObject(dump, "PlaySpider");
    ASSERT_NE(play, nullptr);
    // Stays false when the path is absent, so a missing caption fails like a wrong one. The dotted
    // İ in the expected text needs Turkish casing; a culture-blind upper case turns i into I.
    bool found = false;
    for (auto& o : dump["objects"])
        if (o["path"] == "MenuCanvas/PlaySpider/Caption") found = TextOf(o) == "SPİDER OYNA";
    EXPECT_TRUE(found);
    auto bytes = Files::ReadAll((app.DataDir() / "ss.dat").string());
    ASSERT_TRUE(bytes);
    auto record = DecodePlayerSaveData(*bytes).data;
    ASSERT_TRUE(record);
    // Index 2 stands for tr-TR. It was taken from the device, so the flag for a choice by the
    // player must still be off.
    EXPECT_EQ(record->LanguageIndex, 2);
    EXPECT_FALSE(record->IsLanguageDecided);
}

TEST(AppPopups, ConfirmPopupAnswersAndNoticeHidesItself) {
    AppRunner app;
    auto run = app.Run("wait 1.2\nkey d\nwait 0.5\ndump " + app.Path("open.json").string() +
                       "\nscreenshot " + app.Path("popup.png").string() +
                       "\ntap-object YesButton\nwait 0.5\ndump " + app.Path("closed.json").string() +
                       "\nkey j\nwait 0.5\ndump " + app.Path("notice.json").string() + "\nwait 3\ndump " +
                       app.Path("after.json").string() + "\nquit\n");
    ASSERT_EQ(run.exitCode, 0) << run.output;
    auto open = app.ReadJson("open.json");
    auto* popup = FindObject(open, "ConfirmPopup");
    ASSERT_NE(popup, nullptr);
    EXPECT_TRUE((*popup)["active"].get<bool>());
    // Keyed by full path because captions share a short name. Looking up a path that was not
    // dumped adds an empty string, so the title check below also fails if the title object is
    // missing.
    std::map<std::string, std::string> texts;
    for (auto& o : open["objects"]) texts[o["path"].get<std::string>()] = TextOf(o);
    EXPECT_EQ(texts["InformCanvas/ConfirmPopup/Window/Info"], "This is pop-up info.");
    EXPECT_FALSE(texts["InformCanvas/ConfirmPopup/Window/PopupTitle"].empty());
    EXPECT_EQ(texts["InformCanvas/ConfirmPopup/Window/YesButton/Caption"], "Yes");
    EXPECT_FALSE((*FindObject(app.ReadJson("closed.json"), "ConfirmPopup"))["active"].get<bool>());
    EXPECT_TRUE((*FindObject(app.ReadJson("notice.json"), "InfoNotification"))["active"].get<bool>());
    // This dump comes 3 seconds after the one that showed the notice, with no input sent in
    // between, so the notice must have closed by its own timer.
    EXPECT_FALSE((*FindObject(app.ReadJson("after.json"), "InfoNotification"))["active"].get<bool>());
    std::string sounds = app.ReadText(app.DataDir() / "logs" / "sound.jsonl");
    EXPECT_NE(sounds.find("Pop_In"), std::string::npos);
    EXPECT_NE(sounds.find("Pop_Out"), std::string::npos);
}

}  // namespace
}  // namespace spider
