#include "tools/LevelPlan.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <mutex>
#include <set>

namespace gp {

namespace {

constexpr const char* kNames[] = {"hand",       "patterns", "pictures",  "cages",  "shellWalls", "stoneMazes",
                                  "wheels",     "lightRows", "clouds",   "blackHoles", "powerSpots"};

// The levels whose boards were made by hand and are kept: most of the
// first ones, each built around what its tip explains, the first round
// fields, and the first rows of light bubbles.
const std::set<int>& HandMade() {
    static const std::set<int> levels{1, 2, 3, 4, 6, 7, 8, 10, 11, 13, 14, 16, 17, 18, 21, 22, 27, 41};
    return levels;
}

// The family that brings in a new kind on its first level.
const std::map<int, Family>& Introductions() {
    static const std::map<int, Family> intro{
        {firsts::kPets, Family::Cages},         {firsts::kWheels, Family::Wheels},
        {firsts::kTripleLamp, Family::PowerSpots}, {firsts::kClouds, Family::Clouds},
        {firsts::kLight, Family::LightRows},
    };
    return intro;
}

uint64_t Mix(uint64_t x) {
    x += 0x9e3779b97f4a7c15ull;
    x = (x ^ (x >> 30)) * 0xbf58476d1ce4e5b9ull;
    x = (x ^ (x >> 27)) * 0x94d049bb133111ebull;
    return x ^ (x >> 31);
}

TargetType GoalOf(int n) {
    if (n % 5 == 0) return TargetType::RescuePets;
    if (n >= firsts::kWheels && n % 5 == 2) return TargetType::Round;
    return TargetType::Top;
}

std::vector<Family> FamiliesFor(int n, TargetType goal) {
    if (goal == TargetType::Round) return {Family::Wheels};
    std::vector<Family> out{Family::Patterns, Family::Pictures};
    if (n >= firsts::kStones) out.push_back(Family::StoneMazes);
    if (n >= firsts::kShells) out.push_back(Family::ShellWalls);
    if (n >= firsts::kFireBubble) out.push_back(Family::PowerSpots);
    if (n >= firsts::kBlackHoles) out.push_back(Family::BlackHoles);
    if (n >= firsts::kClouds) out.push_back(Family::Clouds);
    if (n >= firsts::kLight) out.push_back(Family::LightRows);
    if (goal == TargetType::RescuePets) out.push_back(Family::Cages);
    return out;
}

// The family of every level up to `n`, each chosen unlike the two before.
// Levels are made side by side: the memo of the families dealt is shared.
Family FamilyOf(int n) {
    static std::mutex lock;
    static std::vector<Family> chosen{Family::Hand};  // index 0 unused
    static std::map<int, std::vector<Family>> decks;   // by goal
    std::lock_guard<std::mutex> held(lock);
    while (int(chosen.size()) <= n) {
        const int m = int(chosen.size());
        Family f = Family::Patterns;
        const TargetType goal = GoalOf(m);
        if (HandMade().count(m)) {
            f = Family::Hand;
        } else if (auto it = Introductions().find(m); it != Introductions().end()) {
            f = it->second;
        } else {
            // A deck of the families open to this goal, dealt in a shuffled
            // order: each comes round as often as the others, and never
            // right after itself.
            std::vector<Family> options = FamiliesFor(m, goal);
            auto& deck = decks[int(goal)];
            const Family last = chosen[size_t(m - 1)], before = m >= 2 ? chosen[size_t(m - 2)] : Family::Hand;
            for (int round = 0; round < 2; ++round) {
                auto it = std::find_if(deck.begin(), deck.end(), [&](Family o) {
                    return o != last && o != before && std::find(options.begin(), options.end(), o) != options.end();
                });
                if (it != deck.end()) {
                    f = *it;
                    deck.erase(it);
                    break;
                }
                deck = options;
                for (int i = int(deck.size()) - 1; i > 0; --i)
                    std::swap(deck[size_t(i)], deck[size_t(Mix(uint64_t(m) * 131 + uint64_t(i)) % uint64_t(i + 1))]);
                f = deck.front();
            }
        }
        chosen.push_back(f);
    }
    return chosen[size_t(n)];
}

}  // namespace

const char* ToString(Family f) { return kNames[int(f)]; }

bool FamilyNamed(const std::string& name, Family& out) {
    for (int i = 0; i < int(std::size(kNames)); ++i)
        if (name == kNames[i]) {
            out = Family(i);
            return true;
        }
    return false;
}

LevelPlan PlanFor(int number) {
    LevelPlan p;
    const int n = std::max(1, number);
    p.number = n;
    p.t = std::clamp(double(n - 1) / double(kPlannedLevels - 1), 0.0, 1.0);
    p.goal = GoalOf(n);
    p.family = FamilyOf(n);
    p.boss = n % 20 == 0;
    p.relief = n > 20 && n % 20 >= 1 && n % 20 <= 3;
    const double t = p.t;

    int colours = n <= 4 ? 3 : n <= 30 ? 4 : n <= 110 ? 5 : 6;
    if (p.relief) colours -= 1;
    if (n > 110 && !p.boss && Mix(uint64_t(n)) % 4 == 0) colours -= 1;
    if (p.boss && n > 20) colours += 1;
    p.colours = std::clamp(colours, 3, 6);

    // At most eight rows: a taller board starts with its top row, and the
    // goal with it, under the level's top bar. (A round field has nine
    // about its wheel, and room for them.)
    int rows = 7 + int(std::lround(1.0 * t)) + (Mix(uint64_t(n) + 99) % 3 == 0 ? 1 : 0);
    if (p.boss) rows = 8;
    if (p.relief) rows -= 1;
    p.rows = std::clamp(rows, 6, 8);

    if (p.goal == TargetType::RescuePets) p.pets = std::clamp(3 + int(std::lround(5.0 * t)) + (p.boss ? 2 : 0), 3, 10);
    if (n >= firsts::kStones) p.stones = 0.03 + 0.09 * t;
    if (n >= firsts::kShells) p.shells = 0.03 + 0.12 * t;
    p.doubleShells = n >= firsts::kDoubleShells;
    p.clearShells = n >= firsts::kShells;
    if (n >= firsts::kFireBubble) p.powerBubbles.push_back(15);
    if (n >= firsts::kGrowBubble) p.powerBubbles.push_back(16);
    if (n >= firsts::kWaterBubble) p.powerBubbles.push_back(17);
    if (n >= firsts::kTripleLamp) p.powerBubbles.push_back(18);
    p.blackHoles = n >= firsts::kBlackHoles;
    p.clouds = n >= firsts::kClouds;
    p.light = n >= firsts::kLight;
    // FIRE, GROW, WATER, TRIPLE.
    p.lamps = {n >= firsts::kFireLamp, n >= firsts::kLeafLamp, n >= firsts::kWaterLamp, n >= firsts::kTripleLamp};

    // Forgiving first levels, tight later ones; a boss gives less, the
    // levels after it more.
    int slack = int(std::lround(10.0 - 7.0 * t));
    if (p.boss) slack -= 3;
    if (p.relief) slack += 2;
    p.slack = std::max(2, slack);
    p.forgiving = n <= 40 && !p.boss;
    p.star1 = std::min(0.85, 0.2 + 0.5 * t + (p.boss ? 0.1 : 0.0));
    p.star2 = 0.55 + 0.25 * t;
    p.star3 = p.boss ? 1.0 : 0.78 + 0.17 * t;
    return p;
}

}  // namespace gp
