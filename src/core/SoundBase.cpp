/*
 * Plays effects from named slots of clips through an audio source kept across scene changes. The
 * static entry finds the scene's table, looks the clip up by slot and index, and passes it to
 * whichever player is current; a missing table, clip or player ends in silence. Limited sounds
 * also go through a list of names, which holds back quick repeats.
 */
#include "core/SoundBase.h"

#include <algorithm>

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SoleInstance.h"

namespace gp {

SoundBase* SoundBase::In(const Scene& scene) { return scene.Sole<SoundBase>(); }

void SoundBase::Awake() {
    // Without the claim nothing below runs: the object is not kept across scenes and gets no
    // player here.
    if (!ClaimSole(this)) return;
    scene()->DontDestroyOnLoad(gameObject());
    audioSource = GetComponent<AudioSource>();
    if (!audioSource) audioSource = gameObject()->AddComponent<AudioSource>();
    audioSource->volume = 0;  // the profile sets it from the stored "Sound"
}

void SoundBase::OnDestroy() { ReleaseSole(this); }

const std::vector<AudioClip>* SoundBase::List(const std::string& slot) const {
    auto it = slots.find(slot);
    return it == slots.end() ? nullptr : &it->second;
}

const AudioClip* SoundBase::Clip(const std::string& slot, int index) const {
    const auto* list = List(slot);
    if (!list || index < 0 || size_t(index) >= list->size()) return nullptr;
    return &(*list)[size_t(index)];
}

AudioSource* SoundBase::Player() const {
    AudioSource* own = scenePlayer.get();
    return own ? own : audioSource;
}

void SoundBase::PlaySound(const AudioClip* clip) {
    if (AudioSource* player = Player(); clip && player) player->PlayOneShot(*clip, 1);
}

void SoundBase::PlaySoundsRandom(const std::vector<AudioClip>& clips) {
    if (clips.empty()) return;
    PlaySound(&clips[size_t(context().gameRandom().Range(0, int(clips.size())))]);
}

void SoundBase::PlayLimitSound(const AudioClip* clip) {
    if (!clip) return;
    // Names are compared, not pointers, so a second call within 0.01 s is dropped.
    if (std::find(clipsPlaying.begin(), clipsPlaying.end(), clip->Name()) != clipsPlaying.end()) return;
    clipsPlaying.push_back(clip->Name());
    PlaySound(clip);
    StartCoroutine(ForgetLimited(clip->Name()));
}

// Takes the name by value, since the coroutine runs on after its caller has returned.
Routine SoundBase::ForgetLimited(std::string name) {
    co_await WaitSeconds(0.01f);
    clipsPlaying.erase(std::remove(clipsPlaying.begin(), clipsPlaying.end(), name), clipsPlaying.end());
}

void SoundBase::Play(const Scene& scene, const std::string& slot, int index) {
    if (SoundBase* table = In(scene)) table->PlaySound(table->Clip(slot, index));
}

}  // namespace gp
