#pragma once
// The splash scene's own component. When it first runs it makes the fresh
// start of the run: the player's profile begins (its stored values brought
// into their ranges, the lives the clock brought counted:
// rules/PlayerProfile.h), the values that count within one run go back to
// their start ("levelLogNo", "rateShown", "bannerShown"), the outside
// services start (deep links, push messages, the daily reminder) and the
// save notice is put up (it shows when progress cannot be saved). Four
// seconds later it stores "levelForAd" = 0 and loads the main menu.
#include "platform/Component.h"

namespace gp {

class splash final : public Component {
public:
    static constexpr float kSeconds = 4;  // before the main menu

    void Start() override;

    // The run's fresh start as the splash makes it. A run that opens
    // another scene first (a level from the command line) makes it too,
    // with "levelForAd" = 0 at once.
    static void StartOfRun(Scene& scene);
    static void StartOfRunWithoutSplash(Scene& scene);

private:
    Routine ToMenu();
};

}  // namespace gp
