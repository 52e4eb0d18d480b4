// The launcher below the board: the catapult with its slot, the slots of
// the next bubble and of the booster's extra bubble, the swap button and
// its two rings. Everything hangs from the camera, as the launcher bubbles
// do, so slot and bubble share local coordinates.
#include "content/Content.h"
#include "content/ContentParts.h"
#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "platform/SpriteRenderer.h"
#include "play/ButtonMy.h"
#include "play/LevelSession.h"

namespace gp::content {

namespace {

// Drawing orders on the sorting layer "Default", under the bubbles.
constexpr int kCatapultOrder = 10;
constexpr int kWheelOrder = 12;
constexpr int kGlowOrder = 14;
constexpr int kRingOrder = 16;

GameObject* Picture(Scene& s, const std::string& name, GameObject* parent, const std::string& sprite,
                    const std::string& layer, int order) {
    GameObject* o = s.CreateObject(name, parent);
    auto* sr = o->AddComponent<SpriteRenderer>(SpriteLibrary::Get(sprite));
    sr->sortingLayerName = layer;
    sr->sortingOrder = order;
    return o;
}

GameObject* Slot(Scene& s, const std::string& name, GameObject* camera, float x, float y) {
    GameObject* o = s.CreateObject(name, camera);
    o->SetPosition({x, y, 0});
    return o;
}

// A soft ring of light, `across` world units wide under an unscaled parent.
void RingGlow(Scene& s, GameObject* parent, float across, Color tint) {
    GameObject* glow = Picture(s, "Glow", parent, "explosion_ring", "Default", kRingOrder);
    auto* sr = glow->GetComponent<SpriteRenderer>();
    const float size = sr->sprite ? sr->sprite->worldSize().x : 0.f;
    const float k = size > 0 ? across / size : 1.f;
    glow->SetLocalScale({k, k, 1});
    sr->SetColor(tint);
}

// The second slot lets go of a bubble farther than 0.9 from it, and the
// booster's bubbles come to it from the first slot.
constexpr float kFirstToSecond2 = (board::FirstX - board::SecondX) * (board::FirstX - board::SecondX) +
                                  (board::FirstY - board::SecondY) * (board::FirstY - board::SecondY);
static_assert(kFirstToSecond2 < 0.9f * 0.9f, "the first slot must lie within 0.9 of the second");

}  // namespace

void BuildLauncher(Scene& s, GameObject* camera) {
    using namespace board;

    // The catapult's fork holds the bubble a little above the picture's centre.
    GameObject* catapult = Picture(s, "catapult", camera, "catapult", "Default", kCatapultOrder);
    catapult->SetPosition({CatapultX, CatapultY - 0.18f, 0});

    GameObject* catapultSlot = Slot(s, "boxCatapult", camera, CatapultX, CatapultY);
    Slot(s, "boxSecond", camera, SecondX, SecondY);
    GameObject* firstSlot = Slot(s, "boxFirst", camera, FirstX, FirstY);

    // The extra slot's wheel, shown once the booster runs.
    GameObject* wheel = Picture(s, "wheel", firstSlot, "wheel", "Default", kWheelOrder);
    wheel->SetLocalScale({1.25f, 1.25f, 1});
    wheel->SetActive(false);

    // The aim booster's glow behind the catapult bubble.
    GameObject* glow = Picture(s, "aim_boost_effect", catapultSlot, "spark", "Default", kGlowOrder);
    glow->SetLocalScale({5.5f, 5.5f, 1});
    glow->GetComponent<SpriteRenderer>()->SetColor(Color(1, 0.85f, 0.35f, 1));
    glow->SetActive(false);

    // The swap button sits on the next bubble: tapping it swaps. It is a
    // step nearer the viewer than the bubbles so the pointer finds it first,
    // and its layer meets nothing in play.
    GameObject* change = s.CreateObject("Change", camera);
    change->SetPosition({SecondX, SecondY, -1});
    change->SetLayer(layers::UI);
    auto* box = change->AddComponent<BoxCollider2D>();
    box->SetIsTrigger(true);
    box->SetSize({0.9f, 0.9f});
    auto* ringPicture = change->AddComponent<SpriteRenderer>(SpriteLibrary::Get("swap_ring"));
    ringPicture->sortingLayerName = "Ball";
    ringPicture->sortingOrder = 30;
    auto* button = change->AddComponent<ButtonMy>();

    // The rings' parent stands where their swap positions fall on the two slots.
    GameObject* rings = s.CreateObject("SwapRings", camera);
    rings->SetPosition({CatapultX - 1.66f, CatapultY + 1.56f, 0});
    GameObject* big = s.CreateObject("animRing", rings);
    big->SetLocalPosition({1.66f, -1.56f, 0});
    big->SetLocalScale({0.6f, 0.6f, 0.6f});
    RingGlow(s, big, 0.95f / 0.6f, Color(0.75f, 0.95f, 1, 0.85f));
    GameObject* small = s.CreateObject("animRingSmall", rings);
    small->SetLocalPosition({2.11f, -2.723f, 0});
    small->SetLocalScale({0.5f, 0.5f, 0.5f});
    RingGlow(s, small, 0.95f / 0.6f, Color(0.75f, 0.95f, 1, 0.85f));
    button->animRing = big->ref();
    button->animRingSmall = small->ref();

    if (auto* session = camera->GetComponent<LevelSession>()) {
        session->aimGlow = glow->ref();
        session->firstSlotWheel = wheel->ref();
        session->launcherHolder = camera->ref();
    }
}

}  // namespace gp::content
