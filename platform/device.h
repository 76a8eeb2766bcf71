#pragma once
// What the app knows of the device: language, screen, safe area, build info.
#include <string>

namespace spider {

struct SafeArea {
    float x = 0, y = 0, width = 0, height = 0;
};

class Device {
public:
    // The device language as a culture name ("tr-TR", "ja-JP", ...), from --lang or the
    // environment (LC_ALL, LC_MESSAGES, LANG); "en-US" when nothing is set.
    static const std::string& Language();
    // Its neutral language in English ("Turkish", "Japanese", ...), "Unknown" for others.
    static std::string LanguageName();
    static void SetLanguage(std::string culture);

    static int ScreenWidth();
    static int ScreenHeight();
    static SafeArea GetSafeArea();
    static void SetScreen(int width, int height, SafeArea safeArea);

    static const std::string& Version();

    // The start-up settings the root asks for; kept so a test can read them.
    static void SetNeverSleep(bool on);
    static void SetTargetFrameRate(int fps);
    static void SetLandscapeOnly();
    static bool NeverSleep();
    static int TargetFrameRate();
};

}  // namespace spider
