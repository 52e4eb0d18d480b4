// The three pieces of the game's music, written out: each is a 16-bar
// tune heard twice, first plainly and then with a second voice, so the
// loop breathes instead of repeating one phrase.
//
//   menu  "Sugarvale Waltz": F major, 3/4, a music-box melody over a
//         harp's oom-pah-pah, then a flute with the celesta a third below.
//   map   "Candy Road": G major, 4/4, a bouncy marimba tune for walking
//         the map, with a skipping bass, claps on two and four.
//   game  "Bubble Garden": A minor, 4/4, a calm electric-piano tune with
//         room to think between its phrases, over pads and a lazy groove.
//
// Melodies are text: "C5:1 F5:0.5 R:0.5 | ..." is a pitch (or R, a rest)
// and a length in beats; "|" closes a bar, and each bar must fill its
// beats exactly. Chords are one symbol a bar ("Am7", "F/C", "Bbm").
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <sstream>

#include "content/MusicScore.h"

namespace gp::synth::music {
namespace {

// Handed to each score function and parser, so that every fault can be reported under the name of
// its piece. With `problems` null the faults are dropped and the score is built all the same;
// reading goes on after a fault, so one call can report several.
struct Writer {
    std::string piece;
    std::vector<std::string>* problems = nullptr;
    void Problem(const std::string& what) const {
        if (problems) problems->push_back(piece + ": " + what);
    }
};

// Splits at white space only, so a bar line must stand apart from the notes: "C5:1|" would be one
// word, and its bar would not be closed.
std::vector<std::string> Words(const std::string& text) {
    std::istringstream in(text);
    std::vector<std::string> words;
    for (std::string w; in >> w;) words.push_back(w);
    return words;
}

// A melody written as text, starting at `startBeat`.
std::vector<Note> Melody(const Writer& w, const std::string& text, int beatsPerBar, double startBeat = 0) {
    std::vector<Note> notes;
    double beat = startBeat, barStart = startBeat;
    int bar = 1;
    // The next bar starts a full bar after the last one, however many beats were written. A bar
    // that is short or long is reported but does not shift the tune against the chords: with three
    // beats a bar, a second bar of only 2.5 beats still leaves the third starting at beat 6.
    auto closeBar = [&] {
        if (std::abs(beat - barStart - beatsPerBar) > 1e-6)
            w.Problem("melody bar " + std::to_string(bar) + " holds " + std::to_string(beat - barStart) + " beats, not " +
                      std::to_string(beatsPerBar));
        ++bar;
        barStart = beat = barStart + beatsPerBar;
    };
    for (const std::string& word : Words(text)) {
        if (word == "|") {
            closeBar();
            continue;
        }
        const size_t colon = word.find(':');
        // A missing colon gives 0, as does atof for text it can't read, so both end in the report
        // below. Such a word takes no time at all, and its bar will then usually be reported as
        // short too.
        const double length = colon == std::string::npos ? 0 : std::atof(word.c_str() + colon + 1);
        if (!(length > 0)) {
            w.Problem("melody bar " + std::to_string(bar) + ": \"" + word + "\" has no length");
            continue;
        }
        const std::string pitch = word.substr(0, colon);
        if (pitch != "R") {
            // An unknown pitch is left out, but its length still counts below, so it acts as a
            // rest and the notes after it keep their places.
            const int p = ParsePitch(pitch);
            if (p < 0)
                w.Problem("melody bar " + std::to_string(bar) + ": \"" + pitch + "\" is no note");
            else
                notes.push_back({beat, length, p, 1.0f});
        }
        beat += length;
    }
    // Checks a last bar written without its closing "|". After a closing "|" `beat` equals
    // `barStart`, so no empty bar is reported.
    if (beat > barStart + 1e-6) closeBar();
    return notes;
}

std::vector<Chord> Chords(const Writer& w, const std::string& text) {
    std::vector<Chord> chords;
    for (const std::string& symbol : Words(text)) {
        Chord c = ParseChord(symbol);
        // A symbol that can't be read still takes its place in the list. The scores look chords up
        // by bar number, modulo 16, so dropping one would move all the later chords a bar early,
        // and a list shorter than 16 would be read past its end.
        if (!c.ok) w.Problem("\"" + symbol + "\" is no chord");
        chords.push_back(c);
    }
    return chords;
}

// In C++ the remainder of a negative number is negative or zero, and callers pass differences
// below zero: -3 gives 9 here, not -3.
int PitchClass(int pitch) { return ((pitch % 12) + 12) % 12; }

// The bass note of a chord between E2 and D#3.
int BassPitch(const Chord& c) { return 40 + PitchClass(c.bass - 40); }
// The fifth of a bass note, above it or, when that climbs too high, below.
int BassFifth(int bass) { return bass + 7 > 55 ? bass - 5 : bass + 7; }

// One pitch for each of the chord's notes, each the nearest to `centre`:
// a close voicing that moves little from chord to chord.
std::vector<int> Voicing(const Chord& c, int centre) {
    std::vector<int> pitches;
    for (int pc : c.pitchClasses) {
        // Lands in the twelve semitones from centre - 6 to centre + 5, where each pitch class
        // occurs exactly once. An F chord (5, 9, 0) around 62 gives 65, 57 and 60.
        int p = centre - 6 + PitchClass(pc - (centre - 6));
        pitches.push_back(p);
    }
    // Lowest first: the arpeggio in GameTune takes the front as its lowest note and climbs from
    // there.
    std::sort(pitches.begin(), pitches.end());
    return pitches;
}

// A note two steps of the scale below `pitch` (a third under the tune);
// notes outside the scale take the nearest chord note a third or more below.
int ThirdBelow(int pitch, int tonic, bool minor, const Chord& chord) {
    static const int majorSteps[7] = {0, 2, 4, 5, 7, 9, 11};
    static const int minorSteps[7] = {0, 2, 3, 5, 7, 8, 10};
    const int* steps = minor ? minorSteps : majorSteps;
    // Semitones above the tonic, 0 to 11, whatever the octave, to be looked up in the scale.
    const int degreeOf = PitchClass(pitch - tonic);
    for (int d = 0; d < 7; ++d)
        if (steps[d] == degreeOf) {
            const int below = steps[(d + 5) % 7];  // two degrees down
            // Negative when the step down passes the tonic, so an octave is added. In F major, A5
            // (81) is 4 above the tonic and goes down 4 to F5 (77); F5 itself gives 0 - 9 + 12 =
            // 3, so D5 (74).
            int interval = degreeOf - below;
            if (interval <= 0) interval += 12;
            return pitch - interval;
        }
    // Reached by notes such as the G#5 (80) over E7 in A minor, since the minor scale here has G
    // and not G#. The search starts at 77, which is not in the chord, and stops at 76, the chord's
    // E.
    for (int p = pitch - 3; p > pitch - 12; --p)
        for (int pc : chord.pitchClasses)
            if (PitchClass(p) == pc) return p;
    // Only for a chord without usable notes, such as one that could not be read.
    return pitch - 3;
}

std::vector<Note> Harmony(const std::vector<Note>& tune, const std::vector<Chord>& chords, int beatsPerBar, int tonic,
                          bool minor) {
    // Each note keeps its start, length and velocity, so the second voice moves exactly with the
    // tune.
    std::vector<Note> out;
    for (const Note& n : tune) {
        // Beats count from the start of the loop, so the modulo brings the second time round back
        // to the same chords: in 3/4, beat 48 is bar 16 and takes chord 0. `chords` must not be
        // empty, as its size is the divisor.
        const size_t bar = size_t(n.beat / beatsPerBar) % chords.size();
        out.push_back({n.beat, n.length, ThirdBelow(n.pitch, tonic, minor, chords[bar]), n.velocity});
    }
    return out;
}

// `beat` counts from 0 at the start of the bar, so 1 and 3 are what a player calls two and four.
struct Hit {
    double beat;
    float velocity;
};

// Drum hits repeated on every bar of a span.
std::vector<Note> Drums(const std::vector<Hit>& pattern, int beatsPerBar, int firstBar, int bars) {
    // `bars` is a count, not the last bar. The length 0.25 and pitch 0 only fill the fields: the
    // drum sounds take nothing but the velocity from a note.
    std::vector<Note> out;
    for (int b = firstBar; b < firstBar + bars; ++b)
        for (const Hit& h : pattern) out.push_back({double(b) * beatsPerBar + h.beat, 0.25, 0, h.velocity});
    return out;
}

// Works on its own copy, so the first time round stays where it is.
std::vector<Note> Shifted(std::vector<Note> notes, double beats) {
    for (Note& n : notes) n.beat += beats;
    return notes;
}

void Append(std::vector<Note>& to, const std::vector<Note>& more) { to.insert(to.end(), more.begin(), more.end()); }

// ---- "Sugarvale Waltz" ------------------------------------------------------------------------------

Score MenuWaltz(const Writer& w) {
    Score s;
    s.info = {"menu", "Sugarvale Waltz", 126, 3, 32};
    // `half` is the length of one time through the tune in beats, here 48, and so where the second
    // one starts.
    const int bpb = 3, half = 16 * bpb;
    const std::vector<Chord> chords = Chords(w, "F C Dm Bb F Gm C7 F Bb F Gm D7 Gm C7 F C7");
    const std::string tune =
        "C5:1 F5:1 A5:1 | G5:2 E5:1 | F5:1 E5:1 D5:1 | D5:2 Bb4:1 | "
        "C5:1 F5:1 A5:1 | Bb5:2 A5:1 | G5:1 E5:1 C5:1 | F5:3 | "
        "D5:1 F5:1 Bb5:1 | A5:2 F5:1 | G5:1 A5:1 Bb5:1 | A5:2 F#5:1 | "
        "G5:2 D5:1 | E5:1 G5:1 Bb5:1 | A5:2 F5:1 | G5:1 E5:1 D5:1 |";
    // The second time round the eighth bar leads on into the ninth.
    const std::string tuneAgain =
        "C5:1 F5:1 A5:1 | G5:2 E5:1 | F5:1 E5:1 D5:1 | D5:2 Bb4:1 | "
        "C5:1 F5:1 A5:1 | Bb5:2 A5:1 | G5:1 E5:1 C5:1 | F5:2 A4:0.5 C5:0.5 | "
        "D5:1 F5:1 Bb5:1 | A5:2 F5:1 | G5:1 A5:1 Bb5:1 | A5:2 F#5:1 | "
        "G5:2 D5:1 | E5:1 G5:1 Bb5:1 | A5:2 F5:1 | G5:1 E5:1 D5:1 |";
    const std::vector<Note> first = Melody(w, tune, bpb);
    // Read from its own text, as its eighth bar differs. Bar numbers in a report count from 1
    // again here.
    const std::vector<Note> second = Melody(w, tuneAgain, bpb, half);
    s.parts.push_back({Instrument::Celesta, 0.42f, 0.32f, first});
    s.parts.push_back({Instrument::Flute, 0.36f, 0.3f, second});
    // Tonic 5 is F. Only the second time round gets this voice, so the tune is first heard alone.
    std::vector<Note> under = Harmony(second, chords, bpb, 5, false);
    s.parts.push_back({Instrument::Celesta, 0.15f, 0.35f, under});

    Part bass{Instrument::Bass, 0.34f, 0.05f, {}};
    Part harp{Instrument::Harp, 0.5f, 0.25f, {}};
    Part pad{Instrument::Pad, 0.08f, 0.45f, {}};
    for (int bar = 0; bar < 32; ++bar) {
        const Chord& c = chords[size_t(bar % 16)];
        const double at = double(bar) * bpb;
        // Oom: the bass on the bar; pah-pah: the chord on two and three.
        bass.notes.push_back({at, 1.0, BassPitch(c), 1.0f});
        // Bars count from 0, so this is every other bar of the second time round. Bar 17, a C
        // chord, has its bass on 48 at beat 51 and adds 55 at beat 53.
        if (bar % 2 == 1 && bar >= 16) bass.notes.push_back({at + 2, 1.0, BassPitch(c) + 7, 0.6f});
        for (int p : Voicing(c, 62)) {
            harp.notes.push_back({at + 1, 0.8, p, 0.7f});
            harp.notes.push_back({at + 2, 0.8, p, 0.55f});
        }
        if (bar >= 16)
            for (int p : Voicing(c, 58)) pad.notes.push_back({at, 3.0, p, 1.0f});
    }
    s.parts.push_back(bass);
    s.parts.push_back(harp);
    s.parts.push_back(pad);
    Part shaker{Instrument::Shaker, 0.12f, 0.1f, Drums({{1, 0.8f}, {2, 0.6f}}, bpb, 0, 16)};
    // Joined to the same part, so both patterns share one gain and reverb; the first ends at bar
    // 15, and this busier one takes over from 16.
    Append(shaker.notes, Drums({{0, 0.5f}, {1, 0.9f}, {1.5, 0.4f}, {2, 0.7f}, {2.5, 0.4f}}, bpb, 16, 16));
    s.parts.push_back(shaker);
    return s;
}

// ---- "Candy Road" ------------------------------------------------------------------------------------

Score MapTune(const Writer& w) {
    Score s;
    s.info = {"map", "Candy Road", 120, 4, 32};
    const int bpb = 4, half = 16 * bpb;
    const std::vector<Chord> chords = Chords(w, "G Em C D G Em Am D7 C D Bm Em C D G D7");
    const std::string tune =
        "D5:0.5 G5:0.5 B5:1 A5:0.5 G5:0.5 D5:1 | E5:1.5 G5:0.5 B5:2 | "
        "C6:1 B5:0.5 A5:0.5 G5:1 E5:1 | F#5:2 A5:1 D5:1 | "
        "D5:0.5 G5:0.5 B5:1 A5:0.5 G5:0.5 D5:1 | E5:1.5 G5:0.5 B5:1 D6:1 | "
        "C6:1 B5:0.5 A5:0.5 E5:1 A5:1 | F#5:1 A5:1 C6:1 A5:0.5 F#5:0.5 | "
        "G5:1.5 E5:0.5 G5:1 C6:1 | A5:1.5 F#5:0.5 A5:1 D6:1 | "
        "B5:1 A5:0.5 F#5:0.5 D5:1 F#5:1 | G5:3 E5:0.5 F#5:0.5 | "
        "G5:1 E5:1 C5:1 E5:1 | F#5:1 A5:1 D6:1.5 C6:0.5 | B5:2 G5:1 D5:1 | A5:1 C6:1 A5:1 F#5:1 |";
    const std::vector<Note> first = Melody(w, tune, bpb);
    // The tune is the same both times, so the notes are moved by 64 beats rather than read again,
    // which would also report each fault twice.
    const std::vector<Note> second = Shifted(first, half);
    s.parts.push_back({Instrument::Marimba, 0.46f, 0.2f, first});
    s.parts.push_back({Instrument::Flute, 0.34f, 0.28f, second});
    std::vector<Note> under = Harmony(second, chords, bpb, 7, false);
    s.parts.push_back({Instrument::Marimba, 0.22f, 0.2f, under});

    Part bass{Instrument::Bass, 0.36f, 0.04f, {}};
    Part harp{Instrument::Harp, 0.45f, 0.2f, {}};
    Part pad{Instrument::Pad, 0.07f, 0.4f, {}};
    for (int bar = 0; bar < 32; ++bar) {
        const Chord& c = chords[size_t(bar % 16)];
        const double at = double(bar) * bpb;
        const int root = BassPitch(c);
        // A skipping bass: root, octave, fifth, octave.
        bass.notes.push_back({at + 0, 0.9, root, 1.0f});
        bass.notes.push_back({at + 1.5, 0.4, root + 12, 0.6f});
        // Over G the root is 43 and the fifth 50. Over D the root is 50, and 57 would be above the
        // limit of 55, so the fifth is taken below, at 45.
        bass.notes.push_back({at + 2, 0.9, BassFifth(root), 0.85f});
        bass.notes.push_back({at + 3.5, 0.4, root + 12, 0.6f});
        // The chord on the offbeats.
        for (double off : {0.5, 1.5, 2.5, 3.5})
            for (int p : Voicing(c, 64)) harp.notes.push_back({at + off, 0.35, p, off == 0.5 ? 0.7f : 0.55f});
        if (bar >= 16)
            for (int p : Voicing(c, 60)) pad.notes.push_back({at, 4.0, p, 1.0f});
    }
    s.parts.push_back(bass);
    s.parts.push_back(harp);
    s.parts.push_back(pad);
    s.parts.push_back({Instrument::Kick, 0.4f, 0.05f, Drums({{0, 1}, {2, 0.85f}}, bpb, 0, 32)});
    // `back()` is the kick pushed just above; a part pushed in between would get these hits
    // instead.
    Append(s.parts.back().notes, Drums({{2.5, 0.5f}}, bpb, 16, 16));
    // Kept in a variable until the roll is added, because push_back copies the part and later hits
    // would not reach the score. The first roll falls on beats 63.25, 63.5 and 63.75 at 0.4, 0.6
    // and 0.8, rising into the second half at beat 64; the other leads back to the loop's start.
    Part clap{Instrument::Clap, 0.38f, 0.15f, Drums({{1, 0.9f}, {3, 1}}, bpb, 0, 32)};
    // A little roll into the top of the tune.
    for (int end : {15, 31})
        for (int i = 0; i < 3; ++i) clap.notes.push_back({double(end) * bpb + 3.25 + 0.25 * i, 0.25, 0, 0.4f + 0.2f * float(i)});
    s.parts.push_back(clap);
    std::vector<Hit> hats;
    // Odd steps are the offbeats, and they are the louder ones.
    for (int i = 0; i < 8; ++i) hats.push_back({0.5 * i, i % 2 ? 0.8f : 0.45f});
    s.parts.push_back({Instrument::Hat, 0.12f, 0.05f, Drums(hats, bpb, 0, 32)});
    // These hits fall on the sixteenths between the hat's eighths, so the two never strike at the
    // same written beat.
    s.parts.push_back({Instrument::Shaker, 0.09f, 0.05f,
                       Drums({{0.25, 0.5f}, {0.75, 0.4f}, {1.25, 0.5f}, {1.75, 0.4f}, {2.25, 0.5f}, {2.75, 0.4f},
                              {3.25, 0.5f}, {3.75, 0.4f}},
                             bpb, 16, 16)});
    return s;
}

// ---- "Bubble Garden" ---------------------------------------------------------------------------------

Score GameTune(const Writer& w) {
    Score s;
    s.info = {"game", "Bubble Garden", 100, 4, 32};
    // RenderMusic delays only notes whose beat ends in .5, so 3.5 is played at 3.56, while the
    // kick at 1.75 stays put.
    s.swing = 0.06f;
    const int bpb = 4, half = 16 * bpb;
    const std::vector<Chord> chords = Chords(w, "Am7 Fmaj7 C G Am7 Fmaj7 Dm7 E7 F G Em7 Am Dm7 G Cmaj7 E7");
    const std::string tune =
        "E5:1 R:0.5 G5:0.5 A5:1 R:1 | C6:1.5 A5:0.5 E5:2 | G5:1 E5:0.5 D5:0.5 C5:1 R:1 | D5:1 G5:1 B4:2 | "
        "E5:1 R:0.5 G5:0.5 A5:1 C6:1 | A5:1.5 G5:0.5 F5:1 E5:1 | F5:1 A5:1 C6:1 A5:1 | G#5:2 B5:1 R:1 | "
        "A5:1.5 C6:0.5 A5:1 F5:1 | G5:1.5 B5:0.5 D6:1 B5:1 | G5:1 E5:1 B4:1 D5:1 | C5:2 E5:1 A5:1 | "
        "F5:1 E5:0.5 D5:0.5 C5:1 D5:1 | B4:1 D5:1 G5:2 | E5:1 G5:1 B5:1 C6:1 | B5:1 G#5:1 E5:1 D5:1 |";
    const std::vector<Note> first = Melody(w, tune, bpb);
    const std::vector<Note> second = Shifted(first, half);
    s.parts.push_back({Instrument::EPiano, 0.44f, 0.35f, first});
    s.parts.push_back({Instrument::Celesta, 0.3f, 0.35f, second});
    // Tonic 9 is A, with the minor scale.
    std::vector<Note> under = Harmony(second, chords, bpb, 9, true);
    s.parts.push_back({Instrument::EPiano, 0.2f, 0.35f, under});

    Part bass{Instrument::Bass, 0.36f, 0.05f, {}};
    Part pad{Instrument::Pad, 0.1f, 0.5f, {}};
    Part arp{Instrument::Harp, 0.4f, 0.35f, {}};
    for (int bar = 0; bar < 32; ++bar) {
        const Chord& c = chords[size_t(bar % 16)];
        const double at = double(bar) * bpb;
        const int root = BassPitch(c);
        bass.notes.push_back({at + 0, 1.4, root, 1.0f});
        bass.notes.push_back({at + 1.5, 0.45, root, 0.55f});
        bass.notes.push_back({at + 2.5, 0.9, BassFifth(root), 0.8f});
        bass.notes.push_back({at + 3.5, 0.45, root + 12, 0.5f});
        for (int p : Voicing(c, 60)) pad.notes.push_back({at, 4.0, p, 1.0f});
        // The arpeggio joins halfway through the first time round and then stays to the end of the
        // loop.
        if (bar >= 8) {
            // Eighths up and down the chord.
            std::vector<int> v = Voicing(c, 67);
            // The lowest note an octave up tops the figure. It needs a chord with at least one
            // note, for `front()` and so that `period` is not zero.
            v.push_back(v.front() + 12);
            const int n = int(v.size()), period = 2 * (n - 1);
            for (int i = 0; i < 8; ++i) {
                int k = i % period;
                // Folds the second half of the period back down. Am7 gives 64 67 69 72 and 76 on
                // top, so n is 5, the period 8, and the bar runs 64 67 69 72 76 72 69 67. A triad
                // has a period of 6 and starts climbing again within the bar.
                if (k >= n) k = period - k;
                arp.notes.push_back({at + 0.5 * i, 0.45, v[size_t(k)], i % 2 ? 0.6f : 0.85f});
            }
        }
    }
    s.parts.push_back(bass);
    s.parts.push_back(pad);
    s.parts.push_back(arp);
    s.parts.push_back({Instrument::Kick, 0.34f, 0.05f, Drums({{0, 1}, {2.5, 0.7f}}, bpb, 0, 32)});
    Append(s.parts.back().notes, Drums({{1.75, 0.45f}}, bpb, 16, 16));
    s.parts.push_back({Instrument::Rim, 0.3f, 0.25f, Drums({{2, 1}}, bpb, 0, 32)});
    std::vector<Hit> hats;
    for (int i = 0; i < 8; ++i) hats.push_back({0.5 * i, i % 2 ? 0.6f : 0.35f});
    // From bar 4 for 28 bars, so up to the last bar, 31.
    s.parts.push_back({Instrument::Hat, 0.1f, 0.08f, Drums(hats, bpb, 4, 28)});
    s.parts.push_back({Instrument::Shaker, 0.08f, 0.1f, Drums({{1, 0.6f}, {3, 0.7f}}, bpb, 16, 16)});
    return s;
}

}  // namespace

int ParsePitch(const std::string& name) {
    static const int letters[7] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
    if (name.size() < 2 || name[0] < 'A' || name[0] > 'G') return -1;
    int pc = letters[name[0] - 'A'];
    size_t at = 1;
    if (name[at] == '#') {
        ++pc;
        ++at;
    } else if (name[at] == 'b') {
        --pc;
        ++at;
    }
    // Exactly one character, a digit from 0 to 8, must be left; the length is tested first, so
    // "C#" and "C10" both fail.
    if (at + 1 != name.size() || name[at] < '0' || name[at] > '8') return -1;
    // C4 is 12 * 5 + 0 = 60 and Bb3 is 12 * 4 + 10 = 58. The pitch class is not wrapped, so the
    // octave is that of the letter: Cb4 is 59, just under C4. The lowest result is 11, so -1 can't
    // be mistaken for a note.
    return 12 * (name[at] - '0' + 1) + pc;
}

Chord ParseChord(const std::string& symbol) {
    Chord c;
    std::string text = symbol;
    std::string over;
    // The bass is cut off first, so that what follows the root can be compared whole with the
    // kinds below.
    if (size_t slash = text.find('/'); slash != std::string::npos) {
        over = text.substr(slash + 1);
        text = text.substr(0, slash);
    }
    // Sets `used` to the number of characters the root took, one or two, so the caller knows where
    // the rest begins; on failure it is left alone.
    auto rootOf = [](const std::string& t, size_t& used) -> int {
        if (t.empty() || t[0] < 'A' || t[0] > 'G') return -1;
        static const int letters[7] = {9, 11, 0, 2, 4, 5, 7};
        int pc = letters[t[0] - 'A'];
        used = 1;
        if (t.size() > 1 && (t[1] == '#' || t[1] == 'b')) {
            pc += t[1] == '#' ? 1 : -1;
            used = 2;
        }
        // Wraps Cb (-1) to 11 and B# (12) to 0.
        return (pc + 12) % 12;
    };
    size_t used = 0;
    const int root = rootOf(text, used);
    if (root < 0) return c;
    const std::string quality = text.substr(used);
    // Semitones above the root. The rest of the symbol must match a name in full, so the order of
    // the entries does not matter and "m7" is not taken for "m". "Am7" has root 9 and gives 9, 0,
    // 4, 7.
    static const std::vector<std::pair<std::string, std::vector<int>>> kinds = {
        {"", {0, 4, 7}},        {"m", {0, 3, 7}},       {"7", {0, 4, 7, 10}}, {"maj7", {0, 4, 7, 11}},
        {"m7", {0, 3, 7, 10}},  {"dim", {0, 3, 6}},     {"sus4", {0, 5, 7}},  {"6", {0, 4, 7, 9}},
    };
    for (const auto& [name, steps] : kinds)
        if (name == quality) {
            for (int step : steps) c.pitchClasses.push_back((root + step) % 12);
            c.bass = root;
            c.ok = true;
        }
    // The written bass replaces only the lowest note: "F/C" keeps 5, 9, 0 and gets bass 0. It must
    // be a bare note name, so "F/Cm" is no chord.
    if (c.ok && !over.empty()) {
        size_t overUsed = 0;
        const int bass = rootOf(over, overUsed);
        if (bass < 0 || overUsed != over.size())
            c.ok = false;
        else
            c.bass = bass;
    }
    return c;
}

Score ScoreFor(const std::string& name, std::vector<std::string>* problems) {
    // A new piece needs its name both here and in the list in MusicTracks, which FindMusic and
    // MusicScoreProblems go through.
    Writer w{name, problems};
    if (name == "menu") return MenuWaltz(w);
    if (name == "map") return MapTune(w);
    if (name == "game") return GameTune(w);
    return {};
}

}  // namespace gp::synth::music
