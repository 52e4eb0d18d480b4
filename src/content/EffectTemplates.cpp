// The pictures of the power-up effects: one cell of a fire or triple
// blast, one leaf of a grow column, one splash of a water wave, the
// lightning of a light bubble, the flame of a fire bubble, the rainbow of
// the colour bubble, and the blast flash the effects share.
#include "bubbles/EffectParts.h"
#include "bubbles/OverlayComponents.h"
#include "bubbles/PowerupEffects.h"
#include "content/Content.h"
#include "content/ContentParts.h"
#include "platform/GameObject.h"
#include "platform/ParticleEmitter.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"

namespace gp::content {

namespace {

// A bubble is 0.66 world units across; cells are 0.67 apart.
constexpr float kCell = 0.67f;

SpriteRenderer* Picture(GameObject* o, const std::string& sprite, const std::string& layer, int order,
                        Color tint = Color::White()) {
    auto* sr = o->AddComponent<SpriteRenderer>(SpriteLibrary::Get(sprite));
    sr->sortingLayerName = layer;
    sr->sortingOrder = order;
    sr->SetColor(tint);
    return sr;
}

// Scales `o` so its sprite is `across` world units wide.
void SizeTo(GameObject* o, float across) {
    auto* sr = o->GetComponent<SpriteRenderer>();
    const float w = sr && sr->sprite ? sr->sprite->worldSize().x : 0.f;
    const float k = w > 0 ? across / w : 1.f;
    o->SetLocalScale({k, k, 1});
}

ParticleEmitter* Emitter(GameObject* o, const std::string& sprite, int burst, float lifeMin, float lifeMax,
                         float speedMin, float speedMax, float size, Color from, Color to) {
    auto* e = o->AddComponent<ParticleEmitter>();
    e->sprite = SpriteLibrary::Get(sprite);
    e->burst = burst;
    e->lifetimeMin = lifeMin;
    e->lifetimeMax = lifeMax;
    e->speedMin = speedMin;
    e->speedMax = speedMax;
    e->startSize = size;
    e->endSize = size * 0.35f;
    e->startColor = from;
    e->endColor = to;
    e->sortingLayerName = "Effects";
    return e;
}

// A picture that grows and fades when shown.
GameObject* Flash(Scene& s, GameObject* parent, const std::string& name, const std::string& sprite, float across,
                  float from, float to, float seconds, Color tint, int order = 0) {
    GameObject* o = s.CreateObject(name, parent);
    Picture(o, sprite, "Effects", order, tint);
    SizeTo(o, across);
    auto* f = o->AddComponent<ScaleFade>();
    f->fromScale = from;
    f->toScale = to;
    f->seconds = seconds;
    return o;
}

// One cell of a fire blast: a flash of flame, a ring running outward and
// flames thrown up.
GameObject* MakeFire(Scene& s) {
    GameObject* o = s.CreateObject("Fire", nullptr, false);
    Flash(s, o, "Burst", "fire_burst", kCell * 1.6f, 0.5f, 1.3f, 0.5f, Color::White(), 1);
    Flash(s, o, "Ring", "explosion_ring", kCell * 1.7f, 0.3f, 1.6f, 0.4f, Color(1, 0.55f, 0.15f, 1));
    auto* flames = Emitter(o, "flame", 6, 0.4f, 0.65f, 0.6f, 1.8f, 0.42f, Color(1, 0.88f, 0.4f, 1),
                           Color(1, 0.2f, 0.05f, 0));
    flames->gravity = {0, 3.0f};
    flames->shapeRadius = 0.18f;
    return o;
}

// One cell of a triple blast: golden stars and sparks.
GameObject* MakeTriple(Scene& s) {
    GameObject* o = s.CreateObject("Triple", nullptr, false);
    Flash(s, o, "Stars", "star_burst", kCell * 1.3f, 0.3f, 1.2f, 0.45f, Color(1, 0.9f, 0.35f, 1), 1);
    Flash(s, o, "Ring", "explosion_ring", kCell * 1.5f, 0.3f, 1.4f, 0.35f, Color(1, 0.95f, 0.6f, 1));
    auto* sparks = Emitter(o, "spark", 9, 0.3f, 0.55f, 1.2f, 2.8f, 0.22f, Color(1, 1, 0.8f, 1),
                           Color(0.9f, 0.5f, 1, 0));
    sparks->rotationSpeedMin = -360;
    sparks->rotationSpeedMax = 360;
    return o;
}

// One leaf of a grow column; it reports when it has grown.
GameObject* MakeLeaf(Scene& s) {
    GameObject* o = s.CreateObject("Leaf", nullptr, false);
    Picture(o, "leaf", "Effects", 0);
    SizeTo(o, kCell * 1.35f);
    o->AddComponent<LeafGrow>()->seconds = 0.09f;
    GameObject* puff = s.CreateObject("Puff", o);
    auto* e = Emitter(puff, "dot", 5, 0.25f, 0.45f, 0.4f, 1.1f, 0.14f, Color(0.75f, 1, 0.5f, 1),
                      Color(0.3f, 0.8f, 0.2f, 0));
    e->shapeRadius = 0.2f;
    return o;
}

// One splash of a water wave: a crown of water and droplets thrown up.
GameObject* MakeWaterSplash(Scene& s) {
    GameObject* o = s.CreateObject("waterExplosion", nullptr, false);
    Flash(s, o, "Crown", "splash", kCell * 1.6f, 0.4f, 1.25f, 0.35f, Color::White(), 1);
    auto* drops = Emitter(o, "droplet", 10, 0.3f, 0.45f, 2.2f, 4.2f, 0.2f, Color(0.85f, 0.95f, 1, 1),
                          Color(0.3f, 0.65f, 1, 0));
    drops->direction = 90;
    drops->spread = 110;
    drops->gravity = {0, -14};
    return o;
}

// A light bubble's row blast: a bolt across the field that flickers out.
GameObject* MakeLightningLine(Scene& s) {
    GameObject* o = s.CreateObject("LightningLine", nullptr, false);
    GameObject* bolt = s.CreateObject("Bolt", o);
    Picture(bolt, "bolt", "Effects", 5);
    const float w = 512.f / kBubblePixelsPerUnit;
    bolt->SetLocalScale({8.4f / w, 1.6f, 1});
    auto* flicker = bolt->AddComponent<ScaleFade>();
    flicker->fromScale = 1;
    flicker->toScale = 1;
    flicker->seconds = 0.45f;
    flicker->flickers = 3;
    auto* sparks = Emitter(o, "spark", 14, 0.25f, 0.5f, 0.5f, 2.0f, 0.2f, Color(0.8f, 0.95f, 1, 1),
                           Color(0.4f, 0.7f, 1, 0));
    sparks->shapeRadius = 3.8f;
    o->AddComponent<AutoDestroy>()->sec = 0.5f;
    return o;
}

// The flame a fire bubble carries behind it, licking up past its top.
GameObject* MakeFireFlame(Scene& s) {
    GameObject* o = s.CreateObject("FireFlame", nullptr, false);
    Picture(o, "flame_overlay", "Ball", 0);
    o->AddComponent<FireFlame>();
    return o;
}

// The rainbow about the colour bubble: sparkles in every colour.
GameObject* MakeRainbow(Scene& s) {
    GameObject* o = s.CreateObject("Rainbow", nullptr, false);
    auto* e = Emitter(o, "spark", 0, 0.5f, 0.8f, 0.1f, 0.5f, 0.16f, Color(1, 0.6f, 0.9f, 1), Color(0.5f, 0.8f, 1, 0));
    e->rate = 14;
    e->shapeRadius = 0.33f;
    e->sortingLayerName = "Ball";
    e->sortingOrder = 40;
    GameObject* halo = s.CreateObject("Halo", o);
    Picture(halo, "explosion_ring", "Ball", -5, Color(1, 0.85f, 1, 0.7f));
    SizeTo(halo, 0.95f);
    return o;
}

}  // namespace

void RegisterEffectTemplates() {
    Templates::Register("Effects/Fire", MakeFire);
    Templates::Register("Effects/Triple", MakeTriple);
    Templates::Register("Effects/Leaf", MakeLeaf);
    Templates::Register("Particles/waterExplosion", MakeWaterSplash);
    Templates::Register("Effects/LightningLine", MakeLightningLine);
    Templates::Register("Prefabs/FireFlame", MakeFireFlame);
    Templates::Register("Particles/Rainbow", MakeRainbow);
}

void BuildPowerupEffects(Scene& s, GameObject* camera) {
    // The effects' pictures are made while the level loads, not in the
    // frame in which the first blast goes off.
    for (const char* name : {"fire_burst", "flame", "flame_overlay", "explosion_ring", "star_burst", "spark", "leaf",
                             "dot", "splash", "droplet", "bolt", "blast", "ball_rainbow"})
        SpriteLibrary::Get(name);
    auto* effects = camera->AddComponent<PowerupEffects>();
    // The blast flash, hidden until a fire or triple bubble goes off.
    GameObject* blast = s.CreateObject("specialBallBlast");
    blast->SetPosition({0, 0, -2});
    Flash(s, blast, "Flash", "blast", 2.6f, 0.35f, 1.0f, 0.5f, Color(1, 0.95f, 0.75f, 1), 20);
    blast->AddComponent<HideAfter>()->seconds = 1.0f;
    blast->SetActive(false);
    effects->specialBallBlast = blast->ref();
}

}  // namespace gp::content
