#pragma once
// The animation state of an object: named triggers and bool, integer and
// float flags that the game sets ("Play", "idle", "touch", ...), reactions
// that the object's own animation code registers on them, and named clips
// (a function that starts tweens or sprite frames and says how long they
// last). Reactions run inside the call that sets the parameter, on the
// game's thread, whether or not the object is active.
#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "platform/Component.h"

namespace gp {

class Animator final : public Component {
public:
    // Triggers. A trigger with a reaction is consumed at once by it; one
    // without stays set until ResetTrigger, or until a reaction for it is
    // registered, which then runs and consumes it.
    void SetTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    bool HasTrigger(const std::string& name) const;
    void OnTrigger(const std::string& name, std::function<void()> reaction);

    // Flags; unset ones read false / 0. OnBool reactions get the new value
    // whenever it changes (unset counts as false).
    bool GetBool(const std::string& name) const;
    void SetBool(const std::string& name, bool value);
    void OnBool(const std::string& name, std::function<void(bool)> reaction);
    int GetInteger(const std::string& name) const;
    void SetInteger(const std::string& name, int value);
    float GetFloat(const std::string& name) const;
    void SetFloat(const std::string& name, float value);

    // Clips. `play` starts the clip on the animator's object and returns
    // its length in seconds; a clip counts as playing from Play until that
    // time has passed on the scene clock. Playing a clip replaces the
    // current one (its tweens are the clip's own business).
    using Clip = std::function<float(GameObject*)>;
    void AddClip(const std::string& name, Clip play);
    bool HasClip(const std::string& name) const;
    void Play(const std::string& name);  // unknown names log an error
    bool IsPlaying() const;
    bool IsPlaying(const std::string& name) const;
    // The clip played last ("" before any).
    const std::string& currentClip() const { return currentClip_; }

private:
    double Now() const;

    std::map<std::string, bool> triggers_;
    std::map<std::string, std::vector<std::function<void()>>> triggerReactions_;
    std::map<std::string, bool> bools_;
    std::map<std::string, std::vector<std::function<void(bool)>>> boolReactions_;
    std::map<std::string, int> ints_;
    std::map<std::string, float> floats_;
    std::map<std::string, Clip> clips_;
    std::string currentClip_;
    double clipEnds_ = 0;  // scene-clock seconds
    uint64_t playSerial_ = 0;
};

}  // namespace gp
