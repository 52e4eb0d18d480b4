#pragma once
// The game's content, all registered in code at start-up: layers and the
// collision matrix, sorting layers, pictures, object templates and the
// scenes.
#include <string>

#include "core/GameLayers.h"

namespace gp {

// Registers all of the game's content once; safe to call again.
void RegisterGameContent();


// World geometry of the game scene (world units).
namespace board {
constexpr float CameraX = 0.165f;       // the view is centred on the staggered grid
constexpr float CameraSize = 7.2f;      // half the view height
constexpr float GridRootY = -0.3f;      // the grid root when a level starts: row 0 sits at 5.5
constexpr float BuilderX = -3.35f;      // cell (0, 0) relative to the grid root
constexpr float BuilderY = 5.8f;
constexpr float TopBorderY = 6.1f;      // the top edge of the grid, 0.3 above row 0
constexpr float WallInnerLeft = -3.68f; // inner faces of the side walls
constexpr float WallInnerRight = 4.01f;
constexpr float CatapultX = 0.165f, CatapultY = -4.3f;
constexpr float RoundTopBorderY = 5.6f;  // round levels: a shot's centre stops here, its bubble still in view
constexpr float SecondX = 0.615f, SecondY = -5.463f;
// The booster's extra slot queues behind the next bubble; it must lie within
// 0.9 of the second slot, or that slot lets go of every bubble it takes from it.
constexpr float FirstX = 1.38f, FirstY = -5.62f;
}  // namespace board

}  // namespace gp
