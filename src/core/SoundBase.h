#pragma once
// The sound table: one object a game keeps for its whole run (its scene's
// sole SoundBase) that every part of the game plays its effects from.
// Slots hold one clip or a list of clips.
#include <map>
#include <string>
#include <vector>

#include "platform/AudioClip.h"
#include "platform/AudioSource.h"
#include "platform/Component.h"

namespace gp {

class SoundBase final : public Component {
public:
    // The scene's table; null before one is made.
    static SoundBase* In(const Scene& scene);

    AudioSource* audioSource = nullptr;  // the effect player, on this object
    // A scene's own effect player, which then plays the table's sounds in
    // its place: the main menu's, which the menu's sound switch mutes.
    // It ends with its scene.
    Ref<AudioSource> scenePlayer;
    std::map<std::string, std::vector<AudioClip>> slots;  // "combo" -> its clips
    std::vector<std::string> clipsPlaying;  // started through PlayLimitSound just now

    // Clip i of a slot, or nullptr.
    const AudioClip* Clip(const std::string& slot, int index = 0) const;
    const std::vector<AudioClip>* List(const std::string& slot) const;

    // The player the table's sounds go to now.
    AudioSource* Player() const;

    void PlaySound(const AudioClip* clip);
    void PlaySoundsRandom(const std::vector<AudioClip>& clips);
    void PlayLimitSound(const AudioClip* clip);

    // Plays clip `index` of `slot` once on the scene's table's player at
    // volume 1; the way most of the game plays its effects. Silent when the
    // scene has no table.
    static void Play(const Scene& scene, const std::string& slot, int index = 0);

    void Awake() override;
    void OnDestroy() override;

private:
    Routine ForgetLimited(std::string name);
};

}  // namespace gp
