#include "app/cli/PlayCommands.h"

#include <optional>
#include <ostream>
#include <sstream>
#include <vector>

#include "app/cli/DataCommands.h"
#include "app/cli/GameRun.h"
#include "core/LevelData.h"
#include "platform/Resources.h"
#include "core/PrefKeys.h"
#include "core/GameState.h"
#include "tools/Autoplayer.h"
#include "tools/PlaySteps.h"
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
    std::vector<PlayStep> aims;
    std::string error;
    if (!ParsePlaySteps(o.shots, aims, error) || (error.empty() && CountShots(aims) == 0)) {
        err << "glimmerpop play: --shots: " << (error.empty() ? "no aims given" : error) << "\n";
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
            for (const PlayStep& aim : aims) {
                if (!player.WaitReady()) {
                    err << "glimmerpop play: no shot possible after shot " << player.shotsFired() << " (state "
                        << ToString(player.state()) << "); the rest are not fired\n";
                    break;
                }
                ShotResult r;
                std::string why;
                if (!TakeStep(player, aim, &r, why)) {
                    err << "glimmerpop play: " << aim.word << " before shot " << player.shotsFired() + 1 << ": " << why
                        << "\n";
                    continue;
                }
                if (!aim.IsShot()) continue;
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
