#pragma once
// The background music of the menu, the map and a level, made by code: a
// small sequencer plays each piece's score (melody, chords, bass and drums,
// written out in MusicScores.cpp) on a handful of synthesised instruments
// and mixes them with a little room reverb. Each piece renders to one loop
// whose end joins its start without a seam: notes and reverb that ring on
// past the end carry on at the start, as they would if the piece went
// round again. Rendering touches nothing shared, so it may run on a worker
// thread while the game goes on.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/AudioClip.h"

namespace gp::synth {

struct MusicInfo {
    std::string name;   // "menu", "map", "game"
    std::string title;  // what the piece is called
    float bpm = 120;    // beats per minute
    int beatsPerBar = 4;
    int bars = 0;       // bars in the loop
    // The loop's length: bars of beats at the tempo.
    double Seconds() const { return double(bars) * beatsPerBar * 60.0 / bpm; }
    // The loop's length in samples at AudioClip::SampleRate.
    size_t Samples() const;
};

// The pieces, in the order the player meets them.
const std::vector<MusicInfo>& MusicTracks();
// The piece called `name`, or nullptr.
const MusicInfo* FindMusic(const std::string& name);

// The whole loop of a piece as 16-bit mono samples at AudioClip::SampleRate;
// empty for a name that is no piece. The same name always gives the same
// samples.
std::vector<int16_t> RenderMusic(const std::string& name);
// The same as a clip named "music/<name>".
AudioClip MakeMusic(const std::string& name);

// Faults in the written scores (a bar whose notes do not fill it, a note
// or chord that cannot be read), one line each; empty when every score
// reads cleanly.
std::vector<std::string> MusicScoreProblems();

}  // namespace gp::synth
