#pragma once
// Bursts, splashes and sparkles. Particles are simulated in world space
// once a frame (LateUpdate, after tweens have moved the emitter) and drawn
// by the renderer with the world sprites. Each emitter draws from its own
// random source, so effects never disturb the game's seeded sequence.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Component.h"
#include "platform/Random.h"
#include "platform/Sprite.h"
#include "platform/Vec.h"

namespace gp {

class ParticleEmitter final : public Component {
public:
    enum class StopAction { None, Disable, Destroy };

    struct Particle {
        Vector2 position;  // world units
        Vector2 velocity;  // world units per second
        float age = 0;       // seconds
        float lifetime = 1;  // seconds
        float rotation = 0;       // degrees
        float rotationSpeed = 0;  // degrees per second
    };

    // What a particle looks like and how it moves.
    std::shared_ptr<Sprite> sprite;  // none: a soft round dot
    float lifetimeMin = 1, lifetimeMax = 1;  // seconds
    float speedMin = 1, speedMax = 2;        // world units per second
    float direction = 90;  // degrees, 0 = +x, counter-clockwise, plus the object's rotation
    float spread = 360;    // degrees, full width of the cone around `direction`
    float shapeRadius = 0;  // world units: particles start within this circle
    Vector2 gravity;        // world units per second squared
    float startSize = 0.2f, endSize = 0;  // world units across
    Color startColor = Color::White();
    Color endColor{1, 1, 1, 0};
    float rotationSpeedMin = 0, rotationSpeedMax = 0;  // degrees per second
    // How it emits.
    int burst = 0;       // particles emitted at once by Play
    float rate = 0;      // particles per second while playing
    float duration = 0;  // seconds of continuous emission after Play; 0: until Stop
    bool playOnAwake = true;
    int maxParticles = 1000;
    StopAction stopAction = StopAction::None;  // once emission is over and every particle has died
    std::string sortingLayerName = "Default";
    int sortingOrder = 0;

    ParticleEmitter();
    // Its source takes the next particle seed of the game's context.
    void Awake() override;

    void Play();   // emits `burst`, then `rate` per second for `duration`
    void Stop();   // no more emission; live particles run out
    void Clear();  // removes live particles
    void Emit(int count);
    void SetSeed(uint64_t seed) { random_.Seed(seed); }

    bool isEmitting() const { return emitting_; }
    // Emitting or still showing particles.
    bool IsAlive() const { return emitting_ || !particles_.empty(); }
    int particleCount() const { return int(particles_.size()); }
    const std::vector<Particle>& particles() const { return particles_; }
    // Appearance of a particle at its age.
    float SizeOf(const Particle& p) const;
    Color ColorOf(const Particle& p) const;

    // Advances by `dt` seconds; LateUpdate calls it with the frame's time.
    void Simulate(float dt);

    void Start() override;
    void LateUpdate() override;

private:
    void Spawn();

    std::vector<Particle> particles_;
    Random random_;
    bool emitting_ = false;
    bool emitted_ = false;  // something was emitted since the last stop action
    float elapsed_ = 0;
    float carry_ = 0;  // fraction of a particle owed by the rate
};

}  // namespace gp
