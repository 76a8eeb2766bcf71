// Calendar arithmetic on .NET ticks; no engine state, so the save-file tools can link it alone.
#include "platform/clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace spider {
namespace {
// Days from 0001-01-01 to the given civil date (proleptic Gregorian).
int64_t DaysFromCivil(int y, int m, int d) {
    // Years run from March here, so the leap day comes last and one formula covers the month
    // lengths. For 0001-01-01, y becomes 0, doy is 306 and the result is 306 - 306 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const int64_t yoe = y - era * 400;
    const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306;  // shift the epoch from 0000-03-01 to 0001-01-01
}
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
    // Inverse of DaysFromCivil: undoes the epoch shift, then peels off the 400-year era, the year,
    // the month and the day.
    z += 306;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing by 365. On an era's last day this is (146096 - 100 +
    // 4 - 1) / 365 = 399; without the last term it would be 400.
    const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int64_t mp = (5 * doy + 2) / 153;
    d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    y = static_cast<int>(yoe + era * 400 + (m <= 2));
}
constexpr int64_t TicksPerDay = 86400 * DateTime::TicksPerSecond;
}  // namespace

// Fields are not range checked: a day past the month's end runs on into the next month, which
// ParseIso relies on.
DateTime DateTime::FromCivil(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    int64_t t = DaysFromCivil(year, month, day) * TicksPerDay +
                (static_cast<int64_t>(hour) * 3600 + minute * 60 + second) * TicksPerSecond;
    return {t, kind};
}

void DateTime::ToCivil(int& year, int& month, int& day, int& hour, int& minute, int& second) const {
    int64_t days = ticks / TicksPerDay;
    int64_t rest = (ticks % TicksPerDay) / TicksPerSecond;
    CivilFromDays(days, year, month, day);
    hour = static_cast<int>(rest / 3600);
    minute = static_cast<int>(rest / 60 % 60);
    second = static_cast<int>(rest % 60);
}

DateTime DateTime::AddSeconds(double s) const {
    const double sum = static_cast<double>(ticks) + s * TicksPerSecond;
    constexpr double kTop = 9.2e18;  // below INT64_MAX, far past any date
    // NaN would pass both limits below, and it has no integer conversion.
    if (std::isnan(sum)) return *this;
    if (sum >= kTop) return {static_cast<int64_t>(kTop), kind};
    if (sum <= -kTop) return {static_cast<int64_t>(-kTop), kind};
    const double step = s * TicksPerSecond;
    // Near 6.4e17 ticks (the 2020s) neighbouring doubles lie 128 ticks apart, so the step is added
    // as an integer. Both operands stay under kTop / 2 in size, so the addition cannot overflow.
    if (std::fabs(step) < kTop / 2 && ticks > -static_cast<int64_t>(kTop / 2) && ticks < static_cast<int64_t>(kTop / 2))
        return {ticks + static_cast<int64_t>(step), kind};  // exact to the tick
    return {static_cast<int64_t>(sum), kind};
}

std::string DateTime::ToIsoString() const {
    int y, mo, d, h, mi, s;
    ToCivil(y, mo, d, h, mi, s);
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", y, mo, d, h, mi, s);
    return buf;
}

DateTime Clock::RealLocalNow() {
    auto now = std::chrono::system_clock::now();
    std::time_t t = std::chrono::system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&t, &local);
    auto sub = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count() % 1'000'000;
    DateTime dt = DateTime::FromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                                      local.tm_min, local.tm_sec, DateTimeKind::Local);
    dt.ticks += sub * 10;
    return dt;
}

bool Clock::ParseIso(const std::string& text, DateTime& out) {
    int y, mo, d, h, mi, s;
    char tail;
    // Exactly six conversions mean the text ended after the seconds; a trailing "Z" would fill
    // tail and make seven.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6) return false;
    if (y < 1 || y > 9999 || mo < 1 || mo > 12 || d < 1 || d > 31 || h < 0 || h > 23 || mi < 0 || mi > 59 || s < 0 ||
        s > 59)
        return false;
    out = DateTime::FromCivil(y, mo, d, h, mi, s, DateTimeKind::Local);
    int cy, cm, cd, ch, cmi, cs;
    // 2026-02-30 comes back as 2026-03-02 and fails the comparison. out is already written by
    // then, so it counts only when the result is true.
    out.ToCivil(cy, cm, cd, ch, cmi, cs);
    return cd == d && cm == mo;  // rejects 2026-02-30 and the like
}

}  // namespace spider
