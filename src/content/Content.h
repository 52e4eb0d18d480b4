#pragma once
// The game's content, all registered in code at start-up: layers and the
// collision matrix, sorting layers, pictures, object templates and the
// scenes.
#include <string>

#include "core/GameLayers.h"
#include "model/Geometry.h"

namespace gp {

// Registers all of the game's content once; safe to call again.
void RegisterGameContent();


// World geometry of the game scene (world units), as the level model has it.
namespace board {
constexpr float CameraX = geometry::kCameraX;
constexpr float CameraSize = geometry::kCameraSize;
constexpr float GridRootY = geometry::kRootStartY;   // the grid root when a level starts: row 0 sits at 5.5
constexpr float TopBorderY = geometry::kTopBorderFaceY;  // the top edge of the grid, 0.3 above row 0
constexpr float WallInnerLeft = geometry::kWallInnerLeft;
constexpr float WallInnerRight = geometry::kWallInnerRight;
constexpr float CatapultX = geometry::kCatapult.x, CatapultY = geometry::kCatapult.y;
constexpr float SecondX = geometry::kSecondSlot.x, SecondY = geometry::kSecondSlot.y;
constexpr float FirstX = geometry::kFirstSlot.x, FirstY = geometry::kFirstSlot.y;
}  // namespace board

}  // namespace gp
