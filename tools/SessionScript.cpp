#include "tools/SessionScript.h"

#include <fmt/format.h>

#include <cmath>
#include <sstream>

#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/Collider2D.h"
#include "platform/DeepLinks.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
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
#include "tools/Autoplayer.h"
#include "tools/ScriptedPlayer.h"

namespace gp {

namespace {

constexpr double kUntilSeconds = 60;       // default time-out of `until`
constexpr double kUntilSceneSeconds = 10;  // and of `until-scene`

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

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
    for (int i = 0; i <= int(GameState::WaitForTarget2); ++i)
        if (name == ToString(GameState(i))) {
            out = GameState(i);
            return true;
        }
    return false;
}

std::string JsonString(const std::string& s) {
    std::string out = "\"";
    for (unsigned char c : s) {
        switch (c) {
            case '"': out += "\\\""; break;
            case '\\': out += "\\\\"; break;
            case '\n': out += "\\n"; break;
            case '\r': out += "\\r"; break;
            case '\t': out += "\\t"; break;
            default:
                if (c < 0x20)
                    out += fmt::format("\\u{:04x}", c);
                else
                    out += char(c);
        }
    }
    return out + "\"";
}

// A step's words into a step, or a message saying what is wrong.
std::string ParseStep(const std::vector<std::string>& w, ScriptStep& s) {
    using K = ScriptStep::Kind;
    const std::string& op = w[0];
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
        if (!body.empty() && body[0] == '@') {
            s.cell = true;
            body = body.substr(1);
        }
        size_t comma = body.find(',');
        double a = 0, b = 0;
        if (comma == std::string::npos || !Number(body.substr(0, comma), a) || !Number(body.substr(comma + 1), b))
            return "shoot: \"" + w[1] + "\" is neither a point X,Y nor a cell @ROW,COL";
        if (s.cell && (a != std::floor(a) || b != std::floor(b) || a < 0 || b < 0 || b > 10))
            return "shoot: \"" + w[1] + "\" is not a cell (row 0 or more, column 0 to 10)";
        s.a = float(a);
        s.b = float(b);
    } else if (op == "swap") {
        s.kind = K::Swap;
        if (!arity(0, 0)) return "swap takes nothing";
    } else if (op == "key") {
        s.kind = K::Key;
        if (!arity(1, 1) || w[1] != "escape") return "key knows only escape (the back key)";
    } else if (op == "until") {
        s.kind = K::Until;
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
    } else {
        return "unknown step \"" + op + "\"";
    }
    return "";
}

GameObject* ActiveDescendant(GameObject* root, const std::string& name) {
    for (GameObject* c : root->children()) {
        if (!c->activeInHierarchy() || c->pendingDestroy()) continue;
        if (c->name == name) return c;
        if (GameObject* f = ActiveDescendant(c, name)) return f;
    }
    return nullptr;
}

bool Clickable(GameObject* o) {
    if (auto* b = o->GetComponent<UIButton>()) return b->enabled() && b->interactable;
    return o->GetComponent<Collider2D>() != nullptr;
}

}  // namespace

bool ParseSessionScript(const std::string& text, const std::string& file, std::vector<ScriptStep>& steps,
                        std::string& error) {
    std::istringstream in(text);
    std::string line;
    for (int n = 1; std::getline(in, line); ++n) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        auto w = Words(line);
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

SessionRunner::SessionRunner(Scene& scene, std::string file, std::function<void()> frame,
                             std::function<bool()> stopped, std::function<bool(const std::string&)> screenshot)
    : scene_(scene),
      file_(std::move(file)),
      frame_(std::move(frame)),
      stopped_(std::move(stopped)),
      screenshot_(std::move(screenshot)) {}

bool SessionRunner::Run(const std::vector<ScriptStep>& steps, std::string& error) {
    for (const ScriptStep& s : steps) {
        std::string why;
        if (!Step(s, why)) {
            error = fmt::format("{}:{}: {}", file_, s.line, why);
            return false;
        }
        if (quit_) break;
    }
    return true;
}

void SessionRunner::Frame() { frame_(); }

bool SessionRunner::Frames(double seconds, std::string& why) {
    const double end = scene_.frameTime() + seconds - 1e-9;
    while (scene_.frameTime() < end) {
        if (stopped_ && stopped_()) {
            why = "the window was closed";
            return false;
        }
        Frame();
    }
    return true;
}

bool SessionRunner::FramesUntil(const std::function<bool()>& done, double seconds, std::string& why) {
    const double end = scene_.frameTime() + seconds;
    while (!done()) {
        if (scene_.frameTime() >= end) return false;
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
        for (GameObject* o = button; o; o = o->parent())
            if (Tweens::IsTweening(o)) return true;
        return false;
    };
    Ref<GameObject> keep = button->ref();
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
        GameObject* top = EventSystem::RaycastTop(at);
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
                              at.y < screen.y && !EventSystem::RaycastTop(at);
            if (!seen) {
                map->deltaV = {0, 0};
                map->SetPosition(button->position().xy());
                Frame();
            }
        }
        if (!ScriptedPlayer::ScreenPointOf(button, at)) {
            why = "no camera sees \"" + button->name + "\"";
            return false;
        }
        if (GameObject* top = EventSystem::RaycastTop(at)) {
            why = "\"" + button->name + "\" is covered by \"" + top->name + "\"";
            return false;
        }
    }
    Input::InjectMouseMove(at);
    Input::InjectMouseButton(0, true, at);
    Frame();
    Input::InjectMouseButton(0, false, at);
    Frame();
    return true;
}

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
    const bool away = scene_.applicationPaused();
    if (away && s.kind != K::Wait && s.kind != K::Clock && s.kind != K::Foreground && s.kind != K::Quit &&
        s.kind != K::Background && s.kind != K::Screenshot) {
        why = "the application is in the background (foreground first)";
        return false;
    }
    switch (s.kind) {
        case K::Wait:
            if (away) {
                Clock::Jump(s.seconds);  // a sleeping application runs no frames
                return true;
            }
            return Frames(s.seconds, why);
        case K::Press:
            return Press(s, why);
        case K::Shoot: {
            ScriptedPlayer player(scene_, [this] { Frame(); });
            if (!player.WaitReady()) {
                why = fmt::format("no shot possible (state {})", ToString(GameEvent::GameStatus()));
                return false;
            }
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
            Input::InjectKey(KeyCode::Escape, true);
            Frame();
            Input::InjectKey(KeyCode::Escape, false);
            Frame();
            return true;
        case K::Until:
            if (!FramesUntil([&] { return GameEvent::GameStatus() == s.state; }, s.seconds, why)) {
                if (why.empty())
                    why = fmt::format("the state did not become {} within {} s (it is {})", ToString(s.state),
                                      s.seconds, ToString(GameEvent::GameStatus()));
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
            AutoplayWith(player, std::max(1, keys::OpenLevel.Get(keys::OpenLevelPlayDefault)));
            return true;
        }
        case K::Clock:
            // An absence: the application leaves, the clock moves on (or
            // back), the application returns.
            if (away) {
                Clock::Jump(s.seconds);
                return true;
            }
            scene_.SetApplicationPaused(true);
            Clock::Jump(s.seconds);
            scene_.SetApplicationPaused(false);
            return true;
        case K::Background:
            scene_.SetApplicationPaused(true);
            return true;
        case K::Foreground:
            scene_.SetApplicationPaused(false);
            return true;
        case K::Screenshot:
            if (!screenshot_ || !screenshot_(s.target)) {
                why = "cannot write the screenshot " + s.target;
                return false;
            }
            return true;
        case K::Link:
            DeepLinks::Current().Deliver(s.target);
            return true;
        case K::Quit:
            scene_.ApplicationQuit();
            quit_ = true;
            return true;
    }
    return true;
}

void SessionReport::Capture(const Scene& scene) {
    this->scene = scene.activeSceneName();
    state = GameEvent::GameStatus();
    map = {};
    if (LevelsMap* levels = LevelsMap::Instance()) {
        map.present = true;
        map.levels = int(levels->GetMapLevels().size());
        map.current = levels->HighestOpenLevel();
        if (MapLevel* at = levels->CharacterLevel.get()) map.character = at->Number;
        if (WaypointsMover* m = levels->WaypointsMover.get()) map.walking = m->IsRunning();
    }
    screens.clear();
    for (AnimationManager* a : AnimationManager::ActiveScreens(scene)) screens.push_back(a->gameObject()->name);
}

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
    Prefs& prefs = Prefs::Current();
    bool first = true;
    for (const std::string& key : prefs.Keys()) {
        out += (first ? "" : ", ") + JsonString(key) + ": ";
        first = false;
        switch (prefs.TypeOf(key)) {
            case Prefs::Type::Int: out += std::to_string(prefs.GetInt(key)); break;
            case Prefs::Type::Float: {
                float v = prefs.GetFloat(key);
                out += std::isfinite(v) ? fmt::format("{}", v) : "null";
                break;
            }
            default: out += JsonString(prefs.GetString(key)); break;
        }
    }
    out += "}, \"settings\": {";
    first = true;
    for (const auto& [key, value] : ServiceSettings::Current().values()) {
        out += (first ? "" : ", ") + JsonString(key) + ": " + JsonString(value);
        first = false;
    }
    out += "}, \"log\": [";
    for (size_t i = 0; i < log.size(); ++i) out += (i ? ", " : "") + JsonString(log[i]);
    return out + "]}";
}

}  // namespace gp
