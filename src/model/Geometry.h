#pragma once
// Where things are on the play field, in world units of the game scene
// (one column of the grid is 0.67; y grows upwards; the launcher sits at the
// bottom). The rules and the scene read the same numbers: the scene places
// its objects here and the model computes paths and landings here.
//
// The grid hangs from its root: cell (row, col) sits at
//   x = kCellX0 + kColumnSpacing * col (+ kOddRowOffset on odd rows)
//   y = kCellY0 - kRowSpacing * row
// relative to the root, which scrolls up and down (flat fields) or turns
// about itself (round fields). Neighbouring cells are kColumnSpacing apart
// in every direction, so the grid is an exact hexagonal packing.
#include "platform/Vec.h"

namespace gp::geometry {

constexpr int kColumns = 11;
// Rows of cells a board has: the 120 a level file can fill and one more
// below, which a shot under the lowest row of a full-height field lands in.
constexpr int kRows = 121;
constexpr int kCells = kColumns * kRows;

constexpr float kColumnSpacing = 0.67f;
constexpr float kRowSpacing = 0.58f;
constexpr float kOddRowOffset = 0.33f;
// Cell (0, 0) relative to the grid root.
constexpr float kCellX0 = -3.35f;
constexpr float kCellY0 = 5.8f;

constexpr float kCameraX = 0.165f;     // the view is centred on the staggered grid
constexpr float kCameraSize = 7.2f;    // half the view height
constexpr float kRootStartY = -0.3f;   // the grid root when a level starts: row 0 at 5.5
// A round field is laid out this many rows down the board and its root
// raised this much, so that the wheel (file row 4, column 5) lies on the
// root, about which the field turns.
constexpr int kRoundRowsDown = 6;
constexpr float kRoundRaise = 3.0f;

// The top border: its object's centre and its lower face, relative to the
// root (it moves with a flat field). A shot whose centre reaches the
// height of row 0 touches it.
constexpr float kTopBorderCentreY = 6.25f;
constexpr float kTopBorderFaceY = 6.1f;

// Inner faces of the side walls (world x).
constexpr float kWallInnerLeft = -3.68f;
constexpr float kWallInnerRight = 4.01f;

constexpr Vector2 kCatapult{0.165f, -4.3f};
constexpr Vector2 kSecondSlot{0.615f, -5.463f};
// The booster's extra slot queues behind the next bubble.
constexpr Vector2 kFirstSlot{1.38f, -5.62f};

// Round levels: a shot whose centre reaches this height has missed the
// wheel and bursts, its bubble still in view under the top bar.
constexpr float kRoundMissY = 5.6f;

// A resting bubble is drawn this big: edge bubbles touch the walls.
constexpr float kBubbleRadius = 0.33f;
// A shot touches a resting bubble when their centres come this close: a
// little less than the spacing, so that a shot slips through the gap a
// missing bubble leaves, as the eye expects, but never between two
// neighbours.
constexpr float kContactDistance = 0.6f;
// A shot's centre turns at this distance from a wall's face: its bubble
// touches the wall and never sinks into it.
constexpr float kWallLeftX = kWallInnerLeft + kBubbleRadius;
constexpr float kWallRightX = kWallInnerRight - kBubbleRadius;

constexpr float kShotSpeed = 20.f;  // units per second
// Releases at or below this height, or at or above kHighestAim, aim nothing.
constexpr float kLowestAim = -2.5f;
constexpr float kHighestAim = 6.f;

// Cell (row, col) relative to the grid root.
constexpr Vector2 CellLocal(int row, int col) {
    return {kCellX0 + kColumnSpacing * float(col) + ((row & 1) ? kOddRowOffset : 0.f), kCellY0 - kRowSpacing * float(row)};
}

}  // namespace gp::geometry
