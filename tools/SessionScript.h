#pragma once
// Drives a whole session of the game from a text script, one step a line,
// through the same input path as a player (`glimmerpop --script FILE`).
// Used by the command line, the end-to-end tests and every later check of
// menus, screens, the clock and the application's background.
//
// Steps:
//   wait SECONDS             frames for that long (in the background: the
//                            clock moves on with no frames, as a sleeping app)
//   press SCREEN/BUTTON      clicks the centre of the active button BUTTON on
//                            the active screen object SCREEN
//   press NAME               clicks an active button or collider object NAME
//   shoot X,Y | shoot @R,C   aims (press, hold, drag) and releases a shot
//   swap                     clicks the swap button
//   key NAME [SECONDS]       presses a key (escape, left, space, a, 1, f11,
//                            ...), holds it one frame or that long, lets go
//   pad BUTTON               presses a gamepad button for one frame (a, b,
//                            x, y, start, back, leftshoulder, dpup, ...);
//                            pad plug / pad unplug plug the pad in or out
//   pad-axis AXIS VALUE SECONDS  leans a pad axis (leftx, lefty, rightx,
//                            righty, lefttrigger, righttrigger) to VALUE
//                            (-1 to 1) for that long, then lets it go
//   touch X,Y                a finger taps the point X,Y
//   drag X,Y X,Y             a finger goes down at the first point, slides
//                            to the second and lifts there; points of touch
//                            and drag are on the 1080 x 1920 portrait screen
//                            the game is laid out on, origin at the top-left
//   until STATE [SECONDS]    frames until the game state is STATE
//   until-scene NAME [SECONDS]
//   autoplay                 the autoplayer plays the current level to its end
//   clock +SECONDS | -SECONDS  the local clock jumps, as over an absence: the
//                            application leaves, the clock moves, it returns
//   background | foreground  the application leaves and comes back
//   screenshot FILE          the screen as it is now, as a PNG
//   link URL                 the game is opened through a deep link
//   quit                     the application quits (the script ends)
//   paint R,C KIND           in the level editor: paints cell (row, column)
//                            with a kind (its name or its item-table index)
//   erase R,C                empties that cell
//   set FIELD VALUE          changes a header field (editor/HeaderFields.h)
//   save PATH                saves the level there
//   until-verdict winnable|none SECONDS
//                            frames until the verdict on the level is that
// When the game quits by itself (its exit page), the script ends there.
//   # ...                    a comment; blank lines are skipped
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "core/GameState.h"
#include "platform/Input.h"

namespace gp {

class GameObject;
class Scene;

struct ScriptStep {
    enum class Kind { Wait, Press, Shoot, Swap, Key, Pad, PadAxis, Touch, Drag, Until, UntilScene, Autoplay, Clock,
                      Background, Foreground, Screenshot, Link, Quit, Paint, Erase, Set, Save, UntilVerdict };
    Kind kind = Kind::Wait;
    int line = 0;
    double seconds = 0;        // wait, until, until-scene (time-out), clock
    std::string screen;        // press: the screen object ("" for a bare name)
    std::string target;        // press: the button; until-scene: the scene; screenshot, save: the file;
                               // paint: the kind; set: the field; until-verdict: the verdict
    std::string value;         // set: the value
    bool cell = false;         // shoot: @row,col
    float a = 0, b = 0;        // shoot: x,y or row,col; paint, erase: row,col; touch, drag: the (first) point
    float c = 0, d = 0;        // drag: the second point
    KeyCode key = KeyCode::None;             // key
    PadButton button = PadButton::Count;     // pad (Count: plug or unplug, as `target` says)
    PadAxis axis = PadAxis::Count;           // pad-axis
    float axisValue = 0;                     // pad-axis
    GameState state = GameState::Loading;  // until
};

// Reads a whole script. On the first bad line returns false with `error`
// set to "FILE:LINE: message".
bool ParseSessionScript(const std::string& text, const std::string& file, std::vector<ScriptStep>& steps,
                        std::string& error);

class SessionRunner final {
public:
    // `frame` runs one frame of `scene` (events, input, tick, drawing);
    // `stopped` tells that the window was closed; `screenshot` writes the
    // screen as it is to a PNG (false when it could not).
    SessionRunner(Scene& scene, std::string file, std::function<void()> frame, std::function<bool()> stopped,
                  std::function<bool(const std::string&)> screenshot);

    // Runs the steps in order. False with `error` ("FILE:LINE: message")
    // at the first step that cannot be done.
    bool Run(const std::vector<ScriptStep>& steps, std::string& error);
    bool quit() const { return quit_; }
    // Told of each step once it is done (its last frame shown and saved).
    std::function<void(const ScriptStep&)> onStepDone;

private:
    bool Step(const ScriptStep& s, std::string& why);
    bool Press(const ScriptStep& s, std::string& why);
    bool ClickAt(GameObject* button, std::string& why);
    bool Pad(const ScriptStep& s, std::string& why);
    bool Finger(const ScriptStep& s, std::string& why);
    bool Frames(double seconds, std::string& why);
    bool EditorStep(const ScriptStep& s, std::string& why);
    bool FramesUntil(const std::function<bool()>& done, double seconds, std::string& why);
    void Frame();

    Scene& scene_;
    std::string file_;
    std::function<void()> frame_;
    std::function<bool()> stopped_;
    std::function<bool(const std::string&)> screenshot_;
    bool quit_ = false;
};

// The report written at the end of a session: the scene, the game state,
// the active screen objects in the order shown, the level map (when the
// scene has one), every stored preference, the outside services' settings,
// the warnings and errors of the log and the level editor's verdict (state,
// shots, stars; null when the editor was not opened), as one JSON object.
class Context;

struct SessionReport {
    std::string scene;
    GameState state = GameState::Loading;
    std::vector<std::string> screens;
    // The map: its levels, the highest open one, where the character stands
    // and whether she is walking.
    struct Map {
        bool present = false;
        int levels = 0, current = 0, character = 0;
        bool walking = false;
    } map;
    std::vector<std::string> log;
    // What the save notice shows ("" when nothing).
    std::string saveNotice;
    // The level editor's verdict, when the editor was opened in the run.
    bool hasVerdict = false;
    std::string verdictState;
    int verdictShots = 0, verdictStars = 0;
    std::vector<std::string> verdictReasons;  // no win: why, when it is plain
    // Reads what the live scene shows (before it is torn down), and
    // remembers the game it belongs to.
    void Capture(const Scene& scene);
    // With the game's stored preferences and settings as they are now.
    std::string ToJson() const;
    Context* game = nullptr;
};

// What a session showed, as it showed it, for a test that kills the game
// from outside and then checks the save against it: a line "step LINE"
// once a script step is done, "scene NAME" when a scene is loaded, "state
// NAME" when the game enters a state and "screen NAME" when a screen
// opens. The lines of a frame are written at its end, after what the
// frame changed was saved, and each reaches the kernel at once (a killed
// process loses none of them).
class SessionJournal final {
public:
    ~SessionJournal();
    // False with `error` set when the file cannot be written.
    bool Open(const std::string& path, std::string& error);
    bool open() const { return file_ != nullptr; }
    void Step(int line);
    // At the end of each frame.
    void Frame(const Scene& scene);

private:
    void Line(const std::string& text);
    std::FILE* file_ = nullptr;
    std::string scene_;
    GameState state_ = GameState::Loading;
    std::vector<std::string> screens_;
};

}  // namespace gp
