#include "app/cli/PlayCommands.h"

#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/cli/DataCommands.h"
#include "app/cli/GameRun.h"
#include "core/LevelData.h"
#include "platform/Resources.h"
#include "progress/PrefKeys.h"
#include "rules/GameState.h"
#include "tools/Autoplayer.h"
#include "tools/ScriptedPlayer.h"

#include <filesystem>
#include <fmt/format.h>

namespace gp {

namespace {

// The level a command plays, read and checked before any scene starts so
// that a bad one is reported once, naming the file the player gave.
bool ReadPlayableLevel(int level, const std::string& file, std::optional<std::string>& text, std::string& error) {
    if (file.empty()) return CheckLevel(level, error);
    std::string read;
    if (!ReadLevelFile(file, read, error)) return false;
    text = std::move(read);
    return true;
}

// One step of --shots: an aim, a lamp pressed or a booster bought.
struct Aim {
    enum class Kind { Shot, Lamp, Boost } kind = Kind::Shot;
    bool cell = false;
    float a = 0, b = 0;
    ItemColor lamp{};
    BoostType boost = BoostType::ExtraSwitchBallsBoost;
    std::string word;  // as written, for messages
};

bool ParseNumber(const std::string& s, float& out) {
    try {
        size_t used = 0;
        out = std::stof(s, &used);
        return used == s.size();
    } catch (...) {
        return false;
    }
}

bool ParseNamed(const std::string& word, Aim& aim, std::string& error) {
    const std::string value = word.substr(word.find(':') + 1);
    if (word.rfind("lamp:", 0) == 0) {
        aim.kind = Aim::Kind::Lamp;
        for (ItemColor c : {ItemColor::RED, ItemColor::BLUE, ItemColor::GREEN, ItemColor::YELLOW})
            if (value == ToString(c)) aim.lamp = c;
        if (aim.lamp == ItemColor{}) error = "--shots: \"" + word + "\": the lamps are RED, BLUE, GREEN and YELLOW";
        return error.empty();
    }
    aim.kind = Aim::Kind::Boost;
    for (BoostType t : {BoostType::ExtraSwitchBallsBoost, BoostType::ColorBallBoost, BoostType::AimBoost})
        if (value == ToString(t)) {
            aim.boost = t;
            return true;
        }
    error = "--shots: \"" + word + "\": the boosters are extra, color and aim";
    return false;
}

bool ParseAims(const std::string& text, std::vector<Aim>& aims, std::string& error) {
    std::istringstream in(text);
    std::string word;
    bool shots = false;
    while (in >> word) {
        Aim aim;
        aim.word = word;
        if (word.rfind("lamp:", 0) == 0 || word.rfind("boost:", 0) == 0) {
            if (!ParseNamed(word, aim, error)) return false;
            aims.push_back(aim);
            continue;
        }
        std::string body = word;
        if (!body.empty() && body[0] == '@') {
            aim.cell = true;
            body = body.substr(1);
        }
        size_t comma = body.find(',');
        if (comma == std::string::npos || !ParseNumber(body.substr(0, comma), aim.a) ||
            !ParseNumber(body.substr(comma + 1), aim.b)) {
            error = "--shots: \"" + word + "\" is neither a point x,y, a cell @row,col, lamp:COLOUR nor boost:NAME";
            return false;
        }
        if (aim.cell && (aim.a != float(int(aim.a)) || aim.b != float(int(aim.b)) || aim.a < 0 || aim.b < 0 || aim.b > 10)) {
            error = "--shots: \"" + word + "\" is not a cell (row 0 or more, column 0 to 10)";
            return false;
        }
        shots = true;
        aims.push_back(aim);
    }
    if (!shots) {
        error = "--shots: no aims given";
        return false;
    }
    return true;
}

}  // namespace

ContinuePolicy PolicyNamed(const std::string& name) {
    if (name == "gems") return ContinuePolicy::Gems;
    if (name == "video") return ContinuePolicy::Video;
    return ContinuePolicy::No;
}

int RunPlayCommand(const PlayCommandOptions& o, std::ostream& out, std::ostream& err) {
    if ((o.level > 0) == !o.file.empty()) {
        err << "glimmerpop play: give either --level N or --file FILE\n";
        return 1;
    }
    std::vector<Aim> aims;
    std::string error;
    if (!ParseAims(o.shots, aims, error)) {
        err << "glimmerpop play: " << error << "\n";
        return 1;
    }
    if (!PrepareGame("", o.seed, /*persist=*/false)) return 1;
    std::optional<std::string> text;
    int level = o.level > 0 ? o.level : 1;
    if (!ReadPlayableLevel(level, o.file, text, error)) {
        err << "glimmerpop play: " << error << "\n";
        ShutdownGame();
        return 1;
    }
    int code = 0;
    {
        ScriptedPlayer player;
        if (o.stock >= 0)
            for (const keys::IntKey* stock : {&keys::totalWater, &keys::totalLeaf, &keys::totalTriple}) stock->Set(o.stock);
        if (!player.Open(level, text, error)) {
            err << "glimmerpop play: " << (o.file.empty() ? "level " + std::to_string(level) : o.file) << ": " << error
                << "\n";
            code = 1;
        } else {
            player.continuePolicy = PolicyNamed(o.offer);
            for (const Aim& aim : aims) {
                if (!player.WaitReady()) {
                    err << "glimmerpop play: no shot possible after shot " << player.shotsFired() << " (state "
                        << ToString(player.state()) << "); the rest are not fired\n";
                    break;
                }
                if (aim.kind != Aim::Kind::Shot) {
                    std::string why;
                    const bool done = aim.kind == Aim::Kind::Lamp ? player.UseLamp(aim.lamp, why)
                                                                  : player.BuyBoost(aim.boost, why);
                    if (!done) err << "glimmerpop play: " << aim.word << " before shot " << player.shotsFired() + 1
                                   << ": " << why << "\n";
                    continue;
                }
                Vector3 at = aim.cell ? player.CellCentre(int(aim.a), int(aim.b)) : Vector3{aim.a, aim.b, 0};
                ShotResult r = player.Shoot(at);
                // The last shot of a level that is not won: its line says
                // where the level ended, after the continue offer.
                const bool won = r.state == GameState::WinProccess || r.state == GameState::WinBanner ||
                                 r.state == GameState::WinMenu;
                if (LevelData::LimitAmount() <= 0 && !won) {
                    player.SettleEnd();
                    r.state = player.EndState();
                    r.limit = int(LevelData::LimitAmount());
                }
                out << r.ToJson() << "\n";
            }
            if (o.board) out << player.BoardJson() << "\n";
        }
    }
    ShutdownGame();
    return code;
}

}  // namespace gp

namespace gp {

int RunAutoplayCommand(const AutoplayCommandOptions& o, std::ostream& out, std::ostream& err) {
    int sources = (o.level > 0) + (!o.file.empty()) + (o.all ? 1 : 0);
    if (sources != 1) {
        err << "glimmerpop autoplay: give exactly one of --level N, --file FILE or --all\n";
        return 1;
    }
    std::vector<int> levels;
    std::optional<std::string> text;
    if (o.all) {
        for (int n = 1; std::filesystem::exists(Resources::AssetsDir() + "/Levels/" + std::to_string(n) + ".txt"); ++n)
            levels.push_back(n);
    } else {
        levels.push_back(o.file.empty() ? o.level : 1);
    }
    if (!PrepareGame("", o.seed, /*persist=*/false)) return 1;
    if (std::string error; !o.all && !ReadPlayableLevel(levels[0], o.file, text, error)) {
        err << "glimmerpop autoplay: " << error << "\n";
        ShutdownGame();
        return 1;
    }
    int won = 0, stars = 0, code = 0;
    for (int level : levels) {
        std::string error;
        AutoplayResult r = Autoplay(level, text, o.seed, error, PolicyNamed(o.offer));
        if (!error.empty()) {
            err << "glimmerpop autoplay: level " << level << ": " << error << "\n";
            code = 1;
            continue;
        }
        out << r.ToJson() << "\n";
        won += r.won ? 1 : 0;
        stars += r.stars;
    }
    if (o.all) out << fmt::format(R"({{"levels": {}, "won": {}, "stars": {}}})", levels.size(), won, stars) << "\n";
    ShutdownGame();
    return code;
}

}  // namespace gp
