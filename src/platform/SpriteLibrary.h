#pragma once
// Pictures by name. The game's content fills the library at start (its art
// is drawn procedurally); game code asks for "ball_RED" and gets a sprite.
// A sprite stays in the library while anything else holds it; when a scene
// closes, the sprites only the library still holds are let go, and with
// them their pixels (asked for again, they are made anew).
#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace gp {

class Sprite;

class SpriteLibrary final {
public:
    using Provider = std::function<std::shared_ptr<Sprite>(const std::string& name)>;
    // The provider makes a sprite on first request; results are cached.
    static void SetProvider(Provider provider);
    // Null for an empty name; a name the provider cannot make is logged once.
    static std::shared_ptr<Sprite> Get(const std::string& name);
    // Lets go of the sprites nobody but the library holds (the scene that
    // used them has closed); returns how many went.
    static size_t ReleaseUnused();
    // Sprites held now.
    static size_t Size();
    static void Clear();
};

}  // namespace gp
