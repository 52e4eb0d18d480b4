/*
 * Builds ready-made game objects in code and files each builder under a string key, so that a
 * scene can ask for one by its path. Each builder creates a root object, adds its components, sets
 * their starting values and hands the root back. The two particle effects share one recipe and
 * differ only in the numbers passed to it. Sorting layer names used here must be among those set
 * in RegisterLayers, whose order puts "Ball" under "Effects" and "Effects" under "Front".
 */
#include "bubbles/Ball.h"
#include "bubbles/Cub.h"
#include "bubbles/OverlayComponents.h"
#include "bubbles/ScorePopupText.h"
#include "platform/TextRenderer.h"
#include "content/Content.h"
#include "content/ContentParts.h"
#include "content/TargetStar.h"
#include "core/LevelEditorBase.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/ParticleEmitter.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"

namespace gp::content {

namespace {

GameObject* MakeLevelEditorBase(Scene& s) {
    GameObject* o = s.CreateObject("LevelEditorBase", nullptr, false);
    auto* settings = o->AddComponent<LevelEditorBase>();
    settings->showPopupScores = true;
    // Five more shots cost half of the gems a new player starts with.
    settings->FailedCost = 10;
    return o;
}

// The bubble: a picture and its view. It gets a body and a solid circle
// only when it falls.
GameObject* MakeBall(Scene& s) {
    GameObject* o = s.CreateObject("ball", nullptr, false);
    // This is the collision layer, separate from the sorting layer of the same name set below.
    // RegisterLayers lets shots on NewBall meet it, so a bubble left on another layer would not
    // stop them the same way.
    o->SetLayer(layers::Ball);
    auto* sr = o->AddComponent<SpriteRenderer>();
    sr->sortingLayerName = "Ball";
    o->AddComponent<Ball>();
    return o;
}

GameObject* MakeTargetStar(Scene& s) {
    GameObject* o = s.CreateObject("TargetStar", nullptr, false);
    auto* sr = o->AddComponent<SpriteRenderer>(SpriteLibrary::Get("target_star"));
    sr->sortingLayerName = "Ball";
    // Above the launcher's swap ring, which has order 30 on the same sorting layer.
    sr->sortingOrder = 40;
    o->AddComponent<TargetStar>();
    return o;
}

// The pet inside its bubble; when the bubble goes, the pet is freed.
GameObject* MakePetInBubble(Scene& s) {
    GameObject* o = s.CreateObject("PetInBubble", nullptr, false);
    auto* sr = o->AddComponent<SpriteRenderer>(SpriteLibrary::Get("pet"));
    sr->sortingLayerName = "Ball";
    o->SetLocalScale({0.8f, 0.8f, 1});
    o->AddComponent<Animator>();
    // The path has to equal the key that RegisterTemplates gives MakeCubRelease, so change both
    // together.
    o->AddComponent<OnDestroyEvent>()->instantiatePrefabs = {"Prefabs/CubRelease"};
    return o;
}

GameObject* MakeCubRelease(Scene& s) {
    GameObject* o = s.CreateObject("CubRelease", nullptr, false);
    o->AddComponent<CubRelease>();
    return o;
}

// The rescued pet under its parachute.
GameObject* MakeCub(Scene& s) {
    GameObject* o = s.CreateObject("Cub", nullptr, false);
    // Parachute and pet hang from this node and move as one, while the shadow is a child of the
    // root and does not follow the figure's own movement.
    GameObject* figure = s.CreateObject("Figure", o);
    GameObject* chute = s.CreateObject("Parachute", figure);
    chute->SetLocalPosition({0, 0.62f, 0});
    chute->AddComponent<SpriteRenderer>(SpriteLibrary::Get("parachute"))->sortingLayerName = "Front";
    GameObject* pet = s.CreateObject("Pet", figure);
    pet->AddComponent<SpriteRenderer>(SpriteLibrary::Get("pet_figure"))->sortingLayerName = "Front";
    GameObject* shadow = s.CreateObject("Shadow", o);
    shadow->SetLocalPosition({0, -0.5f, 0});
    auto* ssr = shadow->AddComponent<SpriteRenderer>(SpriteLibrary::Get("shadow"));
    ssr->sortingLayerName = "Front";
    ssr->sortingOrder = 30;
    shadow->SetActive(false);
    auto* cub = o->AddComponent<Cub>();
    cub->parachute = chute->ref();
    cub->shadow = shadow->ref();
    cub->anim = o->AddComponent<Animator>()->ref<Animator>();
    // Scales the children's offsets too: the parachute's 0.62 becomes about 0.43 above the root,
    // and the shadow's -0.5 becomes -0.35.
    o->SetLocalScale({0.7f, 0.7f, 1});
    return o;
}

// Lifetime, spin, shrink rate and sorting layer are fixed here, so changing one of them alters
// both effects registered below.
GameObject* Burst(Scene& s, const std::string& name, const std::string& sprite, int count, Color from, Color to,
                  float speedMin, float speedMax, float size, float gravity) {
    GameObject* o = s.CreateObject(name, nullptr, false);
    auto* e = o->AddComponent<ParticleEmitter>();
    e->sprite = SpriteLibrary::Get(sprite);
    e->burst = count;
    e->lifetimeMin = 0.35f;
    e->lifetimeMax = 0.6f;
    e->speedMin = speedMin;
    e->speedMax = speedMax;
    e->startSize = size;
    // Particles shrink to 30% of their starting size, for example from 0.3 to 0.09 for the bubble
    // explosion.
    e->endSize = size * 0.3f;
    e->startColor = from;
    e->endColor = to;
    e->gravity = {0, gravity};
    e->rotationSpeedMin = -360;
    e->rotationSpeedMax = 360;
    e->sortingLayerName = "Effects";
    // A burst is a one-time effect, so its object goes away when the emitter stops instead of
    // piling up in the scene.
    e->stopAction = ParticleEmitter::StopAction::Destroy;
    return o;
}

// Sets only the look of the text; the score itself is not filled in here.
GameObject* MakePopupScore(Scene& s) {
    GameObject* o = s.CreateObject("PopupScore", nullptr, false);
    auto* t = o->AddComponent<TextRenderer>();
    t->characterSize = 0.42f;
    t->bold = true;
    t->outline = true;
    t->outlineColor = Color(0.05f, 0.05f, 0.2f, 0.9f);
    t->sortingLayerName = "Front";
    t->sortingOrder = 50;
    o->AddComponent<ScorePopupText>();
    return o;
}

}  // namespace

// Hands over functions, not objects, so each key must be registered before anything asks for it.
void RegisterTemplates() {
    Templates::Register("Prefabs/PopupScore", MakePopupScore);
    Templates::Register("LevelEditorBase", MakeLevelEditorBase);
    Templates::Register("Prefabs/Ball", MakeBall);
    Templates::Register("Prefabs/TargetStar", MakeTargetStar);
    Templates::Register("Prefabs/PetInBubble", MakePetInBubble);
    Templates::Register("Prefabs/CubRelease", MakeCubRelease);
    Templates::Register("Prefabs/Cub", MakeCub);
    RegisterEffectTemplates();
    // Both colours passed to each burst end at alpha 0, so particles fade out; the negative
    // gravity makes the shards drop.
    Templates::Register("Effects/ShellBreak", [](Scene& s) {
        return Burst(s, "ShellBreak", "shard", 10, Color(0.95f, 0.97f, 1, 1), Color(0.8f, 0.9f, 1, 0), 1.5f, 3.5f,
                     0.18f, -9);
    });
    // With zero gravity the sparks spread evenly instead of falling.
    Templates::Register("Particles/BubbleExplosion", [](Scene& s) {
        return Burst(s, "BubbleExplosion", "spark", 12, Color(1, 1, 1, 0.95f), Color(1, 0.9f, 0.6f, 0), 1.0f, 2.6f,
                     0.3f, 0);
    });
}

}  // namespace gp::content
