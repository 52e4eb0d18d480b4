#include "content/MusicSynth.h"

#include <algorithm>
#include <cmath>

#include "content/MusicScore.h"

namespace gp::synth {
namespace {

using namespace music;

constexpr double kRate = AudioClip::SampleRate;
constexpr double kTwoPi = 6.283185307179586;
// The mix is brought to this loudness (root mean square, full scale 1),
// under the effects, which peak at 0.7; its rare peaks are rounded off
// from kKnee so it never passes kPeak, leaving the effects room on top.
constexpr double kTargetRms = 0.085;
constexpr double kKnee = 0.3;
constexpr double kPeak = 0.5;

// A small generator of its own, so that rendering shares no state.
class Rng final {
public:
    explicit Rng(uint64_t seed) : s_(seed ? seed : 0x9e3779b97f4a7c15ull) {}
    double Uniform() {  // [0, 1)
        s_ ^= s_ >> 12;
        s_ ^= s_ << 25;
        s_ ^= s_ >> 27;
        return double((s_ * 0x2545f4914f6cdd1dull) >> 11) / double(1ull << 53);
    }
    float Bipolar() { return float(2 * Uniform() - 1); }

private:
    uint64_t s_;
};

uint64_t Seed(const std::string& name) {
    uint64_t h = 0xcbf29ce484222325ull;
    for (unsigned char c : name) h = (h ^ c) * 0x100000001b3ull;
    return h;
}

double Hz(int pitch) { return 440.0 * std::pow(2.0, (pitch - 69) / 12.0); }
size_t SamplesOf(double seconds) { return seconds > 0 ? size_t(std::lround(seconds * kRate)) : 0; }
// Per-sample factor of an exponential decay with time constant tau.
double DecayStep(double tau) { return std::exp(-1.0 / (tau * kRate)); }
double Smoothstep(double x) {
    x = std::clamp(x, 0.0, 1.0);
    return x * x * (3 - 2 * x);
}

using Voice = std::vector<float>;

// sin(2 pi x) for x in cycles, from a table: the instruments take tens of
// millions of sines a piece.
class SineTable final {
public:
    static constexpr int kSize = 4096;
    SineTable() {
        for (int i = 0; i <= kSize; ++i) table_[size_t(i)] = std::sin(kTwoPi * double(i) / kSize);
    }
    double operator()(double cycles) const {
        const double x = (cycles - std::floor(cycles)) * kSize;
        const int i = int(x);
        const double f = x - double(i);
        return table_[size_t(i)] + f * (table_[size_t(i) + 1] - table_[size_t(i)]);
    }

private:
    double table_[kSize + 1];
};

const SineTable& Sine() {
    static const SineTable table;
    return table;
}

// ---- instruments ------------------------------------------------------------------------------------
// Each fills `out` with one note: `seconds` is how long it is held, and
// the sound rings on past that as the instrument does.

struct FmPatch {
    double ratio;      // modulator frequency / note frequency
    double index;      // modulation depth at the strike
    double indexTau;   // how fast the strike's brightness fades, seconds
    double ampTau;     // how fast the note dies away while held
    double attack;     // seconds
    double release;    // time constant after the note is let go
    double octave;     // level of a pure partial an octave up
    double octaveTau;
};

// Two sine operators, one bending the other: bells, wood and tines.
void Fm(const FmPatch& p, double hz, double seconds, float velocity, Voice& out) {
    out.assign(SamplesOf(seconds + 6 * p.release), 0.0f);
    const double dc = hz / kRate, dm = hz * p.ratio / kRate, dOct = 2 * hz / kRate;
    const double ampStep = DecayStep(p.ampTau), indexStep = DecayStep(p.indexTau), octStep = DecayStep(p.octaveTau),
                 relStep = DecayStep(p.release);
    const size_t held = SamplesOf(seconds), attack = std::max<size_t>(1, SamplesOf(p.attack));
    const SineTable& sine = Sine();
    double pc = 0, pm = 0, po = 0, amp = 1, index = p.index * (0.55 + 0.45 * velocity) / kTwoPi, oct = p.octave, rel = 1;
    for (size_t i = 0; i < out.size(); ++i) {
        const double a = amp * rel * (i < attack ? double(i) / double(attack) : 1.0);
        const double v = sine(pc + index * sine(pm)) + oct * sine(po);
        out[i] = float(velocity * a * v);
        pc += dc;
        pm += dm;
        po += dOct;
        pc -= std::floor(pc);
        pm -= std::floor(pm);
        po -= std::floor(po);
        amp *= ampStep;
        index *= indexStep;
        oct *= octStep;
        if (i >= held) rel *= relStep;
        if (i > attack && a < 1e-3) {
            out.resize(i);
            break;
        }
    }
}

const FmPatch kCelesta{4.0, 1.3, 0.12, 0.9, 0.002, 0.35, 0.25, 0.3};
const FmPatch kMarimba{4.0, 1.9, 0.025, 0.32, 0.001, 0.12, 0.1, 0.05};
const FmPatch kEPiano{1.0, 1.4, 0.45, 1.6, 0.003, 0.22, 0.12, 0.2};

// A breathy flute: three harmonics, a little noise, vibrato on long notes.
void Flute(double hz, double seconds, float velocity, Rng& rng, Voice& out) {
    const double release = 0.09;
    out.assign(SamplesOf(seconds + 6 * release), 0.0f);
    const size_t held = SamplesOf(seconds);
    const double relStep = DecayStep(release);
    const SineTable& sine = Sine();
    double phase = 0, rel = 1, breath = 0;
    const double breathPole = 1 - std::exp(-kTwoPi * 2500 / kRate);
    for (size_t i = 0; i < out.size(); ++i) {
        const double t = double(i) / kRate;
        const double depth = 0.0045 * Smoothstep((t - 0.22) / 0.3);
        const double f = hz * (1 + depth * sine(5.2 * t));
        const double env = Smoothstep(t / 0.06) * (0.88 + 0.12 * std::exp(-t / 0.25)) * rel;
        breath += breathPole * (rng.Bipolar() - breath);
        const double tone = sine(phase) + 0.18 * sine(2 * phase) + 0.05 * sine(3 * phase);
        const double chiff = t < 0.2 ? 0.35 * std::exp(-t / 0.025) : 0;
        out[i] = float(velocity * env * (tone + (0.06 + chiff) * breath));
        phase += f / kRate;
        phase -= std::floor(phase);
        if (i >= held) rel *= relStep;
    }
}

// A plucked string (Karplus and Strong): a burst of noise going round a
// tuned delay line that softens it a little on every pass.
void Harp(double hz, double seconds, float velocity, Rng& rng, Voice& out) {
    const double release = 0.25;
    out.assign(SamplesOf(seconds + 5 * release), 0.0f);
    // The loop's averaging filter delays by half a sample; the all-pass
    // takes the fraction left over, so high notes stay in tune.
    const double period = kRate / hz - 0.5;
    const size_t length = std::max<size_t>(2, size_t(period));
    const double fraction = period - double(length);
    const double c = (1 - fraction) / (1 + fraction);
    std::vector<double> line(length);
    double soft = 0;
    const double brightness = 0.35 + 0.5 * velocity;
    for (double& x : line) {
        soft += brightness * (rng.Bipolar() - soft);
        x = soft;
    }
    double mean = 0;
    for (double x : line) mean += x;
    mean /= double(length);
    for (double& x : line) x -= mean;
    const double loss = std::pow(0.5, 1.0 / (hz * 1.6));  // about -6 dB each 1.6 s
    const size_t held = SamplesOf(seconds);
    const double relStep = DecayStep(release);
    double last = 0, apIn = 0, apOut = 0, rel = 1;
    size_t at = 0;
    for (size_t i = 0; i < out.size(); ++i) {
        const double x = line[at];
        const double averaged = 0.5 * (x + last);
        last = x;
        const double tuned = c * averaged + apIn - c * apOut;
        apIn = averaged;
        apOut = tuned;
        line[at] = loss * tuned;
        at = at + 1 == length ? 0 : at + 1;
        out[i] = float(0.8 * velocity * rel * x);
        if (i >= held) rel *= relStep;
    }
}

// A round bass: a few harmonics, a soft thump at the start, lightly
// saturated so it stays warm under the tune.
void Bass(double hz, double seconds, float velocity, Voice& out) {
    const double release = 0.05;
    out.assign(SamplesOf(seconds + 6 * release), 0.0f);
    const size_t held = SamplesOf(seconds);
    const double relStep = DecayStep(release), bodyStep = DecayStep(0.15), thumpStep = DecayStep(0.012);
    const SineTable& sine = Sine();
    double phase = 0, body = 1, thump = 1, rel = 1;
    const size_t attack = SamplesOf(0.006);
    for (size_t i = 0; i < out.size(); ++i) {
        const double a = (i < attack ? double(i) / double(attack) : 1.0) * (0.55 + 0.45 * body) * rel;
        const double v = sine(phase) + 0.3 * sine(2 * phase) + 0.08 * sine(3 * phase) + 0.25 * thump * sine(4 * phase);
        out[i] = float(velocity * a * std::tanh(1.3 * v) / std::tanh(1.3));
        phase += hz / kRate;
        phase -= std::floor(phase);
        body *= bodyStep;
        thump *= thumpStep;
        if (i >= held) rel *= relStep;
    }
}

double PolyBlep(double t, double dt) {
    if (t < dt) {
        t /= dt;
        return t + t - t * t - 1;
    }
    if (t > 1 - dt) {
        t = (t - 1) / dt;
        return t * t + t + t + 1;
    }
    return 0;
}

// Three gently detuned saws through a soft filter, swelling in and out.
void Pad(double hz, double seconds, float velocity, Voice& out) {
    const double attack = 0.35, release = 0.7;
    out.assign(SamplesOf(seconds + 4 * release), 0.0f);
    const size_t held = SamplesOf(seconds);
    const double relStep = DecayStep(release);
    const double detune[3] = {-0.004, 0, 0.0041};
    double phase[3] = {0, 0.33, 0.67};
    const double pole = 1 - std::exp(-kTwoPi * 1500 / kRate);
    double lp1 = 0, lp2 = 0, rel = 1;
    for (size_t i = 0; i < out.size(); ++i) {
        double v = 0;
        for (int k = 0; k < 3; ++k) {
            const double dt = hz * (1 + detune[k]) / kRate;
            v += 2 * phase[k] - 1 - PolyBlep(phase[k], dt);
            phase[k] += dt;
            phase[k] -= std::floor(phase[k]);
        }
        lp1 += pole * (v / 3 - lp1);
        lp2 += pole * (lp1 - lp2);
        const double t = double(i) / kRate;
        out[i] = float(velocity * Smoothstep(t / attack) * rel * lp2);
        if (i >= held) rel *= relStep;
    }
}

// The state-variable filter's band output, for the drums' noise.
class BandPass final {
public:
    BandPass(double hz, double damping) : f_(2 * std::sin(3.14159265358979 * hz / kRate)), q_(damping) {}
    double operator()(double x) {
        low_ += f_ * band_;
        const double high = x - low_ - q_ * band_;
        band_ += f_ * high;
        return band_;
    }

private:
    double f_, q_, low_ = 0, band_ = 0;
};

void Drum(Instrument kind, float velocity, Rng& rng, Voice& out) {
    switch (kind) {
    case Instrument::Kick: {
        out.assign(SamplesOf(0.45), 0.0f);
        double phase = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / kRate;
            const double f = 48 + 95 * std::exp(-t / 0.035);
            const double v = std::sin(kTwoPi * phase) * std::exp(-t / 0.16) * std::min(1.0, t / 0.001) +
                             0.25 * rng.Bipolar() * std::exp(-t / 0.0015);
            out[i] = float(velocity * v);
            phase += f / kRate;
            phase -= std::floor(phase);
        }
        break;
    }
    case Instrument::Snare: {
        out.assign(SamplesOf(0.3), 0.0f);
        BandPass band(2000, 0.8);
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / kRate;
            const double v = 0.5 * std::sin(kTwoPi * 190 * t) * std::exp(-t / 0.04) + 1.6 * band(rng.Bipolar()) * std::exp(-t / 0.08);
            out[i] = float(velocity * v);
        }
        break;
    }
    case Instrument::Clap: {
        out.assign(SamplesOf(0.35), 0.0f);
        BandPass band(1400, 0.6);
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / kRate;
            double env = 0;
            for (double at : {0.0, 0.011, 0.022})
                if (t >= at) env = std::max(env, std::exp(-(t - at) / 0.004));
            if (t >= 0.03) env = std::max(env, 0.7 * std::exp(-(t - 0.03) / 0.09));
            out[i] = float(velocity * 2.2 * env * band(rng.Bipolar()));
        }
        break;
    }
    case Instrument::Hat: {
        out.assign(SamplesOf(0.12), 0.0f);
        const double pole = 1 - std::exp(-kTwoPi * 7000 / kRate);
        double lp1 = 0, lp2 = 0;
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / kRate;
            const double n = rng.Bipolar();
            lp1 += pole * (n - lp1);
            lp2 += pole * (lp1 - lp2);
            out[i] = float(velocity * (n - lp2) * std::exp(-t / 0.022));
        }
        break;
    }
    case Instrument::Shaker: {
        out.assign(SamplesOf(0.12), 0.0f);
        BandPass band(6000, 1.0);
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / kRate;
            const double env = t < 0.015 ? Smoothstep(t / 0.015) : std::exp(-(t - 0.015) / 0.03);
            out[i] = float(velocity * 1.5 * env * band(rng.Bipolar()));
        }
        break;
    }
    case Instrument::Rim: {
        out.assign(SamplesOf(0.08), 0.0f);
        for (size_t i = 0; i < out.size(); ++i) {
            const double t = double(i) / kRate;
            const double v = std::sin(kTwoPi * 1750 * t) * std::exp(-t / 0.008) +
                             0.6 * std::sin(kTwoPi * 820 * t) * std::exp(-t / 0.014) +
                             0.3 * rng.Bipolar() * std::exp(-t / 0.003);
            out[i] = float(velocity * v);
        }
        break;
    }
    default:
        out.clear();
    }
}

void Play(Instrument kind, const Note& n, double secondsPerBeat, Rng& rng, Voice& out) {
    const double hz = Hz(n.pitch), held = n.length * secondsPerBeat;
    switch (kind) {
    case Instrument::Celesta: Fm(kCelesta, hz, held, n.velocity, out); break;
    case Instrument::Marimba: Fm(kMarimba, hz, held, n.velocity, out); break;
    case Instrument::EPiano: Fm(kEPiano, hz, held, n.velocity, out); break;
    case Instrument::Flute: Flute(hz, held, n.velocity, rng, out); break;
    case Instrument::Harp: Harp(hz, held, n.velocity, rng, out); break;
    case Instrument::Bass: Bass(hz, held, n.velocity, out); break;
    case Instrument::Pad: Pad(hz, held, n.velocity, out); break;
    default: Drum(kind, n.velocity, rng, out); break;
    }
}

bool IsDrum(Instrument kind) { return kind >= Instrument::Kick; }

// ---- the room -----------------------------------------------------------------------------------------

// A small room: parallel damped combs into series all-passes.
class Room final {
public:
    Room() {
        for (size_t n : {1116u, 1188u, 1277u, 1356u, 1422u, 1491u}) combs_.push_back({std::vector<float>(n), 0, 0});
        for (size_t n : {556u, 441u, 341u}) passes_.push_back({std::vector<float>(n), 0});
    }
    float operator()(float x) {
        float sum = 0;
        for (Comb& c : combs_) {
            const float y = c.line[c.at];
            c.store = y * (1 - kDamp) + c.store * kDamp;
            c.line[c.at] = x * 0.05f + c.store * kFeedback;
            c.at = c.at + 1 == c.line.size() ? 0 : c.at + 1;
            sum += y;
        }
        for (Pass& p : passes_) {
            const float held = p.line[p.at];
            p.line[p.at] = sum + held * 0.5f;
            sum = held - sum;
            p.at = p.at + 1 == p.line.size() ? 0 : p.at + 1;
        }
        return sum;
    }

private:
    static constexpr float kFeedback = 0.8f, kDamp = 0.3f;
    struct Comb {
        std::vector<float> line;
        size_t at;
        float store;
    };
    struct Pass {
        std::vector<float> line;
        size_t at;
    };
    std::vector<Comb> combs_;
    std::vector<Pass> passes_;
};

// Runs `step` over the loop twice and keeps the second time round: the
// filter then starts the loop in the state the loop's end leaves it in,
// so the output joins up.
template <class Step>
void AroundTheLoop(std::vector<float>& signal, Step step) {
    for (float x : signal) (void)step(x);
    for (float& x : signal) x = step(x);
}

}  // namespace

size_t MusicInfo::Samples() const { return SamplesOf(Seconds()); }

const std::vector<MusicInfo>& MusicTracks() {
    static const std::vector<MusicInfo> tracks = [] {
        std::vector<MusicInfo> all;
        for (const char* name : {"menu", "map", "game"}) all.push_back(ScoreFor(name).info);
        return all;
    }();
    return tracks;
}

const MusicInfo* FindMusic(const std::string& name) {
    for (const MusicInfo& m : MusicTracks())
        if (m.name == name) return &m;
    return nullptr;
}

std::vector<std::string> MusicScoreProblems() {
    std::vector<std::string> problems;
    for (const MusicInfo& m : MusicTracks()) ScoreFor(m.name, &problems);
    return problems;
}

std::vector<int16_t> RenderMusic(const std::string& name) {
    const Score score = ScoreFor(name);
    const size_t loop = score.info.Samples();
    if (loop == 0) return {};
    const double secondsPerBeat = 60.0 / score.info.bpm;
    std::vector<float> dry(loop, 0.0f), send(loop, 0.0f);
    Rng rng(Seed(name));
    Voice voice;
    for (const Part& part : score.parts) {
        const bool drum = IsDrum(part.instrument);
        for (const Note& note : part.notes) {
            double beat = note.beat;
            if (score.swing > 0 && std::abs(beat - std::floor(beat) - 0.5) < 1e-6) beat += score.swing;
            // A player's hands: never quite on the grid, never quite as hard.
            const double late = (drum ? 0.002 : 0.004) * rng.Bipolar();
            Note played = note;
            played.velocity *= float(0.93 + 0.07 * rng.Uniform());
            Play(part.instrument, played, secondsPerBeat, rng, voice);
            const long long start = std::llround((beat * secondsPerBeat + late) * kRate);
            // Whatever rings past the loop's end sounds again from its start.
            size_t at = size_t(((start % (long long)loop) + (long long)loop) % (long long)loop);
            for (float v : voice) {
                dry[at] += part.gain * v;
                send[at] += part.gain * part.reverb * v;
                if (++at == loop) at = 0;
            }
        }
    }
    Room room;
    AroundTheLoop(send, [&room](float x) { return room(x); });
    for (size_t i = 0; i < loop; ++i) dry[i] += send[i];
    // A gentle high-pass keeps the low end clean of rumble and offset.
    const float pole = float(1 - std::exp(-kTwoPi * 25 / kRate));
    float low = 0;
    AroundTheLoop(dry, [&](float x) {
        low += pole * (x - low);
        return x - low;
    });
    double energy = 0;
    for (float x : dry) energy += double(x) * x;
    const double rms = std::sqrt(energy / double(loop));
    const double gain = rms > 0 ? kTargetRms / rms : 0;
    std::vector<int16_t> out(loop);
    for (size_t i = 0; i < loop; ++i) {
        double x = double(dry[i]) * gain;
        const double a = std::abs(x);
        if (a > kKnee) x = std::copysign(kKnee + (kPeak - kKnee) * std::tanh((a - kKnee) / (kPeak - kKnee)), x);
        out[i] = int16_t(std::lround(x * 32767));
    }
    return out;
}

AudioClip MakeMusic(const std::string& name) { return AudioClip("music/" + name, RenderMusic(name)); }

}  // namespace gp::synth
