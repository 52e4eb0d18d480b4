#pragma once
// The object layers of the game, named once: what each holds and which
// meet which (the collision matrix is registered by the content). Game
// code uses these names, never the numbers.
namespace gp::layers {

constexpr int Default = 0;   // a popped bubble on its way out; meets nothing of the board
constexpr int UI = 5;
constexpr int Border = 8;    // the walls and the top border
constexpr int Ball = 9;      // resting bubbles
constexpr int Mesh = 10;     // the cells' landing colliders
constexpr int Falling = 13;  // bubbles falling into the pots
constexpr int Pot = 14;
constexpr int NewBall = 17;  // the catapult bubbles and the shot in flight

}  // namespace gp::layers
