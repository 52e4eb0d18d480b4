/*
 * Runs sound output through SDL_mixer's music hook while the voices themselves live in mixer_.
 * Open starts SDL audio if needed, prepares the buffer and gain, then installs Fill as the hook;
 * from then on SDL's audio thread calls Fill, which pulls mono blocks from mixer_ and writes them
 * as 16-bit stereo. The voice methods hand their work to the same mixer_ from the caller's side.
 * Close undoes the steps of Open and logs the mixer's counters.
 */
#include "platform/SdlMixerAudioDevice.h"

#include "platform/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

namespace gp {
namespace {
constexpr int BlockFrames = 1024;  // the mixer's block, in sample frames
}  // namespace

SdlMixerAudioDevice::~SdlMixerAudioDevice() { Close(); }

bool SdlMixerAudioDevice::Open() {
    if (open_) return true;
    auto fail = [this](const char* what) {
        // The flag is not cleared here, so repeated failed calls to Open log one error per device
        // object.
        if (!failureLogged_)
            Log::Error(std::string("audio: ") + what + " (" + SDL_GetError() + "); playing without sound");
        failureLogged_ = true;
        return false;
    };
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("cannot start SDL audio");
        // Remembers that this object started SDL audio, so it shuts down only what it started
        // itself.
        initedAudio_ = true;
    }
    // No change allowed: the mix is made at the clips' rate, in stereo.
    if (Mix_OpenAudioDevice(AudioClip::SampleRate, AUDIO_S16SYS, 2, BlockFrames, nullptr, 0) != 0) {
        if (initedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initedAudio_ = false;
        return fail("cannot open the audio device");
    }
    Mix_AllocateChannels(0);
    // Must be sized before the hook is set: with an empty block Fill would take zero frames per
    // pass and never finish.
    block_.assign(BlockFrames, 0.0f);
    mixer_.SetEffectsGain(EffectsGain());
    open_ = true;
    Mix_HookMusic(&SdlMixerAudioDevice::Fill, this);
    return true;
}

void SdlMixerAudioDevice::Close() {
    if (!open_) return;
    // Unhooked first, so Fill no longer runs while the rest is taken down.
    Mix_HookMusic(nullptr, nullptr);
    Mix_CloseAudio();
    if (initedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initedAudio_ = false;
    mixer_.StopAll();
    open_ = false;
    const PeakLimiter::Counters c = mixer_.counters();
    // Also keeps the percentage below from dividing by zero.
    if (c.samples > 0) {
        char line[240];
        std::snprintf(line, sizeof line,
                      "audio: %.1f s mixed (%llu samples), loudest %.2f of full scale after the headroom, turned down "
                      "%.2f %% of the time; %llu samples whose plain sum passed full scale, %llu clipped",
                      double(c.samples) / AudioClip::SampleRate, (unsigned long long)c.samples, double(c.loudest),
                      100.0 * double(c.limited) / double(c.samples), (unsigned long long)mixer_.SumsPastFullScale(), (unsigned long long)c.clipped);
        Log::Message(line);
    }
}

void SdlMixerAudioDevice::Fill(void* device, uint8_t* stream, int bytes) {
    auto* self = static_cast<SdlMixerAudioDevice*>(device);
    auto* out = reinterpret_cast<int16_t*>(stream);
    // A stereo frame is 4 bytes, so 4096 bytes make 1024 frames; larger requests are rendered in
    // several passes.
    size_t frames = size_t(std::max(0, bytes)) / (2 * sizeof(int16_t));
    while (frames > 0) {
        const size_t n = std::min(frames, self->block_.size());
        self->mixer_.Render(self->block_.data(), n);
        for (size_t i = 0; i < n; ++i) {
            // Full scale 1.0 becomes 32767 and -1.0 becomes -32767.
            const auto s = int16_t(std::lround(self->block_[i] * 32767.0f));
            *out++ = s;
            *out++ = s;
        }
        frames -= n;
    }
}

int SdlMixerAudioDevice::Start(const AudioClip& clip, float volume, bool loop, AudioGroup group) {
    if (!open_) return NoVoice;
    return mixer_.Start(clip, volume, loop, group);
}

void SdlMixerAudioDevice::Stop(int voice) { mixer_.Stop(voice); }

void SdlMixerAudioDevice::SetVoiceVolume(int voice, float volume) { mixer_.SetVolume(voice, volume); }

bool SdlMixerAudioDevice::IsPlaying(int voice) const { return open_ && mixer_.IsPlaying(voice); }

void SdlMixerAudioDevice::EffectsGainChanged() { mixer_.SetEffectsGain(EffectsGain()); }

}  // namespace gp
