/*
 * Update polls `pieces` until it returns a clip for `track`, then sets up the AudioSource on the
 * same object and plays it, with `started_` stopping the polling. OnEnable clears `started_`, so a
 * re-enabled object starts its piece again.
 */
#include "shell/BackgroundMusic.h"

#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace gp {

std::function<AudioClip(const std::string&)> BackgroundMusic::pieces;

void BackgroundMusic::OnEnable() { started_ = false; }

void BackgroundMusic::HoldIntoScene() {
    scene()->DontDestroyOnLoad(gameObject());
    // The listener holds a Ref and tests it, so a load after the component is gone does nothing.
    loadedListener_ = scene()->AddSceneLoadedListener([self = ref<BackgroundMusic>()](const std::string& name) {
        BackgroundMusic* m = self.get();
        if (!m || name == m->playsInto) return;
        m->scene()->Destroy(m->gameObject());
    });
}

void BackgroundMusic::OnDestroy() {
    // 0 stands for no listener, here and in Update's test.
    if (loadedListener_) scene()->RemoveSceneLoadedListener(loadedListener_);
    loadedListener_ = 0;
}

void BackgroundMusic::Update() {
    // Set after the component was added, so taken up here.
    if (!playsInto.empty() && !loadedListener_) HoldIntoScene();
    if (started_ || !pieces) return;
    AudioClip clip = pieces(track);
    if (clip.Empty()) return;
    auto* player = GetComponent<AudioSource>();
    if (!player) return;
    player->group = AudioGroup::Music;
    player->loop = true;
    player->clip = clip;
    player->Play();
    started_ = true;
}

}  // namespace gp
