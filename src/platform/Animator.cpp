/*
 * Holds an object's animation parameters and clips in maps keyed by name and calls reactions
 * straight from the setter that changes a parameter. A trigger either runs its reactions or waits
 * in a map until a later OnTrigger picks it up, bools react only to a change, and integers and
 * floats are merely stored. Play runs a clip function and turns its returned length into an end
 * time on the scene clock, which IsPlaying compares with the current frame time, so no per-frame
 * update is needed.
 */
#include "platform/Animator.h"

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Scene.h"

namespace gp {
namespace {
// Same tolerance as the tweens: a clip of 0.5 s ends after 30 frames of 1/60 s.
constexpr double kEps = 1e-6;

template <class Map, class Key>
auto Lookup(const Map& map, const Key& key, typename Map::mapped_type fallback) {
    auto it = map.find(key);
    return it != map.end() ? it->second : fallback;
}
}  // namespace

void Animator::SetTrigger(const std::string& name) {
    auto it = triggerReactions_.find(name);
    if (it == triggerReactions_.end() || it->second.empty()) {
        triggers_[name] = true;
        return;
    }
    triggers_.erase(name);
    // A reaction may register more reactions: call a copy of the list.
    auto reactions = it->second;
    for (auto& r : reactions) r();
}

void Animator::ResetTrigger(const std::string& name) { triggers_.erase(name); }

bool Animator::HasTrigger(const std::string& name) const { return triggers_.count(name) > 0; }

void Animator::OnTrigger(const std::string& name, std::function<void()> reaction) {
    if (!reaction) return;
    triggerReactions_[name].push_back(reaction);
    // erase returns how many entries it removed, so the reaction runs now only if the trigger was
    // waiting.
    if (triggers_.erase(name)) reaction();
}

bool Animator::GetBool(const std::string& name) const { return Lookup(bools_, name, false); }

void Animator::SetBool(const std::string& name, bool value) {
    bool old = GetBool(name);
    // Stored before the reactions run, so one that calls GetBool already reads the new value.
    bools_[name] = value;
    if (old == value) return;
    auto it = boolReactions_.find(name);
    if (it == boolReactions_.end()) return;
    auto reactions = it->second;
    for (auto& r : reactions) r(value);
}

void Animator::OnBool(const std::string& name, std::function<void(bool)> reaction) {
    if (reaction) boolReactions_[name].push_back(std::move(reaction));
}

int Animator::GetInteger(const std::string& name) const { return Lookup(ints_, name, 0); }
void Animator::SetInteger(const std::string& name, int value) { ints_[name] = value; }
float Animator::GetFloat(const std::string& name) const { return Lookup(floats_, name, 0.f); }
void Animator::SetFloat(const std::string& name, float value) { floats_[name] = value; }

void Animator::AddClip(const std::string& name, Clip play) { clips_[name] = std::move(play); }

bool Animator::HasClip(const std::string& name) const { return clips_.count(name) > 0; }

double Animator::Now() const { return scene() ? scene()->frameTime() : 0; }

void Animator::Play(const std::string& name) {
    auto it = clips_.find(name);
    if (it == clips_.end() || !it->second) {
        Log::Error("no animation clip \"" + name + "\" on " + (gameObject() ? gameObject()->name : std::string("?")));
        return;
    }
    currentClip_ = name;
    clipEnds_ = Now();
    // If the clip function calls Play itself, the serial moves on, say from 5 to 6, and this outer
    // call leaves the inner clip's end time alone.
    uint64_t serial = ++playSerial_;
    Clip play = it->second;  // the clip may add clips
    float length = play(gameObject());
    // A clip that plays another clip on its way hands over to it.
    if (serial == playSerial_) clipEnds_ = Now() + (length > 0 ? length : 0);
}

// A 0.5 s clip started at 2.0 stops counting as playing once the clock reaches 2.499999.
bool Animator::IsPlaying() const { return !currentClip_.empty() && Now() + kEps < clipEnds_; }

bool Animator::IsPlaying(const std::string& name) const { return currentClip_ == name && IsPlaying(); }

}  // namespace gp
