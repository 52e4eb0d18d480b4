#pragma once
// Playing the editor's level in the game scene, as a player meets it
// ("Try it"), or watching the solver's win played there ("Show me"), and
// coming back to the editor afterwards with the level as it was.
//
// A trial is a rehearsal: the game's save data is held (Prefs::BeginScratch), so
// whatever the level does to lives, gems, stars or the open level is put
// back when the editor opens again, and nothing of it reaches the save
// file. Ending the level, giving it up or leaving it from the pause page
// goes back to the editor instead of the map. "Show me" plays the win as
// the solver found it: from the solver's seed, on the save data of a new
// player (the solver's own), as the level number the solver reads a file
// as; the steps go through the player's input path, frame by frame in view.
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace gp {
class Context;
class Scene;
}

namespace gp::content {

class EditorTrial final {
public:
    // The level number a trial plays as: none of the map's levels, so no
    // tutorial or tip of a shipped level shows.
    static constexpr int kTryLevel = 9999;
    // The level number the solver gives a level read from a file.
    static constexpr int kShowLevel = 1;

    struct Options {
        std::string levelText;
        bool showMe = false;
        std::vector<std::string> aims;  // Show me: the win's steps
        uint64_t seed = 1;              // Show me: the seed the win was found with
    };
    // Loads the game scene with the level (at the end of this frame).
    static void Start(Scene& scene, const Options& options);
    static bool active(Context& context);
    // Puts everything back (the editor calls it when it opens).
    static void End(Context& context);
    // Called as the game scene is built.
    static void BeforeGameScene(Context& context);

    // Plays steps ("@3,4", "1.20,2.50", "swap") in the game scene once it has
    // loaded, through the player's input path. Given to the game by whoever
    // drives its frames (the command line's game run); a game given none
    // cannot show a win.
    using Demonstration = std::function<void(const std::vector<std::string>& aims)>;
    static void SetDemonstration(Context& context, Demonstration demonstrate);
    static bool CanDemonstrate(Context& context);
};

}  // namespace gp::content
