#pragma once
// What a player reads off a level's model before a shot: the groups of a
// colour, the wheel of a round field, how far the goal still is, and the
// aims worth a look along the aiming line. Shared by the autoplayer and
// the solver; all of it is a function of the model alone.
#include <vector>

#include "core/ItemEnums.h"
#include "model/LevelModel.h"
#include "tools/PlaySteps.h"

namespace gp {

// Whether a bubble of this kind joins a group of its colour (plain bubbles
// and pets).
bool Matchable(const ItemKind& kind);

// The bubbles of `colour` joined to `from` through bubbles of that colour
// (`from` among them when it holds one), in the order found.
std::vector<CellRef> ColourGroup(const LevelModel& model, CellRef from, ItemColor colour);
// The bubbles of `colour` a shot coming to rest in `rest` would join.
std::vector<CellRef> GroupAtRest(const LevelModel& model, CellRef rest, ItemColor colour);

// The cell of a round field's wheel; invalid on a flat field or once it
// has gone.
CellRef FindWheel(const LevelModel& model);
// How far the goal is from done, in bubbles still in the way: the top-row
// bubbles or pets left; on a round field the fewest bubbles a shot must
// clear to come to rest beside the wheel, plus one.
int GoalLeft(const LevelModel& model);

// One aim of a sweep of the aiming line, and what the line shows for it.
struct SweptAim {
    int index = 0;        // its place in the sweep
    PlayStep step;        // the aim as a play step: a world point with two decimals
    AimPreview line;      // the line's preview at exactly that point
};
// The aiming line swept from `fromDegrees` to `toDegrees` in `count` aims
// (a point on each aim inside the field, as a finger would hold it), each
// rounded to its step first so that it replays exactly. Aims the model
// would not shoot are left out.
std::vector<SweptAim> SweepAims(const LevelModel& model, float fromDegrees, float toDegrees, int count);

}  // namespace gp
