#pragma once
// What the player profile does on the very first launch: full lives, the
// first gems, music and sound on. The rest of the profile (lives timer,
// gems, level progress) plugs in around it.
namespace gp {

// Applies the first-launch values when "Lauched" reads 0; returns whether
// this was the first launch. Then sets the sound table's effect player
// from the stored "Sound".
bool ApplyFirstLaunch();

}  // namespace gp
