/*
 * Checks sound output at three levels: the decibel to gain mapping, a recording device that keeps
 * a list of what was played, and the SDL_mixer device running on SDL's dummy driver. Clips are
 * generated tones, so no sound files are needed. Playing a clip returns a voice number, and that
 * number is then used to stop the voice, set its volume or ask about it. The recording device's
 * time moves only through Advance, while the SDL device has to be opened before it gives out
 * voices. The SDL tests choose their driver through an environment variable, which the whole
 * process shares.
 */
#include "platform/AudioDevice.h"
#include "platform/Context.h"

#include "platform/Log.h"
#include "platform/RecordingAudioDevice.h"
#include "platform/SdlMixerAudioDevice.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <limits>
#include <string>

namespace gp {
namespace {

// A quiet tone of the given length; what it sounds like does not matter here.
AudioClip Tone(const std::string& name, float seconds) {
    // The length of a clip lies in its sample count: seconds times the sample rate, with any
    // fraction of a sample cut off.
    std::vector<int16_t> samples(static_cast<size_t>(seconds * AudioClip::SampleRate));
    for (size_t i = 0; i < samples.size(); ++i)
        samples[i] = static_cast<int16_t>(8000.0 * std::sin(2.0 * 3.14159265 * 440.0 * double(i) / AudioClip::SampleRate));
    return AudioClip(name, std::move(samples));
}

// Gain is 10^(dB/20): -20 dB gives 0.1 and -6.0206 dB gives 0.5. Anything above 0 dB is held at 1,
// so the level can only lower a sound. NaN maps to silence instead of spreading into the volumes.
TEST(AudioDevice, DecibelsMapToGain) {
    struct Case {
        float db, gain;
    };
    const Case cases[] = {{0.0f, 1.0f},   {1.0f, 1.0f},    {20.0f, 1.0f}, {-6.0206f, 0.5f},
                          {-20.0f, 0.1f}, {-80.0f, 0.0f}, {-120.0f, 0.0f},
                          {std::numeric_limits<float>::quiet_NaN(), 0.0f}};
    for (auto [db, gain] : cases) EXPECT_NEAR(AudioDevice::DecibelsToGain(db), gain, 1e-4f) << db;

    RecordingAudioDevice device;
    EXPECT_EQ(device.EffectsGain(), 1.0f);
    // At -80 dB the formula alone would still give 0.0001. The exact comparison with 0 shows that
    // this level counts as full silence, while the decibel value reads back as it was set.
    device.SetEffectsDecibels(-80.0f);
    EXPECT_EQ(device.EffectsGain(), 0.0f);
    EXPECT_EQ(device.EffectsDecibels(), -80.0f);
}

TEST(RecordingAudioDevice, RecordsPlaysInOrderAndStops) {
    RecordingAudioDevice device;
    AudioClip pop = Tone("pops", 0.1f), music = Tone("music", 2.0f);
    int first = device.PlayOneShot(pop, 1.0f);
    // Advance moves the device's own time, which is why the loop started next is recorded at 0.05
    // s and the first shot at 0.
    device.Advance(0.05f);
    int loop = device.PlayLoop(music, 0.5f);
    int second = device.PlayOneShot(pop, 3.0f);

    ASSERT_EQ(device.Played().size(), 3u);
    const auto& p = device.Played();
    EXPECT_EQ(p[0].clip, "pops");
    EXPECT_FALSE(p[0].loop);
    EXPECT_EQ(p[0].time, 0.0f);
    EXPECT_EQ(p[1].clip, "music");
    EXPECT_TRUE(p[1].loop);
    EXPECT_EQ(p[1].volume, 0.5f);
    EXPECT_FLOAT_EQ(p[1].time, 0.05f);
    EXPECT_EQ(p[2].volume, 1.0f) << "volumes are held to 0..1";
    EXPECT_EQ((std::vector{p[0].voice, p[1].voice, p[2].voice}), (std::vector{first, loop, second}));
    EXPECT_NE(first, second);

    device.Stop(loop);
    // Stopping a voice a second time, or a number never given out, does nothing and adds no entry:
    // Stopped() holds the loop once.
    device.Stop(loop);
    device.Stop(12345);
    EXPECT_FALSE(device.IsPlaying(loop));
    EXPECT_EQ(device.Stopped(), std::vector{loop});

    device.Clear();
    EXPECT_TRUE(device.Played().empty());
    EXPECT_TRUE(device.Stopped().empty());
    EXPECT_TRUE(device.IsPlaying(second)) << "clearing the record stops nothing";
}

TEST(RecordingAudioDevice, OneShotsEndAfterTheirLengthLoopsDoNot) {
    RecordingAudioDevice device;
    int shot = device.PlayOneShot(Tone("hit", 0.2f), 1.0f);
    int loop = device.PlayLoop(Tone("music", 0.2f), 1.0f);
    device.SetVoiceVolume(loop, 0.25f);
    device.Advance(0.1f);
    EXPECT_TRUE(device.IsPlaying(shot));
    // The total is now 0.25 s, past the 0.2 s of both clips; the loop has the same length, so only
    // looping keeps it alive.
    device.Advance(0.15f);
    EXPECT_FALSE(device.IsPlaying(shot));
    EXPECT_TRUE(device.IsPlaying(loop));
    EXPECT_EQ(device.VoiceVolume(loop), 0.25f);
}

TEST(RecordingAudioDevice, AnEmptyClipPlaysNothing) {
    RecordingAudioDevice device;
    // A clip without samples gets no voice and leaves no entry in the record, whether it is played
    // once or looped.
    EXPECT_EQ(device.PlayOneShot(AudioClip(), 1.0f), AudioDevice::NoVoice);
    EXPECT_EQ(device.PlayLoop(AudioClip("none", {}), 1.0f), AudioDevice::NoVoice);
    EXPECT_TRUE(device.Played().empty());
}

// After 20 plays with a limit of 4 the record may hold 4 to 7 entries. Callers can rely on the
// latest four being there, but not on an exact size.
TEST(RecordingAudioDevice, KeepsABoundedRecordWhenAsked) {
    RecordingAudioDevice device(4);
    AudioClip clip = Tone("click", 0.05f);
    int last = AudioDevice::NoVoice;
    for (int i = 0; i < 20; ++i) last = device.PlayOneShot(clip, 1.0f);
    EXPECT_GE(device.Played().size(), 4u);
    EXPECT_LT(device.Played().size(), 8u);
    EXPECT_EQ(device.Played().back().voice, last) << "the latest are kept";
}

TEST(AudioDevice, AGamesDeviceIsASilentOneUntilOneIsSet) {
    AudioClip clip = Tone("click", 0.05f);
    Context game;
    // Even the silent default gives out real voice numbers, so game code needs no special case
    // when no device was set.
    EXPECT_NE(game.audio().PlayOneShot(clip, 1.0f), AudioDevice::NoVoice);

    RecordingAudioDevice mine;
    game.SetAudio(&mine);
    game.audio().PlayOneShot(clip, 1.0f);
    EXPECT_EQ(mine.Played().size(), 1u);
    // The context only borrows the device. Passing null puts it back on another one, so no pointer
    // to mine is left when mine is destroyed, which happens before game goes.
    game.SetAudio(nullptr);
    EXPECT_NE(&game.audio(), &mine);
}

// SDL_mixer on SDL's dummy driver: the real mixing code, no speakers.
class SdlMixerAudioDeviceTest : public ::testing::Test {
protected:
    // SDL reads the driver name when its audio starts, so the variable must be set before Open. If
    // the assertion fails here, GoogleTest skips the test body.
    void SetUp() override {
        setenv("SDL_AUDIODRIVER", "dummy", 1);
        ASSERT_TRUE(device.Open());
    }
    SdlMixerAudioDevice device;
};

TEST_F(SdlMixerAudioDeviceTest, PlaysStopsAndAppliesVolumes) {
    AudioClip clip = Tone("pops", 1.0f);
    int voice = device.PlayOneShot(clip, 0.5f);
    ASSERT_NE(voice, AudioDevice::NoVoice);
    EXPECT_TRUE(device.IsPlaying(voice));
    EXPECT_FLOAT_EQ(device.VoiceLevel(voice), 0.5f);

    device.SetEffectsDecibels(-6.0206f);
    // The level heard is the voice's own volume times the effects gain: 0.5 * 0.5 = 0.25. Changing
    // the effects level reaches voices that are already playing.
    EXPECT_NEAR(device.VoiceLevel(voice), 0.25f, 1e-4f);
    device.SetEffectsDecibels(-80.0f);
    EXPECT_EQ(device.VoiceLevel(voice), 0.0f);
    device.SetEffectsDecibels(1.0f);
    device.SetVoiceVolume(voice, 1.0f);
    EXPECT_FLOAT_EQ(device.VoiceLevel(voice), 1.0f);

    device.Stop(voice);
    EXPECT_FALSE(device.IsPlaying(voice));
    // A voice that has ended reads -1, which keeps it apart from one that plays at level 0.
    EXPECT_EQ(device.VoiceLevel(voice), -1.0f);
}

TEST_F(SdlMixerAudioDeviceTest, MusicDoesNotGoThroughTheEffectsLevel) {
    AudioClip clip = Tone("theme", 1.0f);
    int music = device.PlayLoop(clip, 0.5f, AudioGroup::Music);
    // Without a group argument a voice belongs to the effects, so it follows the effects level.
    int effect = device.PlayLoop(clip, 0.5f);
    device.SetEffectsDecibels(-80.0f);
    EXPECT_EQ(device.VoiceLevel(effect), 0.0f) << "sound switched off";
    EXPECT_FLOAT_EQ(device.VoiceLevel(music), 0.5f) << "the music plays on at its own volume";
    device.SetVoiceVolume(music, 1.0f);
    EXPECT_FLOAT_EQ(device.VoiceLevel(music), 1.0f);
    device.SetEffectsDecibels(0.0f);
}

TEST_F(SdlMixerAudioDeviceTest, ManyVoicesPlayAtOnce) {
    AudioClip clip = Tone("music", 0.5f);
    std::vector<int> voices;
    // SDL_mixer allocates 8 channels by default; forty loops at once show that the device is not
    // held to that number.
    for (int i = 0; i < 40; ++i) voices.push_back(device.PlayLoop(clip, 1.0f));
    EXPECT_EQ(device.Voices(), 40);
    for (int voice : voices) EXPECT_TRUE(device.IsPlaying(voice)) << voice;
}

TEST_F(SdlMixerAudioDeviceTest, VoicesEndWithTheClipAndTheDevice) {
    // Declared outside the block so the voice can still be asked about after its clip is
    // destroyed. It is a loop, so it could not have ended by itself.
    int voice = AudioDevice::NoVoice;
    {
        AudioClip gone = Tone("gone", 1.0f);
        voice = device.PlayLoop(gone, 1.0f);
        ASSERT_TRUE(device.IsPlaying(voice));
    }
    EXPECT_FALSE(device.IsPlaying(voice)) << "a clip that no longer exists cannot keep playing";

    AudioClip clip = Tone("wave", 1.0f);
    voice = device.PlayLoop(clip, 1.0f);
    device.Close();
    // Closing twice is harmless. After it, old voice numbers read as not playing and new plays
    // return NoVoice until the device is opened again.
    device.Close();
    EXPECT_FALSE(device.IsPlaying(voice));
    EXPECT_EQ(device.PlayOneShot(clip, 1.0f), AudioDevice::NoVoice);

    ASSERT_TRUE(device.Open());
    EXPECT_TRUE(device.IsPlaying(device.PlayOneShot(clip, 1.0f))) << "the clip is prepared again after reopening";
}

TEST(SdlMixerAudioDevice, WithoutAudioItSaysSoOnceAndStaysSilent) {
    // The bad driver name only has an effect if SDL audio has yet to start, so the test is skipped
    // when it already runs.
    if (SDL_WasInit(SDL_INIT_AUDIO)) GTEST_SKIP() << "SDL audio is already running in this process";
    const char* was = std::getenv("SDL_AUDIODRIVER");
    // The text is copied because the pointer from getenv may no longer be valid after setenv; from
    // here on the pointer serves only as a was-it-set flag.
    std::string previous = was ? was : "";
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    {
        LogCapture log;
        SdlMixerAudioDevice device;
        EXPECT_FALSE(device.Open());
        // Two failed opens and a play that gets no voice must still add up to a single logged
        // error.
        EXPECT_FALSE(device.Open());
        AudioClip clip = Tone("click", 0.05f);
        EXPECT_EQ(device.PlayOneShot(clip, 1.0f), AudioDevice::NoVoice);
        device.Stop(AudioDevice::NoVoice);
        device.SetEffectsDecibels(0.0f);
        EXPECT_EQ(log.Errors().size(), 1u);
        EXPECT_TRUE(log.Contains("audio"));
    }
    // Puts the variable back, or removes it if there was none, so later tests in this process see
    // the environment they expect. The checks above are EXPECTs, which do not return early, so
    // this is always reached.
    if (was)
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    else
        unsetenv("SDL_AUDIODRIVER");
}

}  // namespace
}  // namespace gp
