/*
 * Keeps the game's local time as one count of seconds and converts it to and from calendar fields
 * and text. Now reads either the simulated base plus elapsed time, or the machine's local time
 * plus an offset; Set and Jump change whichever source is in use. The conversions go through whole
 * day numbers, so DaysFromCivil and CivilFromDays must stay exact inverses.
 */
#include "platform/Clock.h"

#include <chrono>
#include <cmath>
#include <cstdio>
#include <ctime>

namespace gp {

namespace {

// Days from 1970-01-01 to y-m-d on the proleptic Gregorian calendar.
constexpr long long DaysFromCivil(long long y, unsigned m, unsigned d) {
    // Years are counted from March, so January and February belong to the year before and a leap
    // day comes last.
    y -= m <= 2;
    const long long era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = unsigned(y - era * 400);
    // March is month 0 here, and the fraction gives the days before a month: for April (153 * 1 +
    // 2) / 5 = 31.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // For 1970-01-01 the era is 4 and doe is 135080, so 584388 + 135080 - 719468 = 0.
    return era * 146097 + (long long)doe - 719468;
}

void CivilFromDays(long long z, int& y, int& m, int& d) {
    z += 719468;
    const long long era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = unsigned(z - era * 146097);
    // The corrections take out leap days, so that a year's last day stays in it: day 1460 gives
    // 1459 / 365 = 3, where a plain division would give 4.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    d = int(doy - (153 * mp + 2) / 5 + 1);
    m = int(mp < 10 ? mp + 3 : mp - 9);
    y = int((long long)yoe + era * 400 + (m <= 2));
}

// Subtracted in ToSeconds and added back in ToFields, which makes 0001-01-01 day 0.
constexpr long long kDayZero = DaysFromCivil(1, 1, 1);

int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
    return m == 2 && leap ? 29 : days[m - 1];
}

double SystemLocalSeconds() {
    using namespace std::chrono;
    auto now = system_clock::now();
    std::time_t t = system_clock::to_time_t(now);
    std::tm tm{};
    localtime_r(&t, &tm);
    // Taken from the same reading as the whole seconds, so the two cannot straddle a second's
    // change.
    double frac = double(duration_cast<microseconds>(now.time_since_epoch()).count() % 1000000) / 1e6;
    LocalDateTime f{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec};
    return Clock::ToSeconds(f) + frac;
}

}  // namespace

// Dereferenced unchecked: kDefaultStart must remain a text that Parse accepts.
Clock::Clock() : simulatedBase_(*Parse(kDefaultStart)) {}

double Clock::Now() const {
    return simulated_ ? simulatedBase_ + simulatedElapsed_ : SystemLocalSeconds() + systemOffset_;
}

std::string Clock::NowText() const { return Format(Now()); }

void Clock::UseSystem() {
    simulated_ = false;
    systemOffset_ = 0;
}

void Clock::UseSimulated(double startLocalSeconds) {
    simulated_ = true;
    simulatedBase_ = startLocalSeconds;
    simulatedElapsed_ = 0;
}

void Clock::Set(double localSeconds) {
    if (simulated_) {
        simulatedBase_ = localSeconds;
        // Cleared, or the time already elapsed would be added to the new reading.
        simulatedElapsed_ = 0;
    } else
        systemOffset_ = localSeconds - SystemLocalSeconds();
}

void Clock::Jump(double seconds) {
    if (simulated_)
        simulatedBase_ += seconds;
    else
        systemOffset_ += seconds;
}

void Clock::Advance(double seconds) {
    // Zero and negative steps are ignored; going back is left to Jump and Set.
    if (simulated_ && seconds > 0) simulatedElapsed_ += seconds;
}

std::optional<LocalDateTime> Clock::ParseFields(const std::string& text) {
    // Exactly 19 characters: digits where digits belong, the separators
    // where they belong.
    if (text.size() != 19) return std::nullopt;
    static const char pattern[] = "dddd-dd-ddTdd:dd:dd";
    for (size_t i = 0; i < 19; ++i) {
        char c = text[i];
        // This check lets num below subtract '0' without testing for digits again.
        if (pattern[i] == 'd' ? (c < '0' || c > '9') : c != pattern[i]) return std::nullopt;
    }
    auto num = [&](size_t at, size_t n) {
        int v = 0;
        for (size_t i = at; i < at + n; ++i) v = v * 10 + (text[i] - '0');
        return v;
    };
    LocalDateTime t{num(0, 4), num(5, 2), num(8, 2), num(11, 2), num(14, 2), num(17, 2)};
    // The month is tested before the day because DaysInMonth uses it as an array index. 2023-02-29
    // is refused, as that February has 28 days.
    if (t.year < 1 || t.month < 1 || t.month > 12 || t.day < 1 || t.day > DaysInMonth(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59)
        return std::nullopt;
    return t;
}

std::optional<double> Clock::Parse(const std::string& text) {
    auto f = ParseFields(text);
    if (!f) return std::nullopt;
    return ToSeconds(*f);
}

double Clock::ToSeconds(const LocalDateTime& t) {
    long long days = DaysFromCivil(t.year, unsigned(t.month), unsigned(t.day)) - kDayZero;
    return double(days) * 86400.0 + t.hour * 3600.0 + t.minute * 60.0 + t.second;
}

LocalDateTime Clock::ToFields(double localSeconds) {
    long long whole = (long long)std::floor(localSeconds);
    // Rounds down before the epoch as well: -1 gives day -1 and a rest of 86399, which is 23:59:59
    // of the day before.
    long long days = whole >= 0 ? whole / 86400 : -((-whole + 86399) / 86400);
    long long rest = whole - days * 86400;
    LocalDateTime t;
    CivilFromDays(days + kDayZero, t.year, t.month, t.day);
    t.hour = int(rest / 3600);
    t.minute = int(rest % 3600 / 60);
    t.second = int(rest % 60);
    return t;
}

std::string Clock::Format(double localSeconds) {
    LocalDateTime t = ToFields(localSeconds);
    char buf[40];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day, t.hour, t.minute,
                  t.second);
    return buf;
}

}  // namespace gp
