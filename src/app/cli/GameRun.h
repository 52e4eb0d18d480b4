#pragma once
// Starting the game itself: window or headless, from the command line's
// options.
#include <cstdint>
#include <string>
#include <vector>

namespace gp {

class Context;

struct GameRunOptions {
    bool headless = false;
    int frames = 0;             // 0: until the window closes (headless: 1 frame)
    uint64_t seed = 1;
    int level = 0;              // 0: the stored open level
    std::string scene;          // empty: the map ("mapNew"), or the level itself with --autoplay
    std::string dataDir;        // empty: the default folder
    std::string screenshot;     // PNG path, empty for none
    bool dev = false;           // development keys
    bool autoplay = false;      // the autoplayer plays the level, in view
    std::string script;         // a session script to run (see tools/SessionScript.h)
    std::string report;         // where the session report goes: a file, "-" for standard output
    std::string journal;        // with a script: each step's line number, written as the step is done
    std::string clock;          // the local date and time the run starts at, YYYY-MM-DDTHH:MM:SS
    std::vector<std::string> links;  // deep links the game is opened with (--link)
    float adLoadSeconds = 1.0f;      // how long the house adverts take to load
    std::string adFail;              // advert kinds whose loads fail: banner,interstitial,rewarded
    int width = 540;            // pixels: the window (or the headless picture)
    int height = 960;
    bool sizeGiven = false;     // --window: this size, not the one the window had last time
    std::string renderer = "auto";  // auto, software or accelerated (see BackendOptions)
    std::string stats;          // JSON lines of start-up moments and frame counts, empty for none
    bool edit = false;          // `glimmerpop edit`: the level editor with `editFile`
    std::string editFile;       // the level the editor opens (may not exist yet); empty: a blank board
};

// Sets up storage, content and a backend, runs the frames, and returns the
// process exit code (messages already printed).
int RunGame(const GameRunOptions& options);

// The game's storage and content: seeds its random streams, loads and
// checks its item table, reads its service settings, registers the
// content, and opens its save file. Returns false (message printed) when
// the game cannot start. With `persist` false the save data stays in
// memory (tools never touch the player's progress).
bool PrepareGame(Context& game, const std::string& dataDir, uint64_t seed, bool persist = true);
// Ends what the game runs beside its frames (the editor's search), and
// closes its save file.
void ShutdownGame(Context& game);

// Reads level `level` of the game with its reader, without a word to the
// log; false with `error` ("Levels/7:12: ...") when the game could not
// play it.
bool CheckLevel(Context& game, int level, std::string& error);

}  // namespace gp
