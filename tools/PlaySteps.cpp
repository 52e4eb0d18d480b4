/*
 * Turns the words of a scripted play into PlaySteps and back, and carries the steps out on a bare
 * LevelModel or in the running game scene. Both ways need the same order of calls: wait until a
 * shot is possible, then take one step. On the model the outcome is read from the events the step
 * caused; in the scene the work is handed to ScriptedPlayer.
 */
#include "tools/PlaySteps.h"

#include <cmath>
#include <cstdlib>
#include <fmt/format.h>
#include <sstream>

#include "core/ItemTable.h"
#include "model/LevelModel.h"
#include "tools/ScriptedPlayer.h"

namespace gp {

namespace {

// Accepts a string only when the whole of it is a finite number: "1.5x" stops after 3 of its 4
// characters and is refused, as are "inf" and "nan", which stof itself would take. An empty string
// or a number out of range makes stof throw, which counts as a refusal too.
bool ParseNumber(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size() && std::isfinite(out);
    } catch (...) {
        return false;
    }
}

}  // namespace

// Appends to `steps` without clearing it, and on failure leaves the steps before the bad word in
// place, so the list is whole only when the result is true. Text with no words gives no steps and
// is no error.
bool ParsePlaySteps(const std::string& text, std::vector<PlayStep>& steps, std::string& error) {
    std::istringstream in(text);
    std::string word;
    while (in >> word) {
        PlayStep step;
        step.word = word;
        if (word == "swap") {
            step.kind = PlayStep::Kind::Swap;
            steps.push_back(step);
            continue;
        }
        if (word.rfind("lamp:", 0) == 0) {
            step.kind = PlayStep::Kind::Lamp;
            const std::string value = word.substr(5);
            for (ItemColor c : {ItemColor::RED, ItemColor::BLUE, ItemColor::GREEN, ItemColor::YELLOW})
                if (value == ToString(c)) step.lamp = c;
            // An unmatched colour leaves the lamp at its initial value, which works as the mark
            // for "unknown" only while none of the four lamp colours is that value.
            if (step.lamp == ItemColor{}) {
                error = "\"" + word + "\": the lamps are RED, BLUE, GREEN and YELLOW";
                return false;
            }
            steps.push_back(step);
            continue;
        }
        if (word.rfind("boost:", 0) == 0) {
            step.kind = PlayStep::Kind::Boost;
            const std::string value = word.substr(6);
            // A flag is needed here because `boost` starts out as a real booster, so its initial
            // value cannot tell a match from a miss.
            bool known = false;
            for (BoostType t : {BoostType::ExtraSwitchBallsBoost, BoostType::ColorBallBoost, BoostType::AimBoost})
                if (value == ToString(t)) {
                    step.boost = t;
                    known = true;
                }
            if (!known) {
                error = "\"" + word + "\": the boosters are extra, color and aim";
                return false;
            }
            steps.push_back(step);
            continue;
        }
        std::string body = word;
        if (!body.empty() && body[0] == '@') {
            step.cell = true;
            body = body.substr(1);
        }
        // Split at the first comma: "1,2,3" leaves "2,3" as its second part, which is no number to
        // its end, so the word is refused.
        size_t comma = body.find(',');
        if (comma == std::string::npos || !ParseNumber(body.substr(0, comma), step.a) ||
            !ParseNumber(body.substr(comma + 1), step.b)) {
            error = "\"" + word + "\" is neither a point x,y, a cell @row,col, swap, lamp:COLOUR nor boost:NAME";
            return false;
        }
        // Both numbers are cast to int later, so a fraction would quietly aim at another cell.
        // "@4,5" passes, "@4.5,2" fails as no whole number and "@3,11" fails on the column.
        if (step.cell && (step.a != float(int(step.a)) || step.b != float(int(step.b)) || step.a < 0 || step.b < 0 ||
                          step.b > 10 || step.a > 119)) {
            error = "\"" + word + "\" is not a cell (row 0 to 119, column 0 to 10)";
            return false;
        }
        steps.push_back(step);
    }
    return true;
}

// Built from the step's values, not from its `word`, so a step read as "1,2" is written
// "1.00,2.00".
std::string StepWord(const PlayStep& step) {
    if (step.kind == PlayStep::Kind::Swap) return "swap";
    if (step.kind == PlayStep::Kind::Lamp) return "lamp:" + ToString(step.lamp);
    if (step.kind == PlayStep::Kind::Boost) return std::string("boost:") + ToString(step.boost);
    if (step.cell) return fmt::format("@{},{}", int(step.a), int(step.b));
    // Two decimals, and no "-0.00".
    auto num = [](float v) {
        std::string s = fmt::format("{:.2f}", v);
        return s == "-0.00" ? std::string("0.00") : s;
    };
    return num(step.a) + "," + num(step.b);
}

std::string StepsText(const std::vector<PlayStep>& steps) {
    std::string out;
    for (const PlayStep& s : steps) out += (out.empty() ? "" : " ") + StepWord(s);
    return out;
}

// An x of 1.234 becomes 1.23, and one of -0.001 ends as plain 0, since the word drops the minus
// sign.
PlayStep AimAt(Vector2 world) {
    PlayStep s;
    s.a = std::round(world.x * 100.f) / 100.f;
    s.b = std::round(world.y * 100.f) / 100.f;
    // The word is what replays: read the aim back from its two numbers,
    // as the parser reads them.
    s.word = StepWord(s);
    // The comma is sure to be there: a fresh PlayStep is a shot at a world point, which is written
    // as "x,y".
    const size_t comma = s.word.find(',');
    s.a = std::strtof(s.word.substr(0, comma).c_str(), nullptr);
    s.b = std::strtof(s.word.substr(comma + 1).c_str(), nullptr);
    return s;
}

PlayStep SwapStep() {
    PlayStep s;
    s.kind = PlayStep::Kind::Swap;
    s.word = "swap";
    return s;
}

int CountShots(const std::vector<PlayStep>& steps) {
    int n = 0;
    for (const PlayStep& s : steps) n += s.IsShot();
    return n;
}

std::string ShotReport::ToJson(bool withHash) const {
    std::string out = fmt::format(
        R"({{"shot": {}, "row": {}, "col": {}, "popped": {}, "fallen": {}, "score": {}, "limit": {}, "state": "{}", "powerUp": "{}")",
        shot, rest.row, rest.col, popped, fallen, score, shotsLeft, ToString(state), ToString(powerUp));
    // The hash is a quoted string, since JSON readers that hold numbers as doubles would round a
    // 64-bit one.
    if (withHash) out += fmt::format(R"(, "hash": "{:016x}")", hash);
    return out + "}";
}

bool WaitReady(LevelModel& model) {
    model.Settle();
    return model.state() == PlayState::Aiming;
}

Vector2 StepAim(const LevelModel& model, const PlayStep& step) {
    if (!step.cell) return {step.a, step.b};
    return model.CellWorld({int(step.a), int(step.b)});
}

namespace {

// The reason of the first refusal among `events` from `from` on; empty
// when the model took the input.
std::string Refusal(const std::vector<ModelEvent>& events, size_t from) {
    // Each refusal has to carry a text: an empty one would read as a step that was taken.
    for (size_t i = from; i < events.size(); ++i)
        if (events[i].kind == ModelEvent::Kind::Refused) return events[i].text;
    return "";
}

}  // namespace

bool TakeStep(LevelModel& model, const PlayStep& step, ShotReport* shot, std::string& why,
              std::vector<ModelEvent>* events) {
    std::vector<ModelEvent> own;
    std::vector<ModelEvent>& list = events ? *events : own;
    // The caller's list may already hold the events of earlier steps. Both the search for a
    // refusal and the counts of the shot start here, so that old events are not charged to this
    // step.
    const size_t from = list.size();
    ModelInput input;
    switch (step.kind) {
        case PlayStep::Kind::Swap: input = ModelInput::Swap(); break;
        case PlayStep::Kind::Lamp: input = ModelInput::Lamp(step.lamp); break;
        case PlayStep::Kind::Boost: input = ModelInput::Booster(step.boost); break;
        case PlayStep::Kind::Shot: input = ModelInput::Release(StepAim(model, step)); break;
    }
    model.Step(input, list);
    // Looked for before settling, so that a refused step lets no further time pass.
    if (std::string refused = Refusal(list, from); !refused.empty()) {
        switch (step.kind) {
            case PlayStep::Kind::Lamp: why = "the " + ToString(step.lamp) + " lamp could not be used: " + refused; break;
            case PlayStep::Kind::Boost: why = std::string("the ") + ToString(step.boost) + " booster: " + refused; break;
            default: why = refused; break;
        }
        return false;
    }
    model.Settle(&list);
    // Swaps, lamps and boosters leave the caller's report untouched.
    if (!shot || !step.IsShot()) return true;
    ShotReport r;
    r.shot = model.shotsFired();
    // The list by now includes what happened while settling, so pops and falls that come after the
    // landing are counted as well. Without a ShotLanded event, `rest` keeps its initial, invalid
    // cell.
    for (size_t i = from; i < list.size(); ++i) {
        const ModelEvent& e = list[i];
        switch (e.kind) {
            case ModelEvent::Kind::ShotFired: r.powerUp = model.Kind(e.itemKind).powerUp; break;
            case ModelEvent::Kind::ShotLanded: r.rest = e.cell; break;
            case ModelEvent::Kind::Popped: ++r.popped; break;
            case ModelEvent::Kind::Fell: ++r.fallen; break;
            default: break;
        }
    }
    r.score = model.score();
    r.shotsLeft = model.shotsLeft();
    r.state = model.state();
    r.hash = model.Hash();
    *shot = r;
    return true;
}

// The limit counts passes, not time: 30 seconds make 1800 passes of one frame each, but a pass
// that answers an offer or closes a tutorial runs many frames of its own. False can therefore mean
// that the passes ran out as well as that the level was decided.
bool WaitReadyOrWon(ScriptedPlayer& player, float maxSeconds) {
    const int limit = int(maxSeconds * 60);
    for (int i = 0; i < limit; ++i) {
        if (player.AnswerOffer()) continue;
        if (player.Ended()) return false;
        if (player.DismissTutorial()) continue;
        if (ScriptedPlayer::ShotPossible(player.scene())) return true;
        const GameState s = player.state();
        // Ended() does not count WinProcess, so without this test the loop would run on through
        // the win sequence.
        if (s == GameState::WinProcess || s == GameState::WinBanner || s == GameState::WinMenu) return false;
        player.Frames(1);
    }
    return false;
}

bool TakeStep(ScriptedPlayer& player, const PlayStep& step, ShotResult* shot, std::string& why) {
    switch (step.kind) {
        case PlayStep::Kind::Swap:
            if (!player.Swap()) {
                why = "there is nothing to swap";
                return false;
            }
            return true;
        case PlayStep::Kind::Lamp: return player.UseLamp(step.lamp, why);
        case PlayStep::Kind::Boost: return player.BuyBoost(step.boost, why);
        case PlayStep::Kind::Shot: {
            Vector3 at = step.cell ? player.CellCentre(int(step.a), int(step.b)) : Vector3{step.a, step.b, 0};
            // Shoot reports no refusal, so this branch returns true whatever came of the shot. The
            // caller's wait beforehand is what makes the shot possible.
            ShotResult r = player.Shoot(at);
            if (shot) *shot = r;
            return true;
        }
    }
    return false;
}

}  // namespace gp
