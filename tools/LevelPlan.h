#pragma once
// The plan of the shipped levels: for each level number its goal, the
// family its board is built from, and where it stands on the difficulty
// curve (colours, size, pets, shells, stones, the shots it gives beyond the
// solver's, how hard its stars are). The level generator (LevelGenerator.h)
// turns a plan and a seed into a board; the level maker turns the solver's
// result on that board into the shot limit and the stars.
//
// The plan is where the game's rules about level numbers are kept true:
// every fifth level frees pets ("Save the candies" on its pre-level screen),
// each special bubble, lamp and booster first appears on the level whose
// tutorial screen or goal-banner tip explains it, and every twentieth level
// is a harder one, followed by a few easier ones.
#include <array>
#include <string>
#include <vector>

#include "core/ItemEnums.h"

namespace gp {

enum class Family {
    Hand,        // made by hand: the shipped file's own board
    Patterns,    // stripes, checks, bands and patches of colour in a shape
    Pictures,    // symmetric pixel pictures
    Cages,       // pets behind stones and shells
    ShellWalls,  // walls of shells across the field
    StoneMazes,  // stones in lines and bends, colours in between
    Wheels,      // a round field turning about its wheel
    LightRows,   // rows with light bubbles that blast their row
    Clouds,      // clouds hiding colours
    BlackHoles,  // black holes hanging under the colours
    PowerSpots,  // power-up bubbles where a good shot sets them off
};
const char* ToString(Family f);
bool FamilyNamed(const std::string& name, Family& out);

// First levels of the special kinds, lamps and boosters: the levels whose
// tutorial screen or tip explains them.
namespace firsts {
constexpr int kStones = 2;        // tutorial 1 and tip 1
constexpr int kShells = 3;        // tutorial 2 and tip 2
constexpr int kFireBubble = 4;    // tip 3
constexpr int kPets = 5;          // tip 4
constexpr int kWaterBubble = 6;   // tip 5
constexpr int kGrowBubble = 7;    // tip 6
constexpr int kBlackHoles = 8;    // tip 7
constexpr int kFireLamp = 10;     // tutorial 3
constexpr int kDoubleShells = 12;
constexpr int kWheels = 17;       // tip 10
constexpr int kTripleLamp = 20;   // tutorial 4, with the triple bubble
constexpr int kClouds = 26;       // tip 11
constexpr int kLight = 41;        // tip 12
constexpr int kWaterLamp = 60;    // tutorial 5
constexpr int kLeafLamp = 80;     // tutorial 6
constexpr int kExtraBooster = 261;  // tutorial 7
constexpr int kColourBooster = 272; // tutorial 8
constexpr int kAimBooster = 281;    // tutorial 9
}  // namespace firsts

struct LevelPlan {
    int number = 1;
    TargetType goal = TargetType::Top;
    Family family = Family::Patterns;
    double t = 0;            // place on the curve: 0 at level 1, 1 at the last planned level
    bool boss = false;       // every twentieth level
    bool relief = false;     // the few levels after a boss
    int colours = 3;         // colours on the board
    int rows = 6;            // rows of the board
    int pets = 0;            // RescuePets: pets to free
    double stones = 0;       // share of the board's cells that are stones
    double shells = 0;       // share that are shells
    bool doubleShells = false, clearShells = false;
    std::vector<int> powerBubbles;  // power-up bubble codes the board may carry
    bool blackHoles = false, clouds = false, light = false;
    std::array<int, 4> lamps{};     // the POWERUPS line: FIRE, GROW, WATER, TRIPLE
    int slack = 2;           // shots given beyond the solver's
    // The first levels also give a player who does not plan (the greedy
    // autoplayer) a couple of shots beyond what it needs to win.
    bool forgiving = false;
    double star1 = 0.2;      // share of the solver's score at the win for one star
    double star2 = 0.6, star3 = 0.85;  // shares of the solver's final score for two and three stars
    int gameModeType() const { return goal == TargetType::RescuePets ? 1 : 0; }
};

constexpr int kPlannedLevels = 300;

// The plan of level `number` (1 or more; beyond the planned levels the
// curve stays where it ends).
LevelPlan PlanFor(int number);

}  // namespace gp
