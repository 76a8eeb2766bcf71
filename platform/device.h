#pragma once
// What the app knows of the device: language, screen, safe area, build info.
#include <cstdint>
#include <string>

namespace spider {

// The part of the screen clear of notches and rounded corners, in pixels from the bottom left.
struct SafeRect {
    float x = 0, y = 0, width = 0, height = 0;
};

// Which way a landscape phone is turned: the top of the picture at the left or the right of
// the device's natural (portrait) top.
enum class ScreenOrientation { LandscapeLeft, LandscapeRight };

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
    static SafeRect GetSafeArea();
    static ScreenOrientation Orientation();
    // Sets the screen, as at start or when the phone turns. A safe area reaching outside the
    // screen is cut to it, and one of no size is the whole screen, each with a log line.
    static void SetScreen(int width, int height, SafeRect safeArea,
                          ScreenOrientation orientation = ScreenOrientation::LandscapeLeft);
    // Counts the screen's changes, so a layout can tell that it must fit again.
    static uint64_t ScreenGeneration();
    // The safe area as SetScreen would keep it for that screen.
    static SafeRect ClampSafeArea(int width, int height, SafeRect safeArea);

    // The build's version, as the project stamps it ("1.2.0").
    static const std::string& Version();

    // The start-up settings the root asks for; kept so a test can read them.
    static void SetNeverSleep(bool on);
    static void SetTargetFrameRate(int fps);
    static void SetLandscapeOnly();
    static bool NeverSleep();
    static int TargetFrameRate();
};

}  // namespace spider
