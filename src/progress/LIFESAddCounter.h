#pragma once
// The life timer: a label that counts down to the next life and adds it.
// When it becomes active, or the application comes back from the
// background, it first catches up with the time the player was away
// (since "DateOfExit"); then it ticks with every frame. It shows the time
// left ("15:59", or "00:15:59" when the refill interval has an hours part)
// while lives are missing, and "   Full" when they are not. One life timer
// runs per scene: two would count the same seconds twice.
#include <string>

#include "platform/Component.h"

namespace gp {

class UIText;

class LIFESAddCounter final : public Component {
public:
    UIText* text = nullptr;            // the label on the same object
    float TotalTimeForRestLife = 900;  // seconds; the profile's refill interval once started
    bool startTimer = false;           // the catch-up is done and the countdown runs

    // The catch-up after an absence; returns whether the countdown should run.
    bool CheckPassedTime();
    // Runs the countdown `tick` seconds on; adds at most one life.
    void TimeCount(float tick);
    void ResetTimer();

    // What the label shows for `seconds` left.
    static std::string FormatRemaining(float seconds, bool withHours);

    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnApplicationPause(bool paused) override;
    void OnApplicationQuit() override;
};

}  // namespace gp
