#pragma once
// Pictures by name. The game's content fills the library at start (its art
// is drawn procedurally); game code asks for "ball_RED" and gets a sprite.
// When a scene closes, the library lets go of the sprites only it still
// holds. The others (those the new scene shows too, or objects that
// outlive scenes) let go of their pixels as well, which the library keeps
// until the new scene's first frame is drawn: what that frame draws is
// taken back, and the rest goes then (a sprite drawn later makes its
// pixels anew).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace gp {

class Sprite;

class SpriteLibrary final {
public:
    using Provider = std::function<std::shared_ptr<Sprite>(const std::string& name)>;
    // The provider makes a sprite on first request; results are cached.
    static void SetProvider(Provider provider);
    // Null for an empty name; a name the provider cannot make is logged once.
    static std::shared_ptr<Sprite> Get(const std::string& name);
    // A scene closed: lets go of the sprites nobody but the library holds
    // and of the pixels of the rest (Sprite::ReleasePixels), keeping those
    // pixels until ReleaseKept; returns how many sprites went.
    static size_t ReleaseAfterSceneChange();
    // The new scene's first frame has been drawn: lets go of the pixels kept.
    static void ReleaseKept();
    // The names of the sprites that hold their pixels now, in name order.
    static std::vector<std::string> WithPixels();
    static void Clear();
};

}  // namespace gp
