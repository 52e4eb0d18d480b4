#include "platform/SdlMixerAudioDevice.h"

#include "platform/Log.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <string>

namespace gp {
namespace {
constexpr int FirstChannels = 16;
constexpr int MaxChannels = 256;
constexpr int ChunkBytes = 1024;  // mixer buffer, in sample frames

uint64_t NextGeneration() {
    static uint64_t generation = 0;
    return ++generation;
}

// The clip's samples in the device's format, and the mixer chunk that
// points at them. Freeing the chunk halts any channel still playing it.
class MixerClip final : public AudioClipHandle {
public:
    explicit MixerClip(std::vector<Uint8> bytes) : bytes_(std::move(bytes)) {
        chunk_ = Mix_QuickLoad_RAW(bytes_.data(), static_cast<Uint32>(bytes_.size()));
    }
    ~MixerClip() override {
        if (chunk_) Mix_FreeChunk(chunk_);
    }
    MixerClip(const MixerClip&) = delete;
    MixerClip& operator=(const MixerClip&) = delete;
    Mix_Chunk* Chunk() const { return chunk_; }

private:
    std::vector<Uint8> bytes_;
    Mix_Chunk* chunk_ = nullptr;
};
}  // namespace

SdlMixerAudioDevice::~SdlMixerAudioDevice() { Close(); }

bool SdlMixerAudioDevice::Open() {
    if (open_) return true;
    auto fail = [this](const char* what) {
        if (!failureLogged_)
            Log::Error(std::string("audio: ") + what + " (" + SDL_GetError() + "); playing without sound");
        failureLogged_ = true;
        return false;
    };
    if (!SDL_WasInit(SDL_INIT_AUDIO)) {
        if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) return fail("cannot start SDL audio");
        initedAudio_ = true;
    }
    if (Mix_OpenAudio(AudioClip::SampleRate, AUDIO_S16SYS, 2, ChunkBytes) != 0) {
        if (initedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
        initedAudio_ = false;
        return fail("cannot open the audio device");
    }
    channels_.assign(static_cast<size_t>(Mix_AllocateChannels(FirstChannels)), Channel{});
    generation_ = NextGeneration();
    open_ = true;
    return true;
}

void SdlMixerAudioDevice::Close() {
    if (!open_) return;
    Mix_HaltChannel(-1);
    Mix_CloseAudio();
    if (initedAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
    initedAudio_ = false;
    channels_.clear();
    open_ = false;
}

int SdlMixerAudioDevice::Start(const AudioClip& clip, float volume, bool loop, AudioGroup group) {
    if (!open_ || clip.Empty()) return NoVoice;
    Mix_Chunk* chunk = Prepare(clip);
    int channel = chunk ? FreeChannel() : -1;
    if (channel < 0) return NoVoice;
    auto& slot = channels_[static_cast<size_t>(channel)];
    slot = {nextVoice_++, ClampVolume(volume), group};
    // Volume first, so the sound never starts at the previous voice's level.
    ApplyVolume(channel);
    if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
        slot = {};
        return NoVoice;
    }
    return slot.voice;
}

void SdlMixerAudioDevice::Stop(int voice) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    Mix_HaltChannel(channel);
    channels_[static_cast<size_t>(channel)] = {};
}

void SdlMixerAudioDevice::SetVoiceVolume(int voice, float volume) {
    int channel = ChannelOf(voice);
    if (channel < 0) return;
    channels_[static_cast<size_t>(channel)].volume = ClampVolume(volume);
    ApplyVolume(channel);
}

bool SdlMixerAudioDevice::IsPlaying(int voice) const { return ChannelOf(voice) >= 0; }

int SdlMixerAudioDevice::ChannelVolume(int voice) const {
    int channel = ChannelOf(voice);
    return channel < 0 ? -1 : Mix_Volume(channel, -1);
}

void SdlMixerAudioDevice::EffectsGainChanged() {
    for (int channel = 0; channel < Channels(); ++channel)
        if (channels_[static_cast<size_t>(channel)].voice != NoVoice) ApplyVolume(channel);
}

int SdlMixerAudioDevice::ChannelOf(int voice) const {
    if (!open_ || voice == NoVoice) return -1;
    for (int channel = 0; channel < Channels(); ++channel)
        if (channels_[static_cast<size_t>(channel)].voice == voice) return Mix_Playing(channel) ? channel : -1;
    return -1;
}

int SdlMixerAudioDevice::FreeChannel() {
    for (int channel = 0; channel < Channels(); ++channel)
        if (!Mix_Playing(channel)) return channel;
    if (Channels() >= MaxChannels) return -1;
    int first = Channels();
    channels_.resize(static_cast<size_t>(Mix_AllocateChannels(std::min(2 * first, MaxChannels))));
    return Channels() > first ? first : -1;
}

void SdlMixerAudioDevice::ApplyVolume(int channel) {
    const Channel& c = channels_[static_cast<size_t>(channel)];
    const float level = c.volume * (c.group == AudioGroup::Effects ? EffectsGain() : 1.0f);
    Mix_Volume(channel, static_cast<int>(std::lround(level * MIX_MAX_VOLUME)));
}

Mix_Chunk* SdlMixerAudioDevice::Prepare(const AudioClip& clip) {
    if (auto* prepared = dynamic_cast<MixerClip*>(clip.Handle(generation_))) return prepared->Chunk();

    int rate = 0, channels = 0;
    Uint16 format = 0;
    Mix_QuerySpec(&rate, &format, &channels);
    SDL_AudioCVT cvt;
    if (SDL_BuildAudioCVT(&cvt, AUDIO_S16SYS, 1, AudioClip::SampleRate, format, static_cast<Uint8>(channels), rate) < 0) {
        Log::Error("audio: cannot convert clip \"" + clip.Name() + "\" (" + SDL_GetError() + ")");
        return nullptr;
    }
    const auto& samples = clip.Samples();
    cvt.len = static_cast<int>(samples.size() * sizeof(int16_t));
    std::vector<Uint8> bytes(static_cast<size_t>(cvt.len) * static_cast<size_t>(cvt.len_mult));
    std::memcpy(bytes.data(), samples.data(), static_cast<size_t>(cvt.len));
    cvt.buf = bytes.data();
    if (cvt.needed && SDL_ConvertAudio(&cvt) != 0) {
        Log::Error("audio: cannot convert clip \"" + clip.Name() + "\" (" + SDL_GetError() + ")");
        return nullptr;
    }
    bytes.resize(static_cast<size_t>(cvt.needed ? cvt.len_cvt : cvt.len));
    auto prepared = std::make_shared<MixerClip>(std::move(bytes));
    Mix_Chunk* chunk = prepared->Chunk();
    if (chunk) clip.SetHandle(generation_, std::move(prepared));
    return chunk;
}

}  // namespace gp
