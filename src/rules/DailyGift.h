#pragma once
// The daily gift, as plain code over the save store and a moment of the
// game's clock: once a calendar day (by the local clock) a player whose
// last chosen level is above 20 is offered the gift of the day along a
// cycle of nine days, from 2 power-up bubbles to 50 gems. The day after a
// gift brings the next day of the cycle; a day or more missed starts it
// again at day 1.
//
// Nothing is stored when a gift is offered: collecting it stores its goods,
// its day of the cycle and its date together, in one save, so a gift shown
// and not collected is offered again, and one collected is never offered
// again that day. The day counts from the date stored, whatever the clock
// does: a clock set back offers nothing until the day after the stored one
// has come, a clock moved on by days offers one gift.
//
// The power-up bubbles of a gift go to the stock its offer names, which
// depends on the last chosen level (21-60 triple; 61-80 triple or leaf;
// 81 on triple, leaf or water) and, where there is a choice, on the date:
// a day's tile and what collecting it gives are the same, however often
// the game is started that day.
#include <array>
#include <cstdint>
#include <optional>
#include <string>

namespace gp {

class Prefs;

namespace keys {
template <class T>
class Key;
}

class DailyGift final {
public:
    static constexpr int kDays = 9;
    static constexpr int kFirstLevel = 21;  // the last chosen level from which gifts come

    // What a day of the cycle gives: its words, and gems or power-up bubbles.
    struct Gift {
        const char* text;
        int gems;
        int bubbles;
    };
    static const std::array<Gift, kDays> kCycle;

    // A gift as offered on one date.
    struct Offer {
        int day = 1;         // of the cycle, 1..9
        bool first = false;  // the player's very first gift
        Gift gift{};
        const keys::Key<int>* stock = nullptr;  // where its bubbles go; null for gems
    };

    // The gift due at `now` (local seconds), if any.
    static std::optional<Offer> Due(const Prefs& prefs, double now);
    // Day `day` of the cycle as it would be offered on the calendar day of
    // `when`, to a player whose last chosen level is `level`.
    static Offer Make(int day, double when, int level);
    // Collects `offer` (as it was shown) at `now`, when a gift is due then:
    // its goods (sums stop at the top of a balance), its day and its date,
    // stored together and saved. False, and nothing changes, when none is due.
    static bool Collect(Prefs& prefs, const Offer& offer, double now);

    // The calendar day of a moment: days since 0001-01-01.
    static int64_t CalendarDay(double localSeconds);
    // Local seconds <-> the stored text ("20250106090000"); never "0".
    static std::string EncodeDate(double localSeconds);
    static std::optional<double> DecodeDate(const std::string& text);
};

}  // namespace gp
