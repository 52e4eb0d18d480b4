#pragma once
// The daily reward: once a day, to players whose last chosen level is above
// 20, a panel offers the gift of the day along a cycle of nine days, from 2
// power-up bubbles to 50 gems. The next gift is due a full day after the
// last day change (not at midnight); a gap of two days or more starts the
// cycle again at day 1. The moment of the last day change is kept in
// "dailyRewardTime" as the decimal number YYYYMMDDhhmmss of the local date
// and time, read and written through the engine's clock.
//
// The component sits on an object that is always there; the panel
// (`rewardBonus`) and the reward pop-up are its screens.
#include <array>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace gp {

class Prefs;
class Sprite;
class UIImage;
class UIText;

class dailyReward final : public Component {
public:
    static constexpr int kDays = 9;
    // What day d (1..9) gives: its text, and gems or power-up bubbles.
    struct Gift {
        const char* text;
        int gems;
        int bubbles;
    };
    static const std::array<Gift, kDays> kCycle;

    Ref<GameObject> rewardBonus;  // the panel, shown when a gift is due
    Ref<GameObject> bg;           // shown with the panel on the very first offer
    Ref<GameObject> rewardPop;    // the reward pop-up (its screen shows it)
    std::vector<Ref<GameObject>> dayBtn;  // the nine day buttons, day 1 first
    std::vector<std::shared_ptr<Sprite>> rewards;  // the picture of each day's gift
    std::vector<std::string> descriptions;  // filled at start with the nine texts
    std::vector<int> quantity;              // the amount shown for each day
    Ref<UIImage> item;                      // the reward pop-up's picture,
    Ref<UIText> description, popQuantity;   // text and amount
    double currentDate = 0, oldDate = 0;    // local seconds: now, and the last day change

    void selectReward();   // the day button: fills the reward pop-up
    void collectReward();  // the collect button: grants the day's gift
    void getExtraBubbles(int howMuch);
    void getExtraGems(int howMuch);

    // The day the cycle stands at (1..9 as stored; 1 when absent).
    static int CurrentDay(const Prefs& prefs);
    // Local seconds <-> the stored text ("20250106090000"); never "0".
    static std::string EncodeDate(double localSeconds);
    static std::optional<double> DecodeDate(const std::string& text);

    void Start() override;
};

}  // namespace gp
