/*
 * Advances particles in world space and emits new ones by burst or by rate. Play resets the
 * emission clock and fires the burst; after that LateUpdate drives Simulate, which moves and ages
 * live particles, drops expired ones, emits what the rate owes and finally applies the stop
 * action. Particles emitted by that step first move on the next one.
 */
#include "platform/ParticleEmitter.h"

#include <algorithm>
#include <cmath>

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/Time.h"

namespace gp {
namespace {
Color LerpColor(Color a, Color b, float t) {
    return {Lerp(a.r, b.r, t), Lerp(a.g, b.g, t), Lerp(a.b, b.b, t), Lerp(a.a, b.a, t)};
}
}  // namespace

ParticleEmitter::ParticleEmitter() = default;

void ParticleEmitter::Awake() { random_.Seed(context().NextEffectSeed()); }

void ParticleEmitter::Start() {
    if (playOnAwake) Play();
}

void ParticleEmitter::LateUpdate() { Simulate(Time::deltaTime); }

void ParticleEmitter::Play() {
    // With no rate only the burst comes out, so the stop action can run as soon as those particles
    // die.
    emitting_ = rate > 0;
    elapsed_ = 0;
    carry_ = 0;
    Emit(burst);
}

void ParticleEmitter::Stop() { emitting_ = false; }

void ParticleEmitter::Clear() { particles_.clear(); }

void ParticleEmitter::Emit(int count) {
    // Particles beyond maxParticles are dropped, not owed for later.
    for (int i = 0; i < count && int(particles_.size()) < maxParticles; ++i) Spawn();
    if (count > 0) emitted_ = true;
}

void ParticleEmitter::Spawn() {
    Particle p;
    Vector2 origin;
    float baseAngle = direction;
    if (GameObject* o = gameObject()) {
        origin = o->position().xy();
        baseAngle += o->rotation();
    }
    if (shapeRadius > 0) {
        float a = random_.Range(0.f, 360.f) * kDeg2Rad;
        // The square root spreads starts evenly over the disc's area; a plain factor would crowd
        // the centre.
        float r = shapeRadius * std::sqrt(random_.Value());
        origin += Vector2{std::cos(a), std::sin(a)} * r;
    }
    float angle = (baseAngle + random_.Range(-0.5f, 0.5f) * spread) * kDeg2Rad;
    float speed = random_.Range(speedMin, speedMax);
    p.position = origin;
    p.velocity = Vector2{std::cos(angle), std::sin(angle)} * speed;
    // The floor keeps age / lifetime in SizeOf and ColorOf from dividing by zero.
    p.lifetime = std::max(1e-3f, random_.Range(lifetimeMin, lifetimeMax));
    p.rotation = random_.Range(0.f, 360.f);
    p.rotationSpeed = random_.Range(rotationSpeedMin, rotationSpeedMax);
    particles_.push_back(p);
}

void ParticleEmitter::Simulate(float dt) {
    if (dt < 0) dt = 0;
    for (Particle& p : particles_) {
        p.age += dt;
        p.velocity += gravity * dt;
        p.position += p.velocity * dt;
        p.rotation += p.rotationSpeed * dt;
    }
    std::erase_if(particles_, [](const Particle& p) { return p.age >= p.lifetime; });

    if (emitting_) {
        float span = dt;
        if (duration > 0 && elapsed_ + dt >= duration) {
            // Only the time left counts: duration 1, elapsed 0.9 and dt 0.25 emit for 0.1 s.
            span = std::max(0.f, duration - elapsed_);
            emitting_ = false;
        }
        elapsed_ += dt;
        carry_ += rate * span;
        // At rate 10 and dt 0.25, 2.5 are owed: 2 come out and 0.5 carries over.
        int n = int(carry_ + 1e-3f);  // rounding must not lose the last particle of a span
        carry_ -= float(n);
        Emit(n);
    }

    // Requiring emitted_ keeps an emitter that has emitted nothing from stopping itself.
    if (!emitting_ && particles_.empty() && emitted_ && stopAction != StopAction::None && gameObject()) {
        emitted_ = false;
        if (stopAction == StopAction::Destroy)
            Destroy(gameObject());
        else
            gameObject()->SetActive(false);
    }
}

float ParticleEmitter::SizeOf(const Particle& p) const { return Lerp(startSize, endSize, Clamp01(p.age / p.lifetime)); }

Color ParticleEmitter::ColorOf(const Particle& p) const {
    return LerpColor(startColor, endColor, Clamp01(p.age / p.lifetime));
}

}  // namespace gp
