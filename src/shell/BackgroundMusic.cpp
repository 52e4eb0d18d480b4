#include "shell/BackgroundMusic.h"

#include "platform/AudioSource.h"
#include "platform/GameObject.h"

namespace gp {

std::function<AudioClip(const std::string&)> BackgroundMusic::pieces;

void BackgroundMusic::OnEnable() { started_ = false; }

void BackgroundMusic::Update() {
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
