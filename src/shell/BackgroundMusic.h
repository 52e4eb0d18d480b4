#pragma once
// The music of a scene, on the scene's music player (the AudioSource of the
// same object, in the music group, which the effects' "soundVolume" does
// not reach): it loops the scene's piece from the moment the piece is
// ready (the first run renders it while the game goes on) for as long as
// the object is active. The player's volume and mute, which the switches
// set, apply as it plays.
#include <functional>
#include <string>

#include "platform/AudioClip.h"
#include "platform/Component.h"

namespace gp {

class Context;

// Where a game's music comes from: the piece called `track` when it is
// ready, else an empty clip (and it is being made ready). The content gives
// the game its own pieces as it builds a scene, unless the game has some
// already (a test's); without any there is no music.
struct MusicPieces final {
    std::function<AudioClip(const std::string& track)> piece;
    static MusicPieces& Of(Context& context);
};

class BackgroundMusic final : public Component {
public:
    std::string track;  // the piece: "menu", "map" or "game"
    // A piece that starts ahead of its scene (the splash starts the menu's
    // waltz): the object survives the load of that scene, which takes the
    // player over and keeps it playing, and goes with the load of any other.
    std::string playsInto;

    bool playing() const { return started_; }

    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

private:
    void HoldIntoScene();
    bool started_ = false;
    int loadedListener_ = 0;
};

}  // namespace gp
