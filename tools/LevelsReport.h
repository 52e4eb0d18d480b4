#pragma once
// The difficulty curve of the shipped levels as a picture, for a designer
// to see at a glance (`glimmerpop levels-report OUT.png`): per level the
// solver's shots against the shot limit, the three star thresholds against
// the solver's score, the goal and the family of the board; and per band of
// 50 levels the slack (shots given beyond the solver's) as figures.
#include <string>
#include <vector>

namespace gp {

struct LevelFacts {
    int level = 0;
    int goal = 0;            // TargetType
    int limit = 0;
    int star1 = 0, star2 = 0, star3 = 0;
    int colours = 0;
    bool solved = false;     // the certificate says what the solver found
    int solverShots = 0, solverScore = 0, solverStars = 0;
    std::string family;      // how the board was made ("hand", a family, or "")
};

struct BandFigures {
    int from = 0, to = 0;
    int minSlack = 0, medianSlack = 0, maxSlack = 0;
    int levels = 0;
    std::string ToJson() const;
};

// Reads every shipped level and its certificate from the assets folder.
// Problems (a level that cannot be read) go to `problems`, one a line.
std::vector<LevelFacts> ReadLevelFacts(std::vector<std::string>& problems);
std::vector<BandFigures> SlackBands(const std::vector<LevelFacts>& levels, int band = 50);

// Draws the picture; false with `error` when the file could not be written.
bool DrawLevelsReport(const std::vector<LevelFacts>& levels, const std::string& pngPath, std::string& error);

}  // namespace gp
