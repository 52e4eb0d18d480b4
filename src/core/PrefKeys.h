#pragma once
// Every key the game keeps in the preference store, each named once here
// with its type and default: every reader and writer goes through these,
// so no key text appears anywhere else. A key's default is what a read
// returns when the key is absent; a reader that needs another default says
// so at the call (`Get(prefs, other)`), and the ones the game uses are named here.
//
// The texts are the save file's own and stay as they are, misspellings
// included ("Lifes", "Lauched", "referal"). Every read and write names the
// store: the game's own, in its Context.
#include <fmt/format.h>

#include <string>
#include <type_traits>
#include <utility>

#include "platform/Prefs.h"

namespace gp::keys {

// One stored value of type T (int, float or std::string).
template <class T>
class Key final {
public:
    Key(std::string name, T def) : name_(std::move(name)), def_(std::move(def)) {}

    const std::string& name() const { return name_; }
    const T& def() const { return def_; }

    T Get(const Prefs& p) const { return Get(p, def_); }
    T Get(const Prefs& p, const T& readerDefault) const {
        if constexpr (std::is_same_v<T, int>)
            return p.GetInt(name_, readerDefault);
        else if constexpr (std::is_same_v<T, float>)
            return p.GetFloat(name_, readerDefault);
        else
            return p.GetString(name_, readerDefault);
    }
    void Set(Prefs& p, const T& value) const {
        if constexpr (std::is_same_v<T, int>)
            p.SetInt(name_, value);
        else if constexpr (std::is_same_v<T, float>)
            p.SetFloat(name_, value);
        else
            p.SetString(name_, value);
    }
    bool Has(const Prefs& p) const { return p.HasKey(name_); }
    void Delete(Prefs& p) const { p.DeleteKey(name_); }

private:
    std::string name_;
    T def_;
};

using IntKey = Key<int>;
using FloatKey = Key<float>;
using StringKey = Key<std::string>;

// --- the player profile --------------------------------------------------
inline const IntKey Lifes{"Lifes", 0};                  // lives owned
inline const IntKey gem{"gem", 0};                      // the wallet: the one gem balance
// A second balance older saves hold (once spent on boosters and the
// continue offer); it is added to the wallet once and then deleted.
inline const IntKey Gems{"Gems", 0};
inline const FloatKey RestLifeTimer{"RestLifeTimer", 0};  // seconds to the next life, as read at DateOfExit
inline const StringKey DateOfExit{"DateOfExit", ""};    // local date-time text: when the life countdown was read
// 1 while a continue offer shows: a run that ends there loses the level's life.
inline const IntKey lifeAtStake{"lifeAtStake", 0};
inline const IntKey Lauched{"Lauched", 0};              // 1 once the first launch is done
// The level last chosen on the map: the level the game scene plays. The
// play controller, the daily gift and the shop read it with 1.
inline const IntKey OpenLevel{"OpenLevel", 0};
inline constexpr int OpenLevelPlayDefault = 1;
inline const IntKey openLevel{"openLevel", 1};          // nobody writes it: the daily gift reads 1

// --- power-up stocks -----------------------------------------------------
inline const IntKey totalWater{"totalWater", 0};
inline const IntKey totalLeaf{"totalLeaf", 0};
inline const IntKey totalTriple{"totalTriple", 0};

// --- level progress ------------------------------------------------------
// Best stars (0..3) of a level, its number zero-padded to three digits
// (level 7: "Level.007.StarsCount").
inline IntKey StarsCount(int level) { return {fmt::format("Level.{:03}.StarsCount", level), 0}; }
// Best score of a level ("Score12").
inline IntKey Score(int level) { return {"Score" + std::to_string(level), 0}; }
// The level reward of a level was granted: "true" or "false" ("reward40").
inline StringKey reward(int level) { return {"reward" + std::to_string(level), "false"}; }
inline const IntKey totalStar{"totalStar", 0};          // stars over all levels, rebuilt at every map visit
inline const IntKey Won{"Won", 0};                      // a level was won and the map has not reacted yet
// Level milestones reported to analytics once: "Over10Level" ... "Over260Level".
inline IntKey OverLevel(int milestone) { return {"Over" + std::to_string(milestone) + "Level", 0}; }
// 1 once the player has played on from the tutorial screen of that level:
// it shows the first time only, not on every retry.
inline IntKey TutorialSeen(int level) { return {fmt::format("Tutorial.{:03}.Seen", level), 0}; }

// --- boosters bought before a level (1: bought), kept until a level starts --
inline const IntKey boostExtra{"boostExtra", 0};
inline const IntKey boostColor{"boostColor", 0};
inline const IntKey boostAim{"boostAim", 0};

// --- daily reward --------------------------------------------------------
// When the last daily gift was collected ("0": never), as the decimal
// number YYYYMMDDhhmmss of the local date and time.
inline const StringKey dailyRewardTime{"dailyRewardTime", "0"};
inline const IntKey currentDay{"currentDay", 0};                // the day of the cycle collected last (1..9)

// --- per run (reset at each start of the application) ---------------------
inline const IntKey levelForAd{"levelForAd", 0};        // levels won in this run: interstitials, share page
inline const StringKey bannerShown{"bannerShown", ""};  // written "false" at each launch; nothing reads it
inline const IntKey levelLogNo{"levelLogNo", 0};        // finished levels toward "3 Levels played per day"
inline const StringKey rateShown{"rateShown", "notShown"};  // "shown" once the rate page opened in this run

// --- settings ------------------------------------------------------------
inline const FloatKey Music{"Music", 0};                // music volume, 0 or 1
inline const IntKey Sound{"Sound", 0};                  // sound effects on (1) or off (0)
inline const IntKey noSound{"noSound", 0};              // nobody writes it: 1 would mute the play controller
inline const StringKey MusicStatus{"MusicStatus", "true"};  // the menu's music switch
inline const StringKey soundEffect{"soundEffect", "true"};  // the menu's sound-effect switch
inline const IntKey gameRated{"gameRated", 0};          // 1 once the player went to the store page to rate
inline const StringKey story{"story", "untold"};        // "told" once the intro story was shown

// --- the desktop window (absent until the game ran in a window) ---------
inline const IntKey windowX{"windowX", 0};              // screen coordinates of its top-left corner
inline const IntKey windowY{"windowY", 0};
inline const IntKey windowWidth{"windowWidth", 540};    // its size as a window, in the desktop's units
inline const IntKey windowHeight{"windowHeight", 960};
inline const IntKey windowFullscreen{"windowFullscreen", 0};  // 1: it opens over the whole screen

// --- share links ---------------------------------------------------------
inline const StringKey referal{"referal", "false"};     // the game was opened through a share link
inline const StringKey referalComplete{"referalComplete", "false"};  // the arrival reward was collected
// When a share last paid its reward (local date-time text; a share pays once a day).
inline const StringKey shareRewardDate{"shareRewardDate", ""};

}  // namespace gp::keys
