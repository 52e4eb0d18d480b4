#pragma once
// The local date and time the game reads (one per game, in its Context).
// The engine owns it so that a run
// can start at a chosen moment (--clock), a session script can jump it (an
// absence, a clock set back), and a headless run does not depend on the
// machine it runs on: nothing in the game reads the system time itself.
//
// Times are "local seconds": seconds since 0001-01-01T00:00:00 on the
// local calendar, counted as if every day had 86400 seconds (no time zone,
// no daylight-saving jumps), which is how the player's own wall clock
// reads. Texts are "YYYY-MM-DDTHH:MM:SS".
//
// Two sources:
//  - system: the machine's local clock, plus whatever Set and Jump moved it
//    by (the window game);
//  - simulated: a fixed start that moves only by Advance (the engine's
//    frames) and Jump (headless runs, tests, tools). This is the default,
//    starting at kDefaultStart.
#include <optional>
#include <string>

namespace gp {

struct LocalDateTime {
    int year = 1, month = 1, day = 1;        // month 1..12, day 1..31
    int hour = 0, minute = 0, second = 0;    // 0..23, 0..59, 0..59
};

class Clock final {
public:
    static constexpr const char* kDefaultStart = "2025-01-06T09:00:00";
    // The text of the smallest date-time value: an exit time never written.
    static constexpr const char* kMinValueText = "0001-01-01T00:00:00";

    // Simulated, at kDefaultStart.
    Clock();

    // Local seconds now.
    double Now() const;
    std::string NowText() const;

    void UseSystem();
    void UseSimulated(double startLocalSeconds);
    bool simulated() const { return simulated_; }
    // From now on the clock reads `localSeconds` and runs on from there.
    void Set(double localSeconds);
    // Moves the clock by `seconds` (negative: back).
    void Jump(double seconds);
    // Simulated clock: the engine's frames pass `seconds`; nothing for the
    // system clock, which runs by itself.
    void Advance(double seconds);

    // Text <-> local seconds. Parse accepts exactly "YYYY-MM-DDTHH:MM:SS"
    // with a real calendar date and returns nothing for anything else.
    static std::optional<double> Parse(const std::string& text);
    static std::string Format(double localSeconds);
    static std::optional<LocalDateTime> ParseFields(const std::string& text);
    static double ToSeconds(const LocalDateTime& t);
    static LocalDateTime ToFields(double localSeconds);

private:
    bool simulated_ = true;
    // Simulated source: a start plus what passed since, kept apart so that
    // many small frame times add up without rounding against a large base.
    double simulatedBase_ = 0;
    double simulatedElapsed_ = 0;
    double systemOffset_ = 0;  // seconds added to the machine's clock
};

}  // namespace gp
