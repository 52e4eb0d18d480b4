// The launcher operations of the play controller: new bubbles in colours
// still on the board, the recolouring of the catapult bubble, and the swap
// of the catapult bubble with the next one.
#include <algorithm>

#include "board/Square.h"
#include "board/creatorBall.h"
#include "bubbles/Ball.h"
#include "bubbles/ColorManager.h"
#include "core/ItemTable.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"
#include "bubbles/bouncer.h"
#include "play/mainscript.h"
#include "core/SoundBase.h"

namespace gp {

namespace {

// An empty slot reference and an object without a Square both come back as null, so callers need a
// single test.
Square* SlotOf(const Ref<GameObject>& slot) {
    GameObject* o = slot.get();
    return o ? o->GetComponent<Square>() : nullptr;
}

bool Holds(const std::map<int, ItemColor>& dict, ItemColor c) {
    return std::any_of(dict.begin(), dict.end(), [c](const auto& kv) { return kv.second == c; });
}

}  // namespace

Ball* mainscript::createFirstBall(Vector3 position) {
    creatorBall* builder = nullptr;
    if (GameObject* c = scene()->Find("Creator")) builder = c->GetComponent<creatorBall>();
    if (!builder) return nullptr;
    return builder->createBall(position, ItemColor::random, true, 1, nullptr);
}

// Rebuilds the list of colours from the bubbles in the scene. Keys are handed out from 0 in the
// order of finding, each colour once: red, blue, red gives 0 for red and 1 for blue.
// SetColorsForNewBall draws its index from that gapless range.
void mainscript::GetColorsInGame() {
    colorsDict.clear();
    Scene* s = inst_ ? inst_->scene() : Scene::Current();
    if (!s) return;
    const int launcherLayer = LayerMask::NameToLayer("NewBall");
    for (GameObject* o : s->FindGameObjectsWithTag("Ball")) {
        Ball* b = o->GetComponent<Ball>();
        if (!b || !b->itemKind()) continue;
        const ItemTypes type = b->itemType();
        if (type != ItemTypes::Simple && type != ItemTypes::Cub) continue;
        if (b->color() == ItemColor::Unbreakable || b->Destroyed()) continue;
        // Bubbles on the launcher's layer do not count. Otherwise the catapult bubble would vouch
        // for its own colour and never be recoloured.
        if (o->layer() == launcherLayer) continue;
        if (!Holds(colorsDict, b->color())) colorsDict[int(colorsDict.size())] = b->color();
    }
}

void mainscript::SetColorsForNewBall() {
    GetColorsInGame();
    Square* catapult = SlotOf(boxCatapult);
    Ball* b = catapult ? catapult->Busy() : nullptr;
    if (!b || colorsDict.empty()) return;
    // A power-up bubble is colourless on purpose, and the colour bubble
    // matches every colour: both keep their kind.
    if (b->powerUp != Powerups::NONE || b->colorBoost) return;
    // A colour still on the board stays; only one that has died out is replaced.
    if (Holds(colorsDict, b->color())) return;
    // The index must be an existing key, because operator[] on a map would quietly add a default
    // entry for any other. The empty list was turned away above.
    const ItemColor c = colorsDict[Random::Game().Range(0, int(colorsDict.size()))];
    if (auto* cm = b->GetComponent<ColorManager>())
        cm->SetColor(c);
    else
        b->SetItemKind(ItemTable::Current().GetPlainKind(c));
}

// Starts the swap but leaves the slots as they are: both bubbles fly first, and swapOver exchanges
// the occupants when the next bubble's flight ends. Nothing happens unless both slots are filled,
// nor with a power-up in the catapult or during a running swap.
void mainscript::ChangeBoost() {
    Square* catapult = SlotOf(boxCatapult);
    Square* second = SlotOf(boxSecond);
    Ball* first = catapult ? catapult->Busy() : nullptr;
    Ball* next = second ? second->Busy() : nullptr;
    if (!first || !next) return;
    if (first->powerUp != Powerups::NONE || ballSwapping) return;

    // Set before any tween starts, so a second press is refused. On the normal path swapOver does
    // not clear it; it does so only when the incoming bubble is gone.
    ballSwapping = true;
    if (GameObject* glow = catapult->aim_boost_effect.get()) glow->SetActive(false);
    SoundBase::Play("swish", 0);
    Square::waitForAnim = true;

    first->newBall = false;
    SpriteRenderer* a = first->sprite();
    SpriteRenderer* b = next->sprite();
    // The drawing order belongs to the place rather than the bubble, so it changes hands with the
    // swap.
    if (a && b) std::swap(a->sortingOrder, b->sortingOrder);

    // Both bubbles and both slots are children of the camera, so local
    // coordinates are shared.
    const Vector3 to = boxCatapult->localPosition();
    const Vector3 back = boxSecond->localPosition();
    GameObject* nextObj = next->gameObject();
    GameObject* firstObj = first->gameObject();
    // The callback runs about 0.4 s later, when the controller may be gone, so it holds a
    // reference to test instead of a bare this.
    Ref<mainscript> self = ref<mainscript>();
    // Each axis has its own tween and easing, which bends the path. All four last 0.1 + 0.3 s, and
    // only the next bubble's vertical one reports the end.
    Tweens::MoveLocalX(nextObj, to.x, 0.3f).SetDelay(0.1f).SetEase(Ease::InBack);
    Tweens::MoveLocalY(nextObj, to.y, 0.3f).SetDelay(0.1f).SetEase(Ease::Linear).OnComplete([self] {
        if (mainscript* m = self.get()) m->swapOver();
    });
    Tweens::MoveLocalX(firstObj, back.x, 0.3f).SetDelay(0.1f).SetEase(Ease::InBack);
    Tweens::MoveLocalY(firstObj, back.y, 0.3f).SetDelay(0.1f);
}

// Second half of the swap. Both occupants are read before either slot is written, since the first
// SetBusy would otherwise lose one of them.
void mainscript::swapOver() {
    Square* catapult = SlotOf(boxCatapult);
    Square* second = SlotOf(boxSecond);
    if (!catapult || !second) return;
    Ball* formerFirst = catapult->Busy();
    Ball* formerNext = second->Busy();
    if (!formerNext) {
        // The incoming bubble has gone meanwhile: nothing will arrive to
        // free the launcher, so free it here.
        Square::waitForAnim = false;
        ballSwapping = false;
        return;
    }
    Ref<bouncer> arriving;
    if (auto* bn = formerNext->GetComponent<bouncer>()) arriving = bn->ref<bouncer>();
    // A short second move in world space settles the bubble on the slot's current position.
    // newBall() is called only after it, by which time the slots below have been exchanged.
    Tweens::Move(formerNext->gameObject(), boxCatapult->position(), 0.1f).SetEase(Ease::InBack).OnComplete([arriving] {
        if (bouncer* bn = arriving.get()) bn->newBall();
    });
    if (formerFirst) Tweens::Move(formerFirst->gameObject(), boxSecond->position(), 0.1f).SetEase(Ease::Linear);
    // The former catapult bubble may have gone during the flight; null then simply leaves the
    // second slot empty.
    second->SetBusy(formerFirst);
    catapult->SetBusy(formerNext);
}

}  // namespace gp
