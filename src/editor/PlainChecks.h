#pragma once
// What can be told of a level by looking at it: reasons why no play at all
// can win it. Each reason is a proof drawn from the game's own rules, never
// a guess, so the editor may say it when the search finds no win, and
// needs no search when there is one:
//   - the level gives no shots;
//   - a goal bubble (a pet, a bubble of the top row, the round level's
//     centre) lies where no shot can ever reach it: closed in by stones
//     that never fall (stones and black holes leave the board only by
//     falling, and those hanging from the top, or from the centre of a
//     round level, never fall);
//   - fewer shots than the pets need: a pet that can never fall is freed
//     only by popping it with bubbles of its colour, one colour a shot, so
//     pets of K colours that can never fall need K shots.
// Power-ups reach through stones (their blasts, the water wave), so the
// last two are not claimed for a level with a lamp or a power-up bubble;
// nor the shot count for one with a cloud, which takes a colour of its
// own when hit. Boosters bought in the shop are not counted: the rainbow
// bubble pops several colours at once.
#include <string>
#include <vector>

namespace gp {

class ItemTable;
class LevelDocument;

std::vector<std::string> NoWinReasons(const LevelDocument& doc, const ItemTable& table);

}  // namespace gp
