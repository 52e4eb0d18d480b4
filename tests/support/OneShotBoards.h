#pragma once
// Boards for one shot's choices: whether a lamp's power-up beats every
// plain shot.
#include <string>

namespace gp::test {

// One shot to play, with the red lamp (full on its tutorial level).
// `colours` 1 makes every bubble the shot's colour.
inline std::string OneShotLevel(int colours, const std::string& rows) {
    return "MODE 0\nSIZE 11/20\nLIMIT 0/1\nCOLOR LIMIT " + std::to_string(colours) +
           "\nSTARS 20/5000/9000\nPOWERUPS 1/0/0/0\n" + rows;
}

// Four colours with no two alike side by side: a plain shot pops nothing.
inline constexpr const char* kNoPairs =
    "1 2 3 4 1 2 3 4 1 2 3\n3 4 1 2 3 4 1 2 3 4 0\n1 2 3 4 1 2 3 4 1 2 3\n3 4 1 2 3 4 1 2 3 4 0\n";
// One colour everywhere: any plain shot pops the lot.
inline constexpr const char* kOneColour =
    "1 1 1 1 1 1 1 1 1 1 1\n1 1 1 1 1 1 1 1 1 1 0\n1 1 1 1 1 1 1 1 1 1 1\n1 1 1 1 1 1 1 1 1 1 0\n";

}  // namespace gp::test
