#pragma once
// The game's sound effects, made at start-up from oscillators, filtered
// noise and envelopes instead of recorded files. One entry per slot of the
// sound table; list slots have several variants. The same slot and variant
// always give the same samples. Clips are mono, 44100 samples per second,
// peaking near 0.7 of full scale, with short fades at both ends.
#include "platform/AudioClip.h"

#include <string>
#include <vector>

namespace gp::synth {

// Every slot of the sound table, in table order.
const std::vector<std::string>& SlotNames();

// How many clips a slot holds: 1 for a single clip, more for a list, 0 for
// a name that is not a slot.
int VariantCount(const std::string& slot);

// One clip of a slot, named after the slot ("pops"), or the slot and the
// variant for list slots ("combo/3"). An unknown slot or variant gives an
// empty clip and a log error.
AudioClip Make(const std::string& slot, int variant = 0);

// All clips of a slot, in variant order.
std::vector<AudioClip> MakeAll(const std::string& slot);

}  // namespace gp::synth
