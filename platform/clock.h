#pragma once
// Wall clock with .NET-style ticks (100 ns units since 0001-01-01), local time.
#include <cstdint>
#include <string>

namespace spider {

enum class DateTimeKind : uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

struct DateTime {
    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerHour = 3600 * TicksPerSecond;
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;

    // The 64-bit form of the binary stream: ticks in the low 62 bits, kind in the top two.
    // Ticks outside 0001-01-01 .. 9999-12-31 are written as the nearest end: no reader of the
    // stream takes a date outside that range.
    uint64_t ToBinary() const {
        const int64_t written = ticks < 0 ? 0 : ticks > MaxTicks ? MaxTicks : ticks;
        return static_cast<uint64_t>(written) | (static_cast<uint64_t>(kind) << 62);
    }
    // Kind 3 is a local time in the repeated hour of a clock change: it reads as local.
    static DateTime FromBinary(uint64_t v) {
        uint64_t kind = v >> 62;
        return DateTime{static_cast<int64_t>(v & 0x3FFF'FFFF'FFFF'FFFFull),
                        kind == 3 ? DateTimeKind::Local : static_cast<DateTimeKind>(kind)};
    }

    static DateTime FromCivil(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
                              DateTimeKind kind = DateTimeKind::Local);
    void ToCivil(int& year, int& month, int& day, int& hour, int& minute, int& second) const;
    // Saturates at the ends of the 64-bit tick count (Clock::Now brings a reading into range).
    DateTime AddSeconds(double s) const;
    double SecondsSince(const DateTime& earlier) const {
        return static_cast<double>(ticks - earlier.ticks) / TicksPerSecond;
    }
    std::string ToIsoString() const;  // YYYY-MM-DDTHH:MM:SS
    bool operator==(const DateTime&) const = default;
};

// The device clock. In a headless run it starts at --clock (or the real local time)
// and advances with simulated time; `clock +H` in a script shifts it.
class Clock {
public:
    static DateTime Now();
    static DateTime RealLocalNow();
    // Parse "YYYY-MM-DDTHH:MM:SS"; false on malformed text.
    static bool ParseIso(const std::string& text, DateTime& out);

    // Driven by the engine loop.
    static void Start(DateTime at, bool followRealTime);
    static void Advance(double seconds);
    static void Shift(double seconds);
};

}  // namespace spider
