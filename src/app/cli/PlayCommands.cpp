/*
 * Plays levels on a LevelModel and writes the results to `out` as JSON lines, with complaints
 * going to `err`. Both commands check their options, read the item table, read a level record with
 * that table, and create the model from the two. The scripted run then feeds its parsed steps to
 * the model one at a time, while the automatic run hands the model to Autoplay.
 */
#include "app/cli/PlayCommands.h"

#include <filesystem>
#include <fmt/format.h>
#include <optional>
#include <ostream>
#include <vector>

#include "app/cli/DataCommands.h"
#include "core/ItemTable.h"
#include "model/LevelModel.h"
#include "platform/Resources.h"
#include "tools/Autoplayer.h"
#include "tools/PlaySteps.h"

namespace gp {

namespace {

// The continue offer, answered by the player's choice: five more shots,
// once, when the shots run out. True when it was taken now.
bool AnswerOffer(LevelModel& m, bool takes, bool& taken) {
    // `taken` belongs to the caller and outlives the call, so a second OutOfShots gets false and
    // the run can end.
    if (!takes || taken || m.state() != PlayState::OutOfShots) return false;
    taken = true;
    m.Step(ModelInput::AddShots(5));
    m.Settle();
    return true;
}

std::string BoardJson(const LevelModel& m, int rows) {
    std::string s = R"({"board": [)";
    for (int r = 0; r < rows; ++r) {
        // The comma goes before each row but the first, so two rows come out as [[...], [...]].
        s += r ? ", [" : "[";
        for (int c = 0; c < geometry::kColumns; ++c) s += (c ? ", " : "") + std::to_string(m.board().At({r, c}).kind);
        s += "]";
    }
    return s + "]}";
}

}  // namespace

bool TakesOffer(const std::string& name) { return name == "gems" || name == "video"; }

int RunPlayCommand(const PlayCommandOptions& o, std::ostream& out, std::ostream& err) {
    // Equal sides mean that both were given or neither; a level of 0 or below counts as not given.
    if ((o.level > 0) == !o.file.empty()) {
        err << "glimmerpop play: give either --level N or --file FILE\n";
        return 1;
    }
    std::vector<PlayStep> aims;
    std::string error;
    // Steps that parse but hold no shot, such as a lone "swap", are refused as well.
    if (!ParsePlaySteps(o.shots, aims, error) || (error.empty() && CountShots(aims) == 0)) {
        err << "glimmerpop play: --shots: " << (error.empty() ? "no aims given" : error) << "\n";
        return 1;
    }
    ItemTable table;
    std::optional<std::string> text;
    LevelRecord record;
    const int level = o.level > 0 ? o.level : 1;
    if (!ReadItemTable(Resources::AssetsDir(), table, error) ||
        !ReadCommandLevel(level, o.file, table, text, record, error)) {
        err << "glimmerpop play: " << error << "\n";
        return 1;
    }
    ModelSetup setup;
    setup.seed = o.seed;
    // One number fills all three stocks, and a negative one becomes 0.
    setup.waterStock = setup.growStock = setup.tripleStock = std::max(0, o.stock);
    LevelModel m;
    if (!LevelModel::Create(record, table, setup, m, error)) {
        err << "glimmerpop play: " << (o.file.empty() ? "level " + std::to_string(level) : o.file) << ": " << error
            << "\n";
        return 1;
    }
    const bool takes = TakesOffer(o.offer);
    bool taken = false;
    for (const PlayStep& aim : aims) {
        // The offer is tried only when the model cannot get ready for a step. If that fails too,
        // the remaining steps are dropped, but the board is still printed and the exit code stays
        // 0.
        if (!WaitReady(m) && !AnswerOffer(m, takes, taken)) {
            err << "glimmerpop play: no shot possible after shot " << m.shotsFired() << " (state " << ToString(m.state())
                << "); the rest are not fired\n";
            break;
        }
        ShotReport r;
        std::string why;
        if (!TakeStep(m, aim, &r, why)) {
            // A refused step is reported and skipped, and the later ones still run. With 3 shots
            // fired, the message says "before shot 4".
            err << "glimmerpop play: " << aim.word << " before shot " << m.shotsFired() + 1 << ": " << why << "\n";
            continue;
        }
        if (!aim.IsShot()) continue;
        // The last shot of a level that is not won: its line says where
        // the level stands after the continue offer.
        if (AnswerOffer(m, takes, taken)) {
            // Only these three fields are refreshed; the rest of the report still describes the
            // shot itself.
            r.state = m.state();
            r.shotsLeft = m.shotsLeft();
            r.hash = m.Hash();
        }
        out << r.ToJson(o.hash) << "\n";
    }
    if (o.board) out << BoardJson(m, std::min(record.rows, geometry::kRows)) << "\n";
    return 0;
}

int RunAutoplayCommand(const AutoplayCommandOptions& o, std::ostream& out, std::ostream& err) {
    int sources = (o.level > 0) + (!o.file.empty()) + (o.all ? 1 : 0);
    if (sources != 1) {
        err << "glimmerpop autoplay: give exactly one of --level N, --file FILE or --all\n";
        return 1;
    }
    std::vector<int> levels;
    if (o.all) {
        // Counts up from 1 and stops at the first missing number: with files 1, 2 and 4, only 1
        // and 2 are played.
        for (int n = 1; std::filesystem::exists(Resources::AssetsDir() + "/Levels/" + std::to_string(n) + ".txt"); ++n)
            levels.push_back(n);
    } else {
        // A file needs one pass of the loop below, so the list gets a single 1.
        levels.push_back(o.file.empty() ? o.level : 1);
    }
    ItemTable table;
    std::string error;
    if (!ReadItemTable(Resources::AssetsDir(), table, error)) {
        err << "glimmerpop autoplay: " << error << "\n";
        return 1;
    }
    int won = 0, stars = 0, code = 0;
    for (int level : levels) {
        std::optional<std::string> text;
        LevelRecord record;
        ModelSetup setup;
        setup.seed = o.seed;
        LevelModel m;
        if (!ReadCommandLevel(level, o.file, table, text, record, error) ||
            !LevelModel::Create(record, table, setup, m, error)) {
            err << "glimmerpop autoplay: " << error << "\n";
            // One bad level makes the exit code 1 without stopping the others.
            code = 1;
            continue;
        }
        // Each level from the same seed: a level plays the same alone or
        // in a run of all of them.
        const AutoplayResult r = Autoplay(m, TakesOffer(o.offer));
        out << r.ToJson() << "\n";
        won += r.won ? 1 : 0;
        stars += r.stars;
    }
    // "levels" includes those that failed to load, which add nothing to "won" or "stars". Doubled
    // braces print as single ones.
    if (o.all) out << fmt::format(R"({{"levels": {}, "won": {}, "stars": {}}})", levels.size(), won, stars) << "\n";
    return code;
}

}  // namespace gp
