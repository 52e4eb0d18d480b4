/*
 * Simulates playback without sound: Start puts a voice in voices_, the live set, and a matching
 * entry in played_, the history. Live voices leave through Stop, through Advance once their end
 * time has passed, or through Close, while the history stays until Clear or trimming. Volume and
 * playing queries look at the live set alone.
 */
#include "platform/RecordingAudioDevice.h"

#include <algorithm>

namespace gp {
namespace {
// Only reached when Advance is never called; a real mixer has far fewer.
constexpr std::size_t MaxVoices = 256;
}  // namespace

RecordingAudioDevice::RecordingAudioDevice(std::size_t keepLast) : keepLast_(keepLast) {}

bool RecordingAudioDevice::Open() {
    open_ = true;
    return true;
}

void RecordingAudioDevice::Close() {
    open_ = false;
    voices_.clear();
}

int RecordingAudioDevice::Start(const AudioClip& clip, float volume, bool loop, AudioGroup group) {
    if (clip.Empty()) return NoVoice;
    volume = ClampVolume(volume);
    int id = nextVoice_++;
    // A full table gives up its oldest one-shot, or its oldest voice when all of them loop. The
    // voice dropped this way is not written to stopped_.
    if (voices_.size() >= MaxVoices) {
        auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.loop; });
        voices_.erase(oldest == voices_.end() ? voices_.begin() : oldest);
    }
    voices_.push_back({id, volume, loop, now_ + clip.Seconds()});
    played_.push_back({clip.Name(), volume, loop, group, id, now_});
    Bound(played_);
    return id;
}

void RecordingAudioDevice::Stop(int voice) {
    // Stopping a voice that has already ended leaves no record.
    if (!Find(voice)) return;
    Forget(voice);
    stopped_.push_back(voice);
    Bound(stopped_);
}

void RecordingAudioDevice::SetVoiceVolume(int voice, float volume) {
    for (auto& v : voices_)
        if (v.id == voice) v.volume = ClampVolume(volume);
}

bool RecordingAudioDevice::IsPlaying(int voice) const { return Find(voice) != nullptr; }

float RecordingAudioDevice::VoiceVolume(int voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0.0f;
}

void RecordingAudioDevice::Clear() {
    played_.clear();
    stopped_.clear();
}

void RecordingAudioDevice::Advance(float seconds) {
    // The negated test turns away NaN as well as zero and negative steps, so the clock never runs
    // backwards.
    if (!(seconds > 0.0f)) return;
    now_ += seconds;
    std::erase_if(voices_, [this](const Voice& v) { return !v.loop && v.ends <= now_; });
}

const RecordingAudioDevice::Voice* RecordingAudioDevice::Find(int voice) const {
    for (auto& v : voices_)
        if (v.id == voice) return &v;
    return nullptr;
}

void RecordingAudioDevice::Forget(int voice) {
    std::erase_if(voices_, [voice](const Voice& v) { return v.id == voice; });
}

// With keepLast_ at 100 the list grows to 199 entries, and the 200th cuts it back to the latest
// 100.
template <class T>
void RecordingAudioDevice::Bound(std::vector<T>& list) {
    // Trim by half at a time so that trimming costs little per call.
    if (keepLast_ == 0 || list.size() < 2 * keepLast_) return;
    list.erase(list.begin(), list.end() - static_cast<std::ptrdiff_t>(keepLast_));
}

}  // namespace gp
