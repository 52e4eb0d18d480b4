/*
 * Adds the playing voices into one block of float samples at a time. Start appends a voice, Stop
 * only marks it, and Render does the rest: it reads each clip, moves its gain towards Target,
 * erases finished voices and limits the sum. One mutex guards the voices, the gains and the
 * counters. Target and Find do not lock, so they must be called with it held.
 */
#include "platform/VoiceMixer.h"

#include <algorithm>
#include <cmath>

namespace gp {

namespace {
float Clamp01(float v) { return v > 0 ? (v < 1 ? v : 1) : 0; }  // NaN becomes 0
constexpr float kFullScale = 32768.0f;
}  // namespace

// A stopping voice aims at 0, which turns Render's ordinary glide into the fade-out. An effect at
// volume 0.5 with the effects at 0.5 aims at 0.25.
float VoiceMixer::Target(const Voice& v) const {
    if (v.stopping) return 0;
    return v.volume * (v.group == AudioGroup::Effects ? effectsGain_ : 1.0f);
}

// The pointer leads into voices_ and holds only until the lock is released or the list changes.
const VoiceMixer::Voice* VoiceMixer::Find(int voice) const {
    for (const Voice& v : voices_)
        if (v.id == voice && !v.stopping && !v.source.expired()) return &v;
    return nullptr;
}

int VoiceMixer::Start(const AudioClip& clip, float volume, bool loop, AudioGroup group) {
    if (clip.Empty()) return AudioDevice::NoVoice;
    std::lock_guard lock(mutex_);
    Voice v;
    v.id = nextVoice_++;
    v.source = clip.Share();
    v.volume = Clamp01(volume);
    v.group = group;
    v.loop = loop;
    // A sound starts at its level at once: a fade-in would blunt its attack.
    v.heard = Target(v);
    voices_.push_back(std::move(v));
    return voices_.back().id;
}

void VoiceMixer::Stop(int voice) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id == voice) v.stopping = true;
}

// Empties the list at once, so unlike Stop it leaves no block to fade in.
void VoiceMixer::StopAll() {
    std::lock_guard lock(mutex_);
    voices_.clear();
}

void VoiceMixer::SetVolume(int voice, float volume) {
    std::lock_guard lock(mutex_);
    for (Voice& v : voices_)
        if (v.id == voice) v.volume = Clamp01(volume);
}

void VoiceMixer::SetEffectsGain(float gain) {
    std::lock_guard lock(mutex_);
    effectsGain_ = Clamp01(gain);
}

bool VoiceMixer::IsPlaying(int voice) const {
    std::lock_guard lock(mutex_);
    return Find(voice) != nullptr;
}

float VoiceMixer::Level(int voice) const {
    std::lock_guard lock(mutex_);
    const Voice* v = Find(voice);
    return v ? Target(*v) : -1.0f;
}

int VoiceMixer::Playing() const {
    std::lock_guard lock(mutex_);
    return int(std::count_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.stopping; }));
}

uint64_t VoiceMixer::SumsPastFullScale() const {
    std::lock_guard lock(mutex_);
    return pastFullScale_;
}

PeakLimiter::Counters VoiceMixer::counters() const {
    std::lock_guard lock(mutex_);
    return limiter_.counters();
}

void VoiceMixer::Render(float* out, size_t frames) {
    std::fill(out, out + frames, 0.0f);
    std::lock_guard lock(mutex_);
    // Only ever grows, so the audio thread stops allocating once it has met its largest block.
    if (read_.size() < frames) read_.resize(frames);
    for (Voice& v : voices_) {
        auto source = v.source.lock();
        if (!source) {
            v.stopping = true;
            v.id = AudioDevice::NoVoice;  // its clip is gone: nothing left to fade
            continue;
        }
        const float from = v.heard, to = Target(v);
        // Over 4 frames from 1 to 0 the step is -0.25 and the gains are 0.75, 0.5, 0.25 and 0: the
        // last sample lands on the target, where the next block begins.
        const float step = (to - from) / float(frames);
        size_t done = 0;
        while (done < frames) {
            const size_t got = source->Read(v.at, read_.data(), frames - done);
            for (size_t i = 0; i < got; ++i)
                out[done + i] += float(read_[i]) * (kHeadroom / kFullScale) * (from + step * float(done + i + 1));
            done += got;
            v.at += got;
            // A short read with samples left just reads on. The test for got == 0 keeps a looping
            // clip that cannot be read from spinning here forever.
            if (v.at < source->Count() && got > 0) continue;
            if (!v.loop || got == 0) break;  // the end, or a file that no longer reads
            v.at = 0;
        }
        v.heard = to;
        // A clip ending exactly on the block's edge is not caught here; its first read in the next
        // block gives nothing, and it ends then.
        if (done < frames) {  // played to its end
            v.stopping = true;
            v.id = AudioDevice::NoVoice;
        }
    }
    // Stopped voices have faded out over this block; ended ones are done.
    voices_.erase(std::remove_if(voices_.begin(), voices_.end(),
                                 [](const Voice& v) { return v.stopping && (v.id == AudioDevice::NoVoice || v.heard == 0); }),
                  voices_.end());
    // Must run before the limiter. The samples already carry the headroom, so passing kHeadroom
    // means the plain sum passed 1: 0.6 + 0.6 arrives as 0.84.
    for (size_t i = 0; i < frames; ++i)
        if (std::fabs(out[i]) > kHeadroom) ++pastFullScale_;
    limiter_.Process(out, frames);
}

}  // namespace gp
