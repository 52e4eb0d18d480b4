/*
 * Turns a plain text script into steps, plays them against a running scene, and records what came
 * of it. Parsing checks a line's form before anything runs; a step is then carried out by
 * injecting pointer, touch, key and gamepad input and running frames through the caller's
 * callback, so the game reacts as it would to a person. Steps run strictly in order and the first
 * that fails ends the run with a file and line message. Steps for the level editor take a separate
 * path and need its scene open. The report is a snapshot of the scene turned into JSON, while the
 * journal writes a line as the scene, state or screens change.
 */
#include "tools/SessionScript.h"

#include <fmt/format.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <thread>
#include <sstream>

#include "platform/Context.h"
#include "platform/Backend.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/Collider2D.h"
#include "platform/DeepLinks.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/JsonText.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/UIButton.h"
#include "platform/UILayout.h"
#include "services/ServiceSettings.h"
#include "platform/UIRect.h"
#include "core/PrefKeys.h"
#include "progress/LevelsMap.h"
#include "progress/MapCamera.h"
#include "progress/MapLevel.h"
#include "progress/WaypointsMover.h"
#include "rules/AnimationManager.h"
#include "rules/GameEvent.h"
#include "shell/SaveNotice.h"
#include "content/EditorActions.h"
#include "editor/EditorSession.h"
#include "editor/HeaderFields.h"
#include "tools/Autoplayer.h"
#include "tools/ScriptedPlayer.h"

namespace gp {

namespace {

constexpr double kUntilSeconds = 60;       // default time-out of `until`
constexpr int kScriptPad = 0;              // the gamepad and the finger of scripts
constexpr int kScriptFinger = 1;
constexpr int kDragFrames = 15;            // a drag's slide: a quarter of a second
constexpr double kUntilSceneSeconds = 10;  // and of `until-scene`

// Splits at any run of white space and knows no quoting, so a word such as a file name or an
// object's name cannot hold a space. A blank line gives an empty list, which callers must test
// before they look at the first word.
std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

// The whole text has to be the number: "12x" makes stod use 2 of 3 characters and is refused. stod
// also reads "inf" and "nan", which the isfinite test turns away, and it throws on words and on
// values out of range. `out` may have been written even when the result is false.
bool Number(const std::string& s, double& out) {
    try {
        size_t used = 0;
        out = std::stod(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

bool StateNamed(const std::string& name, GameState& out) {
    // Scripts written before the name was put right still read.
    if (name == "WinProccess") {
        out = GameState::WinProcess;
        return true;
    }
    // Walks the enum by value, taking WaitForTarget2 as its last member. A state added after that
    // one could not be named in a script until this bound moves.
    for (int i = 0; i <= int(GameState::WaitForTarget2); ++i)
        if (name == ToString(GameState(i))) {
            out = GameState(i);
            return true;
        }
    return false;
}

// A step's words into a step, or a message saying what is wrong.
std::string ParseStep(const std::vector<std::string>& w, ScriptStep& s) {
    using K = ScriptStep::Kind;
    // The caller must pass at least one word. The texts returned here carry no file or line, since
    // ParseSessionScript puts those in front; an empty string means the step is good.
    const std::string& op = w[0];
    // Counts the words after the operation's name. Each branch tests this before it touches w[1]
    // or later words, so the order of the conditions matters.
    auto arity = [&](size_t lo, size_t hi) { return w.size() - 1 >= lo && w.size() - 1 <= hi; };
    auto seconds = [&](const std::string& text, double& out, bool allowNegative) {
        return Number(text, out) && (allowNegative || out >= 0);
    };
    if (op == "wait") {
        s.kind = K::Wait;
        if (!arity(1, 1) || !seconds(w[1], s.seconds, false)) return "wait takes a number of seconds (0 or more)";
    } else if (op == "press") {
        s.kind = K::Press;
        if (!arity(1, 1)) return "press takes SCREEN/BUTTON or the name of one object";
        // "press Map/Play" looks for Play under the screen Map, while "press Play" leaves the
        // screen empty and searches the whole scene. A second slash is refused, as the target
        // names one object and not a path.
        size_t slash = w[1].find('/');
        if (slash == std::string::npos) {
            s.target = w[1];
        } else {
            s.screen = w[1].substr(0, slash);
            s.target = w[1].substr(slash + 1);
            if (s.screen.empty() || s.target.empty() || s.target.find('/') != std::string::npos)
                return "press takes SCREEN/BUTTON, not \"" + w[1] + "\"";
        }
    } else if (op == "shoot") {
        s.kind = K::Shoot;
        if (!arity(1, 1)) return "shoot takes X,Y or @ROW,COL";
        std::string body = w[1];
        // The @ picks a cell instead of a world point: "@3,5" sets `cell`, cuts the text to "3,5"
        // and ends with a = 3 (row) and b = 5 (column). Without it "1.5,-2" is kept as x and y,
        // fractions and negative values included.
        if (!body.empty() && body[0] == '@') {
            s.cell = true;
            body = body.substr(1);
        }
        size_t comma = body.find(',');
        double a = 0, b = 0;
        if (comma == std::string::npos || !Number(body.substr(0, comma), a) || !Number(body.substr(comma + 1), b))
            return "shoot: \"" + w[1] + "\" is neither a point X,Y nor a cell @ROW,COL";
        // Only cells are held to whole numbers and to columns 0 to 10, the 11 cells of a row. The
        // row has no upper bound here because the parser does not know the level.
        if (s.cell && (a != std::floor(a) || b != std::floor(b) || a < 0 || b < 0 || b > 10))
            return "shoot: \"" + w[1] + "\" is not a cell (row 0 or more, column 0 to 10)";
        s.a = float(a);
        s.b = float(b);
    } else if (op == "swap") {
        s.kind = K::Swap;
        if (!arity(0, 0)) return "swap takes nothing";
    } else if (op == "key") {
        s.kind = K::Key;
        if (!arity(1, 2)) return "key takes NAME [SECONDS]";
        s.key = KeyCodeNamed(w[1]);
        if (s.key == KeyCode::None)
            return "key: \"" + w[1] + "\" is no key (escape, left, right, up, down, space, return, tab, a to z, 0 to 9, "
                   "f1 to f12)";
        if (w.size() == 3 && !seconds(w[2], s.seconds, false)) return "key: \"" + w[2] + "\" is no number of seconds";
    } else if (op == "pad") {
        s.kind = K::Pad;
        if (!arity(1, 1)) return "pad takes a BUTTON, plug or unplug";
        s.button = PadButtonNamed(w[1]);
        // The word is kept besides the button, because plug and unplug leave `button` at Count and
        // SessionRunner::Pad tells them apart by this text.
        s.target = w[1];
        if (s.button == PadButton::Count && w[1] != "plug" && w[1] != "unplug")
            return "pad: \"" + w[1] + "\" is no gamepad button (a, b, x, y, back, guide, start, leftstick, rightstick, "
                   "leftshoulder, rightshoulder, dpup, dpdown, dpleft, dpright) nor plug or unplug";
    } else if (op == "pad-axis") {
        s.kind = K::PadAxis;
        if (!arity(3, 3)) return "pad-axis takes AXIS VALUE SECONDS";
        s.axis = PadAxisNamed(w[1]);
        if (s.axis == PadAxis::Count)
            return "pad-axis: \"" + w[1] + "\" is no axis (leftx, lefty, rightx, righty, lefttrigger, righttrigger)";
        double v = 0;
        if (!Number(w[2], v) || v < -1 || v > 1) return "pad-axis: \"" + w[2] + "\" is no value from -1 to 1";
        s.axisValue = float(v);
        if (!seconds(w[3], s.seconds, false)) return "pad-axis: \"" + w[3] + "\" is no number of seconds";
    } else if (op == "touch" || op == "drag") {
        s.kind = op == "touch" ? K::Touch : K::Drag;
        const size_t points = op == "touch" ? 1 : 2;
        if (!arity(points, points)) return op == "touch" ? "touch takes X,Y" : "drag takes X,Y X,Y";
        // The first point goes to a and b, the second to c and d: "drag 100,200 300,400" gives a =
        // 100, b = 200, c = 300, d = 400. The edges 1080 and 1920 themselves are accepted.
        for (size_t i = 0; i < points; ++i) {
            const std::string& text = w[1 + i];
            size_t comma = text.find(',');
            double x = 0, y = 0;
            if (comma == std::string::npos || !Number(text.substr(0, comma), x) || !Number(text.substr(comma + 1), y) ||
                x < 0 || y < 0 || x > 1080 || y > 1920)
                return op + ": \"" + text + "\" is no point X,Y of the 1080 x 1920 screen";
            (i == 0 ? s.a : s.c) = float(x);
            (i == 0 ? s.b : s.d) = float(y);
        }
    } else if (op == "until") {
        s.kind = K::Until;
        // The default goes in first and the optional third word overwrites it, so "until STATE"
        // waits 60 seconds and "until STATE 5" waits 5.
        s.seconds = kUntilSeconds;
        if (!arity(1, 2)) return "until takes STATE [SECONDS]";
        if (!StateNamed(w[1], s.state)) return "until: \"" + w[1] + "\" is no game state";
        if (w.size() == 3 && !seconds(w[2], s.seconds, false)) return "until: \"" + w[2] + "\" is no number of seconds";
    } else if (op == "until-scene") {
        s.kind = K::UntilScene;
        s.seconds = kUntilSceneSeconds;
        if (!arity(1, 2)) return "until-scene takes NAME [SECONDS]";
        s.target = w[1];
        if (!Scene::HasScene(s.target)) return "until-scene: \"" + s.target + "\" is no scene";
        if (w.size() == 3 && !seconds(w[2], s.seconds, false))
            return "until-scene: \"" + w[2] + "\" is no number of seconds";
    } else if (op == "autoplay") {
        s.kind = K::Autoplay;
        if (!arity(0, 0)) return "autoplay takes nothing";
    } else if (op == "clock") {
        s.kind = K::Clock;
        // The sign is compulsory, so that a shift cannot be mistaken for a time to set: "clock
        // +3600" moves an hour on, "clock -3600" an hour back, and "clock 3600" is refused. This
        // is the one step that lets its seconds be negative.
        if (!arity(1, 1) || (w[1][0] != '+' && w[1][0] != '-') || !seconds(w[1], s.seconds, true))
            return "clock takes +SECONDS or -SECONDS";
    } else if (op == "background" || op == "foreground") {
        s.kind = op == "background" ? K::Background : K::Foreground;
        if (!arity(0, 0)) return op + " takes nothing";
    } else if (op == "screenshot") {
        s.kind = K::Screenshot;
        if (!arity(1, 1)) return "screenshot takes a file name";
        s.target = w[1];
    } else if (op == "link") {
        s.kind = K::Link;
        if (!arity(1, 1)) return "link takes the link's text (one word)";
        s.target = w[1];
    } else if (op == "quit") {
        s.kind = K::Quit;
        if (!arity(0, 0)) return "quit takes nothing";
    } else if (op == "paint" || op == "erase") {
        s.kind = op == "paint" ? K::Paint : K::Erase;
        if (op == "paint" ? !arity(2, 2) : !arity(1, 1)) return op == "paint" ? "paint takes R,C KIND" : "erase takes R,C";
        size_t comma = w[1].find(',');
        double r = 0, c = 0;
        // A first, coarse check that needs no open level. Whether the cell lies on the board being
        // edited, and whether the kind to paint exists, can only be told in EditorStep.
        if (comma == std::string::npos || !Number(w[1].substr(0, comma), r) || !Number(w[1].substr(comma + 1), c) ||
            r != std::floor(r) || c != std::floor(c) || r < 0 || c < 0 || c > 10 || r >= 120)
            return op + ": \"" + w[1] + "\" is not a cell R,C (row 0 to 119, column 0 to 10)";
        s.a = float(r);
        s.b = float(c);
        if (op == "paint") s.target = w[2];
    } else if (op == "set") {
        s.kind = K::Set;
        if (!arity(2, 2)) return "set takes FIELD VALUE";
        s.target = w[1];
        s.value = w[2];
    } else if (op == "save") {
        s.kind = K::Save;
        if (!arity(1, 1)) return "save takes a file name";
        s.target = w[1];
    } else if (op == "until-verdict") {
        s.kind = K::UntilVerdict;
        if (!arity(2, 2)) return "until-verdict takes winnable|none SECONDS";
        if (w[1] != "winnable" && w[1] != "none") return "until-verdict: \"" + w[1] + "\" is neither winnable nor none";
        s.target = w[1];
        if (!seconds(w[2], s.seconds, false)) return "until-verdict: \"" + w[2] + "\" is no number of seconds";
    } else {
        return "unknown step \"" + op + "\"";
    }
    return "";
}

// Searches depth first in child order and returns the first match; the root itself is not a
// candidate. An inactive child is skipped with everything below it, and so is one already marked
// for destruction, which can still be in the list.
GameObject* ActiveDescendant(GameObject* root, const std::string& name) {
    for (GameObject* c : root->children()) {
        if (!c->activeInHierarchy() || c->pendingDestroy()) continue;
        if (c->name == name) return c;
        if (GameObject* f = ActiveDescendant(c, name)) return f;
    }
    return nullptr;
}

// When there is a UIButton it alone decides, so a disabled button is not rescued by a collider on
// the same object. Objects without one, such as those in the world, count as clickable if they
// have a collider.
bool Clickable(GameObject* o) {
    if (auto* b = o->GetComponent<UIButton>()) return b->enabled() && b->interactable;
    return o->GetComponent<Collider2D>() != nullptr;
}

}  // namespace

// Appends to `steps` and stops at the first bad line. The steps before that line are then already
// in the list, so a caller must not run the list after a false result.
bool ParseSessionScript(const std::string& text, const std::string& file, std::vector<ScriptStep>& steps,
                        std::string& error) {
    std::istringstream in(text);
    std::string line;
    // Blank and comment lines are counted too, which keeps the number in messages and in
    // ScriptStep::line equal to the one a text editor shows.
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto w = Words(line);
        // A # starts a comment only at the first word of a line. In "swap # again" it is an
        // ordinary word, and the step fails for having too many.
        if (w.empty() || w[0][0] == '#') continue;
        ScriptStep s;
        s.line = n;
        if (std::string why = ParseStep(w, s); !why.empty()) {
            error = fmt::format("{}:{}: {}", file, n, why);
            return false;
        }
        steps.push_back(s);
    }
    return true;
}

// `stopped` and `screenshot` may be empty: without the first no window is ever taken as closed,
// without the second every screenshot step fails. `frame` is called without a test and must be
// set.
SessionRunner::SessionRunner(Scene& scene, std::string file, std::function<void()> frame,
                             std::function<bool()> stopped, std::function<bool(const std::string&)> screenshot)
    : scene_(scene),
      file_(std::move(file)),
      frame_(std::move(frame)),
      stopped_(std::move(stopped)),
      screenshot_(std::move(screenshot)) {}

// Returns true also when the game quits part way through and later steps are left undone; only a
// step that fails gives false.
bool SessionRunner::Run(const std::vector<ScriptStep>& steps, std::string& error) {
    for (const ScriptStep& s : steps) {
        std::string why;
        if (!Step(s, why)) {
            error = fmt::format("{}:{}: {}", file_, s.line, why);
            return false;
        }
        // Called after success only, and before the test for quitting, so the step that ends the
        // game is still reported as done.
        if (onStepDone) onStepDone(s);
        // The game may quit by itself (its exit page): the rest of the
        // script has no application left to drive.
        if (quit_ || scene_.quitRequested()) break;
    }
    return true;
}

void SessionRunner::Frame() { frame_(); }

// Runs frames until that much game time has passed. A game that quits meanwhile ends the wait
// without an error, as Run then stops by itself; a closed window is a failure. Zero or negative
// seconds run no frame.
bool SessionRunner::Frames(double seconds, std::string& why) {
    // The small margin absorbs rounding in the summed frame times. Should 60 frames add up to a
    // hair less than one second, "wait 1" would otherwise run a 61st.
    const double end = scene_.frameTime() + seconds - 1e-9;
    while (scene_.frameTime() < end && !scene_.quitRequested()) {
        if (stopped_ && stopped_()) {
            why = "the window was closed";
            return false;
        }
        Frame();
    }
    return true;
}

// There are two kinds of false: with `why` filled the game or window has gone, with `why` still
// empty the time ran out, and the caller words that message itself. The condition is tested before
// the clock, so one that already holds succeeds even with 0 seconds and without a frame.
bool SessionRunner::FramesUntil(const std::function<bool()>& done, double seconds, std::string& why) {
    const double end = scene_.frameTime() + seconds;
    while (!done()) {
        if (scene_.frameTime() >= end) return false;
        if (scene_.quitRequested()) {
            why = "the game quit";
            return false;
        }
        if (stopped_ && stopped_()) {
            why = "the window was closed";
            return false;
        }
        Frame();
    }
    return true;
}

bool SessionRunner::ClickAt(GameObject* button, std::string& why) {
    // As a player does, wait for the screen to finish opening: a button
    // still growing into place moves under the finger.
    auto settling = [&] {
        // The parents are checked as well, since a screen that grows or slides carries its buttons
        // along while the button itself has no tween of its own.
        for (GameObject* o = button; o; o = o->parent())
            if (Tweens::IsTweening(o)) return true;
        return false;
    };
    Ref<GameObject> keep = button->ref();
    // The wait is bounded, so a button under a tween that never ends is clicked all the same after
    // 120 frames instead of hanging the script.
    for (int i = 0; i < 120 && settling(); ++i) Frame();
    if (!keep || !button->activeInHierarchy()) {
        why = "\"" + keep->name + "\" went away before it could be pressed";
        return false;
    }
    Vector2 at;
    const bool ui = button->GetComponent<UIButton>() != nullptr;
    if (ui) {
        if (!ScriptedPlayer::ScreenPointOf(button, at)) {
            why = "\"" + button->name + "\" is not on a canvas";
            return false;
        }
        // Aims at the button's centre and asks what a pointer would hit there. A hit on a child,
        // such as a label lying on the button, counts as the button; anything else means the tap
        // would go elsewhere, and the step fails rather than press the wrong thing.
        GameObject* top = EventSystem::RaycastTop(scene_, at);
        if (top != button && !(top && top->IsChildOf(button))) {
            why = "\"" + button->name + "\" is covered by \"" + (top ? top->name : std::string("nothing")) + "\"";
            return false;
        }
    } else {
        // A level of the map out of view, or under the map's bars: the
        // player first brings it into view.
        if (MapCamera* map = scene_.FindObjectOfType<MapCamera>()) {
            const Vector2 screen = Input::screenSize();
            const bool seen = ScriptedPlayer::ScreenPointOf(button, at) && at.x >= 0 && at.y >= 0 && at.x < screen.x &&
                              at.y < screen.y && !EventSystem::RaycastTop(scene_, at);
            if (!seen) {
                // The map's own speed is cleared before it is moved, so that no scrolling left
                // over carries the level away again. The frame lets the new position take effect
                // before the point is worked out below.
                map->deltaV = {0, 0};
                map->SetPosition(button->position().xy());
                Frame();
            }
        }
        // Asked again even if the point was found above, because moving the map has changed where
        // the object is on the screen.
        if (!ScriptedPlayer::ScreenPointOf(button, at)) {
            why = "no camera sees \"" + button->name + "\"";
            return false;
        }
        // For a world object any hit at all counts as cover, unlike the branch above, where the
        // button may be hit itself.
        if (GameObject* top = EventSystem::RaycastTop(scene_, at)) {
            why = "\"" + button->name + "\" is covered by \"" + top->name + "\"";
            return false;
        }
    }
    // The pointer is moved first, then pressed and released with a frame after each, so the game
    // sees one frame with the button down and one with it up. Both sent within one frame could be
    // missed as a tap.
    Input::InjectMouseMove(at);
    Input::InjectMouseButton(0, true, at);
    Frame();
    Input::InjectMouseButton(0, false, at);
    Frame();
    return true;
}

bool SessionRunner::Pad(const ScriptStep& s, std::string& why) {
    (void)why;
    if (s.target == "plug") {
        Input::InjectPadAdded(kScriptPad);
    } else if (s.target == "unplug") {
        Input::InjectPadRemoved(kScriptPad);
    } else {
        // The button is held for one frame and the release gets its own frame below. Plugging in
        // and out are single events and need only the last one.
        Input::InjectPadButton(kScriptPad, s.button, true);
        Frame();
        Input::InjectPadButton(kScriptPad, s.button, false);
    }
    Frame();
    return true;
}

// A finger: a tap, or a slide from one point to the other at a steady pace.
bool SessionRunner::Finger(const ScriptStep& s, std::string& why) {
    (void)why;
    // Script points count from the top left with y downwards, the canvas from its centre with y
    // upwards. On a 1080 x 1920 reference, 100,200 becomes 100 - 540 = -440 and 960 - 200 = 760,
    // which is then scaled to the real screen size.
    auto screen = [](float x, float y) {
        return Canvas::ReferenceToScreen({x - Canvas::kReferenceWidth / 2, Canvas::kReferenceHeight / 2 - y},
                                         Input::screenSize());
    };
    const Vector2 from = screen(s.a, s.b);
    const Vector2 to = s.kind == ScriptStep::Kind::Drag ? screen(s.c, s.d) : from;
    Input::InjectTouch(kScriptFinger, TouchPhase::Began, from);
    Frame();
    if (s.kind == ScriptStep::Kind::Drag) {
        // Counting from 1 to 15 skips the starting point, which Began has already sent, and makes
        // the last move land exactly on the end, as 15 / 15 is 1. A slide of 150 pixels moves 10
        // in each frame.
        for (int i = 1; i <= kDragFrames; ++i) {
            Input::InjectTouch(kScriptFinger, TouchPhase::Moved, Vector2::Lerp(from, to, float(i) / kDragFrames));
            Frame();
        }
        Frame();  // held still a moment at the end, as a finger that aims is
    }
    Input::InjectTouch(kScriptFinger, TouchPhase::Ended, to);
    Frame();
    return true;
}

// Finds the object by name and leaves the tap to ClickAt. The first match decides: if it cannot be
// clicked the step fails, with no search for another object of that name. Giving the screen is the
// way to tell apart buttons that share a name.
bool SessionRunner::Press(const ScriptStep& s, std::string& why) {
    GameObject* button = nullptr;
    if (s.screen.empty()) {
        GameObject* o = scene_.Find(s.target);
        if (!o || !Clickable(o)) {
            why = "no active button \"" + s.target + "\"";
            return false;
        }
        button = o;
    } else {
        GameObject* screen = scene_.Find(s.screen);
        if (!screen) {
            why = "no active screen \"" + s.screen + "\"";
            return false;
        }
        button = ActiveDescendant(screen, s.target);
        if (!button || !Clickable(button)) {
            why = "no active button \"" + s.target + "\" on \"" + s.screen + "\"";
            return false;
        }
    }
    return ClickAt(button, why);
}

bool SessionRunner::Step(const ScriptStep& s, std::string& why) {
    using K = ScriptStep::Kind;
    // An application in the background gets no input and runs no frames, so only steps that need
    // neither are let through. Without this check a step like press would wait for frames in a
    // game that is asleep.
    const bool away = scene_.applicationPaused();
    if (away && s.kind != K::Wait && s.kind != K::Clock && s.kind != K::Foreground && s.kind != K::Quit &&
        s.kind != K::Background && s.kind != K::Screenshot) {
        why = "the application is in the background (foreground first)";
        return false;
    }
    switch (s.kind) {
        case K::Wait:
            if (away) {
                scene_.context().clock().Jump(s.seconds);  // a sleeping application runs no frames
                return true;
            }
            return Frames(s.seconds, why);
        case K::Press:
            return Press(s, why);
        case K::Shoot: {
            // A player is made for this one step and shares the runner's frame callback, so its
            // frames also reach the window, the journal or whatever else the caller hangs on it.
            ScriptedPlayer player(scene_, [this] { Frame(); });
            if (!player.WaitReady()) {
                why = fmt::format("no shot possible (state {})", ToString(GameStateStore::Of(scene_.context()).Get()));
                return false;
            }
            // The cell is turned into a point only after WaitReady, as CellCentre gives its place
            // at this moment and the board may move before the shot is possible. The step succeeds
            // wherever the bubble lands.
            Vector3 aim = s.cell ? player.CellCentre(int(s.a), int(s.b)) : Vector3{s.a, s.b, 0};
            player.Shoot(aim);
            return true;
        }
        case K::Swap: {
            GameObject* change = scene_.Find("Change");
            if (!change) {
                why = "no swap button (no level is being played)";
                return false;
            }
            if (!ClickAt(change, why)) return false;
            return Frames(0.5, why);
        }
        case K::Key:
            Input::InjectKey(s.key, true);
            Frame();
            // The frame just run counts towards the time held, so it is taken off here. A time
            // shorter than one frame leaves nothing to wait for, and the key is down for that
            // single frame.
            if (s.seconds > 0 && !Frames(s.seconds - Backend::kFrameTime, why)) return false;
            Input::InjectKey(s.key, false);
            Frame();
            return true;
        case K::Pad:
            return Pad(s, why);
        case K::PadAxis:
            Input::InjectPadAxis(kScriptPad, s.axis, s.axisValue);
            Frame();
            // As with a key, one frame is already spent. Afterwards the axis is put back to 0,
            // since an injected value stands until another replaces it.
            if (!Frames(s.seconds - Backend::kFrameTime, why)) return false;
            Input::InjectPadAxis(kScriptPad, s.axis, 0);
            Frame();
            return true;
        case K::Touch:
        case K::Drag:
            return Finger(s, why);
        case K::Until:
            if (!FramesUntil([&] { return GameStateStore::Of(scene_.context()).Get() == s.state; }, s.seconds, why)) {
                // An empty `why` means the time ran out. If the game quit or the window closed,
                // FramesUntil has said so and that message is kept.
                if (why.empty())
                    why = fmt::format("the state did not become {} within {} s (it is {})", ToString(s.state),
                                      s.seconds, ToString(GameStateStore::Of(scene_.context()).Get()));
                return false;
            }
            return true;
        case K::UntilScene:
            if (!FramesUntil([&] { return scene_.activeSceneName() == s.target; }, s.seconds, why)) {
                if (why.empty())
                    why = fmt::format("the scene did not become \"{}\" within {} s (it is \"{}\")", s.target,
                                      s.seconds, scene_.activeSceneName());
                return false;
            }
            return true;
        case K::Autoplay: {
            if (scene_.activeSceneName() != "game") {
                why = "autoplay needs a level being played (the scene is \"" + scene_.activeSceneName() + "\")";
                return false;
            }
            ScriptedPlayer player(scene_, [this] { Frame(); });
            // The stored level number is raised to at least 1. How the level ends does not affect
            // the step, so a script that cares has to follow it with an `until`.
            AutoplayWith(player, std::max(1, keys::OpenLevel.Get(scene_.context().prefs(), keys::OpenLevelPlayDefault)));
            return true;
        }
        case K::Clock:
            // An absence: the application leaves, the clock moves on (or
            // back), the application returns.
            if (away) {
                // Already in the background: only the clock moves. Going through pause and resume
                // here would bring the application back before the script's own foreground step.
                scene_.context().clock().Jump(s.seconds);
                return true;
            }
            scene_.SetApplicationPaused(true);
            scene_.context().clock().Jump(s.seconds);
            scene_.SetApplicationPaused(false);
            return true;
        case K::Background:
            scene_.SetApplicationPaused(true);
            return true;
        case K::Foreground:
            scene_.SetApplicationPaused(false);
            return true;
        case K::Screenshot:
            // The `!screenshot_` test has to come first, because calling an empty std::function
            // throws.
            if (!screenshot_ || !screenshot_(s.target)) {
                why = "cannot write the screenshot " + s.target;
                return false;
            }
            return true;
        case K::Link:
            scene_.context().deepLinks().Deliver(s.target);
            return true;
        case K::Quit:
            scene_.ApplicationQuit();
            // Makes Run stop after this step on its own account, beside the scene's own request to
            // quit.
            quit_ = true;
            return true;
        case K::Paint:
        case K::Erase:
        case K::Set:
        case K::Save:
        case K::UntilVerdict:
            return EditorStep(s, why);
    }
    return true;
}

// Edits go straight to the level editor and not through the pointer. Paint, erase, set and save
// leave the switch by break to share the frame at the end; until-verdict runs its own frames and
// returns from inside.
bool SessionRunner::EditorStep(const ScriptStep& s, std::string& why) {
    using K = ScriptStep::Kind;
    if (scene_.activeSceneName() != "editor") {
        why = "the level editor is not open (the scene is \"" + scene_.activeSceneName() + "\")";
        return false;
    }
    EditorSession& session = EditorSession::Of(scene_.context());
    LevelEditor& editor = session.editor;
    // Holds a cell for paint and erase only; the other steps do not use these two.
    const int row = int(s.a), col = int(s.b);
    switch (s.kind) {
        case K::Paint: {
            const PaintKind* kind = session.kinds.Find(s.target);
            if (!kind) {
                why = "paint: no kind \"" + s.target + "\" (" + session.kinds.NameList() + ")";
                return false;
            }
            // The parser lets rows up to 119 pass, but the open level may have fewer. With 40
            // rows, "paint 50,3 KIND" parses and is refused here.
            if (!editor.document().Inside(row, col)) {
                why = fmt::format("paint: cell {},{} is off the board ({} rows)", row, col, editor.document().rows());
                return false;
            }
            editor.Paint(row, col, kind->code);
            break;
        }
        case K::Erase:
            if (!editor.document().Inside(row, col)) {
                why = fmt::format("erase: cell {},{} is off the board ({} rows)", row, col, editor.document().rows());
                return false;
            }
            editor.Erase(row, col);
            break;
        case K::Set:
            if (!SetHeaderField(editor, s.target, s.value, why)) {
                why = "set " + why;
                return false;
            }
            break;
        case K::Save:
            if (!content::editor::Save(scene_.context(), s.target)) {
                why = "save: " + session.message;
                return false;
            }
            break;
        case K::UntilVerdict: {
            const VerdictState wanted = s.target == "winnable" ? VerdictState::Winnable : VerdictState::None;
            // The verdict has to belong to the level as it is now: after an edit the revision
            // moves on, and the earlier verdict no longer counts even though it is not searching.
            // Without that comparison a script could read the answer for the level before its last
            // change.
            auto decided = [&] {
                const Verdict& v = session.verdict.current();
                return v.revision == editor.revision() && v.state != VerdictState::Searching;
            };
            // The search runs on the machine's time, not the game's: frames
            // go at the game's pace (a headless run would otherwise race
            // through its seconds before the search has begun), and the
            // wait is in real seconds.
            using Clock = std::chrono::steady_clock;
            // Seconds held as a double do not convert to the clock's own duration by themselves,
            // hence the cast.
            const auto end = Clock::now() + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(s.seconds));
            auto next = Clock::now();
            while (!decided()) {
                if (Clock::now() >= end) break;
                if (stopped_ && stopped_()) {
                    why = "the window was closed";
                    return false;
                }
                Frame();
                next += std::chrono::microseconds(16667);
                // Frames are due every 16667 microseconds, a sixtieth of a second. `next` advances
                // by a fixed step, so a slow frame is made up by shorter sleeps, and the minimum
                // keeps the last sleep from running past the deadline.
                std::this_thread::sleep_until(std::min(next, end));
            }
            const Verdict& v = session.verdict.current();
            // A verdict that has come out otherwise will not change by waiting.
            if (!decided() || v.state != wanted) {
                why = fmt::format("the verdict is \"{}\" ({}), not {}", session.verdict.Headline(), ToString(v.state),
                                  s.target);
                // Only a time-out gets this ending, so the message tells a search that did not
                // finish from one that finished with the other answer.
                if (!decided()) why += fmt::format(" after {} s", s.seconds);
                return false;
            }
            return true;
        }
        default:
            break;
    }
    // The editor shows the change, and judges the level again, in the next frame.
    Frame();
    return true;
}

// May be called again on the same report: the map is reset and the screens are cleared first, so
// nothing from an earlier scene remains in them.
void SessionReport::Capture(const Scene& scene) {
    this->scene = scene.activeSceneName();
    // A pointer and not a copy. ToJson reads preferences, settings and the unsaved flag through it
    // when it is called, so the context must outlive the report, and those parts show that later
    // moment while the rest shows the moment of capture.
    game = &scene.context();
    state = GameStateStore::Of(*game).Get();
    map = {};
    if (LevelsMap* levels = LevelsMap::In(scene)) {
        map.present = true;
        map.levels = int(levels->GetMapLevels().size());
        map.current = levels->HighestOpenLevel();
        if (MapLevel* at = levels->CharacterLevel.get()) map.character = at->Number;
        if (WaypointsMover* m = levels->WaypointsMover.get()) map.walking = m->IsRunning();
    }
    screens.clear();
    for (AnimationManager* a : AnimationManager::ActiveScreens(scene)) screens.push_back(a->gameObject()->name);
    saveNotice = SaveNotice::Shown(scene);
    hasVerdict = EditorSession::exists(*game);
    if (hasVerdict) {
        const Verdict& v = EditorSession::Of(*game).verdict.current();
        verdictState = ToString(v.state);
        // Shots and stars are kept only for a winnable level and reasons only for a verdict of
        // None; otherwise they are set to 0 or empty, so values from a previous capture do not
        // linger.
        verdictShots = v.state == VerdictState::Winnable ? v.shots : 0;
        verdictStars = v.state == VerdictState::Winnable ? v.stars : 0;
        verdictReasons = v.state == VerdictState::None ? v.reasons : std::vector<std::string>{};
    }
}

// Builds the object by hand, piece by piece, so the opening and closing braces are spread over
// several strings. Names and texts go through JsonString; a part that does not apply, such as the
// map or the verdict, is written as null so that its key is still there.
std::string SessionReport::ToJson() const {
    std::string out = "{\"scene\": " + JsonString(scene) + ", \"state\": " + JsonString(ToString(state));
    out += ", \"screens\": [";
    for (size_t i = 0; i < screens.size(); ++i) out += (i ? ", " : "") + JsonString(screens[i]);
    out += "], \"map\": ";
    if (map.present)
        out += fmt::format("{{\"levels\": {}, \"current\": {}, \"character\": {}, \"walking\": {}}}", map.levels,
                           map.current, map.character, map.walking ? "true" : "false");
    else
        out += "null";
    out += ", \"prefs\": {";
    Context fresh;  // a report of no game: nothing stored, the shipped settings
    Context& from = game ? *game : fresh;
    Prefs& prefs = from.prefs();
    bool first = true;
    for (const std::string& key : prefs.Keys()) {
        out += (first ? "" : ", ") + JsonString(key) + ": ";
        first = false;
        switch (prefs.TypeOf(key)) {
            case Prefs::Type::Int: out += std::to_string(prefs.GetInt(key)); break;
            case Prefs::Type::Float: {
                float v = prefs.GetFloat(key);
                // JSON has no way to write infinity or NaN, so such a stored value becomes null
                // instead of spoiling the whole report.
                out += std::isfinite(v) ? fmt::format("{}", v) : "null";
                break;
            }
            // Whatever is neither Int nor Float is written as a string.
            default: out += JsonString(prefs.GetString(key)); break;
        }
    }
    // Whether every change had reached the save file when the report was
    // written, and what the player was told if not.
    out += fmt::format("}}, \"save\": {{\"notice\": {}, \"unsaved\": {}}}",
                       saveNotice.empty() ? "null" : JsonString(saveNotice), prefs.Dirty() ? "true" : "false");
    out += ", \"settings\": {";
    first = true;
    for (const auto& [key, value] : ServiceSettings::Of(from).values()) {
        out += (first ? "" : ", ") + JsonString(key) + ": " + JsonString(value);
        first = false;
    }
    out += "}, \"log\": [";
    for (size_t i = 0; i < log.size(); ++i) out += (i ? ", " : "") + JsonString(log[i]);
    out += "], \"verdict\": ";
    if (hasVerdict) {
        out += fmt::format(R"({{"state": {}, "shots": {}, "stars": {}, "reasons": [)", JsonString(verdictState),
                           verdictShots, verdictStars);
        for (size_t i = 0; i < verdictReasons.size(); ++i) out += (i ? ", " : "") + JsonString(verdictReasons[i]);
        out += "]}";
    } else {
        out += "null";
    }
    return out + "}";
}

SessionJournal::~SessionJournal() {
    if (file_) std::fclose(file_);
}

// Mode "w" empties a file that is already there, so each run starts a new journal.
bool SessionJournal::Open(const std::string& path, std::string& error) {
    file_ = std::fopen(path.c_str(), "w");
    if (!file_) error = "cannot write " + path;
    return file_ != nullptr;
}

// Without an open file this does nothing, which lets callers use a journal that was never asked
// for. Every line is flushed at once, so that if the process crashes the journal still shows how
// far it came.
void SessionJournal::Line(const std::string& text) {
    if (!file_) return;
    std::fputs((text + "\n").c_str(), file_);
    std::fflush(file_);
}

void SessionJournal::Step(int line) { Line("step " + std::to_string(line)); }

// Meant to be called once per frame. It compares the scene with what the last call saw and writes
// only differences, in the order scene, state, screens; a change that comes and goes between two
// calls leaves no line.
void SessionJournal::Frame(const Scene& scene) {
    if (!file_) return;
    if (scene.activeSceneName() != scene_) {
        scene_ = scene.activeSceneName();
        Line("scene " + scene_);
    }
    const GameState state = GameStateStore::Of(scene.context()).Get();
    if (state != state_) {
        state_ = state;
        Line(std::string("state ") + ToString(state));
    }
    std::vector<std::string> now;
    for (AnimationManager* a : AnimationManager::ActiveScreens(scene)) {
        now.push_back(a->gameObject()->name);
        // Only a screen's appearance is written, not its closing. One that stays open gives a
        // single line, however many frames it lasts.
        if (std::find(screens_.begin(), screens_.end(), now.back()) == screens_.end()) Line("screen " + now.back());
    }
    // Replaces the old list instead of adding to it, so a screen that closes and opens again later
    // is written a second time.
    screens_ = std::move(now);
}

}  // namespace gp
