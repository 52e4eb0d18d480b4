/*
 * Starts a scene's music by asking for its piece in Update until the clip is there, then rests
 * until the object is enabled again. With playsInto set, Update also carries the object over scene
 * loads, and a listener destroys it when a different scene loads.
 */
#include "shell/BackgroundMusic.h"

#include "platform/AudioSource.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"

namespace gp {

MusicPieces& MusicPieces::Of(Context& context) { return context.Get<MusicPieces>(); }

void BackgroundMusic::OnEnable() { started_ = false; }

void BackgroundMusic::HoldIntoScene() {
    scene()->DontDestroyOnLoad(gameObject());
    // A nonzero id also keeps Update from calling this again.
    loadedListener_ = scene()->AddSceneLoadedListener([self = ref<BackgroundMusic>()](const std::string& name) {
        BackgroundMusic* m = self.get();
        if (!m || name == m->playsInto) return;
        m->scene()->Destroy(m->gameObject());
    });
}

void BackgroundMusic::OnDestroy() {
    if (loadedListener_) scene()->RemoveSceneLoadedListener(loadedListener_);
    loadedListener_ = 0;
}

void BackgroundMusic::Update() {
    // Set after the component was added, so taken up here.
    if (!playsInto.empty() && !loadedListener_) HoldIntoScene();
    const MusicPieces& pieces = MusicPieces::Of(context());
    if (started_ || !pieces.piece) return;
    AudioClip clip = pieces.piece(track);
    // started_ stays false here, so the next frame asks again.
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
