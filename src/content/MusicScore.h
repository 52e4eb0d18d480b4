#pragma once
// How a piece of the background music is written down for the sequencer
// (MusicSynth.cpp): parts of notes on instruments, in beats from the start
// of the loop, and the helpers the scores are written with (melodies as
// text, chord symbols, accompaniment patterns, a harmony line).
#include <string>
#include <vector>

#include "content/MusicSynth.h"

namespace gp::synth::music {

enum class Instrument {
    Celesta,  // bright struck bell, a music box
    Marimba,  // wooden, short and round
    EPiano,   // soft electric piano
    Flute,    // breathy, with vibrato on long notes
    Harp,     // plucked string
    Bass,     // round plucked bass
    Pad,      // warm held chords
    Kick, Snare, Clap, Hat, Shaker, Rim,
};

struct Note {
    double beat = 0;    // start, in beats from the start of the loop
    double length = 1;  // beats
    int pitch = 60;     // MIDI note number; 60 is middle C (unused by drums)
    float velocity = 1;  // 0..1
};

struct Part {
    Instrument instrument = Instrument::Celesta;
    float gain = 0.3f;    // level in the mix
    float reverb = 0.2f;  // share sent to the room
    std::vector<Note> notes;
};

struct Score {
    MusicInfo info;
    float swing = 0;  // offbeat eighths come this many beats late
    std::vector<Part> parts;
};

// The score of a piece (MusicScores.cpp); `problems` gets one line per
// fault in its writing. An unknown name gives an empty score.
Score ScoreFor(const std::string& name, std::vector<std::string>* problems = nullptr);

// A chord: its pitch classes (0 = C) from the root up, and the pitch class
// of its bass note (the root, unless written over another: "F/C").
struct Chord {
    std::vector<int> pitchClasses;
    int bass = 0;
    bool ok = false;
};
Chord ParseChord(const std::string& symbol);

// "C5", "F#4", "Bb3" as a MIDI note number; -1 when it is none.
int ParsePitch(const std::string& name);

}  // namespace gp::synth::music
