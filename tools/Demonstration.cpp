/*
 * Plays a list of text steps in the game scene by driving a ScriptedPlayer. Each pass of the loop
 * waits until the player is ready, tells the kind of step by its prefix and calls the matching
 * player method. A step that cannot be read ends the playing there, and the count returned covers
 * only the steps before it.
 */
#include "tools/Demonstration.h"

#include <cmath>
#include <cstdlib>

#include "core/BoostVariables.h"
#include "core/ItemEnums.h"
#include "platform/Scene.h"
#include "tools/ScriptedPlayer.h"

namespace gp {

namespace {

bool ReadPair(const std::string& text, float& a, float& b) {
    size_t comma = text.find(',');
    if (comma == std::string::npos) return false;
    char* end = nullptr;
    a = std::strtof(text.c_str(), &end);
    if (end != text.c_str() + comma) return false;
    const char* second = text.c_str() + comma + 1;
    b = std::strtof(second, &end);
    // strtof also reads "inf" and "nan"; the finite test keeps them from becoming aim points.
    return end != second && *end == '\0' && std::isfinite(a) && std::isfinite(b);
}

}  // namespace

int PlayDemonstration(Scene& scene, const std::function<bool()>& frame, const std::vector<std::string>& steps) {
    bool stopped = false;
    // Once `stopped` is set it stays set, and further calls run no frame.
    auto step = [&] { stopped = stopped || !frame() || scene.activeSceneName() != "game"; };
    for (int i = 0; i < 600 && scene.activeSceneName() != "game"; ++i)
        if (!frame()) return 0;
    if (scene.activeSceneName() != "game") return 0;
    ScriptedPlayer player(scene, step);
    player.continuePolicy = ContinuePolicy::No;
    int done = 0;
    for (const std::string& s : steps) {
        if (stopped || !player.WaitReady()) break;
        std::string why;
        if (s == "swap") {
            player.Swap();
        } else if (s.rfind("lamp:", 0) == 0) {
            ItemColor colour{};
            if (!TryParse(s.substr(5), colour)) break;
            player.UseLamp(colour, why);
        } else if (s.rfind("boost:", 0) == 0) {
            BoostType type{};
            bool known = false;
            for (BoostType t : {BoostType::ExtraSwitchBallsBoost, BoostType::ColorBallBoost, BoostType::AimBoost})
                if (s.substr(6) == ToString(t)) {
                    type = t;
                    known = true;
                }
            if (!known) break;
            player.BuyBoost(type, why);
        } else {
            // "@3,4" names a cell, whose centre becomes the target; "1.20,2.50" is a point taken
            // as it stands.
            const bool cell = !s.empty() && s[0] == '@';
            float a = 0, b = 0;
            if (!ReadPair(cell ? s.substr(1) : s, a, b)) break;
            player.Shoot(cell ? player.CellCentre(int(a), int(b)) : Vector3{a, b, 0});
        }
        ++done;
    }
    if (!stopped) player.SettleEnd();
    return done;
}

}  // namespace gp
