#include "board/Square.h"

#include "board/creatorBall.h"
#include "bubbles/Ball.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"
#include "play/mainscript.h"

namespace gp {

bool Square::waitForAnim = false;

BoxCollider2D* Square::boxCollider() const { return GetComponent<BoxCollider2D>(); }

void Square::OnEnable() { thisName = gameObject()->name; }

void Square::SetBusy(Ball* b) {
    if (!b) {
        busy.reset();
        return;
    }
    if (thisName == "boxCatapult")
        if (mainscript* m = mainscript::Instance()) m->lauchingBall = b->ref<Ball>();
    if (!b->NotSorting) {
        b->SetOrderPrefabs();
        b->square = ref<Square>();
        b->SetupCollider();
        if (b->gameObject()->CompareTag("centerball"))
            if (auto* sr = b->sprite()) sr->sortingOrder = 100;
    }
    busy = b->ref<Ball>();
}

void Square::EnableMeshesAround() {
    if (creatorBall* c = creatorBall::Instance()) c->EnableGridCollidersAroundSquare(this);
}

// A bubble lying on a free cell claims it. Cells are trigger zones, so in
// play only a solid contact (none is set up today) would come through here.
void Square::OnCollisionStay2D(const Collision2D& c) {
    if (busy || !c.gameObject) return;
    if (c.gameObject->name.find("ball") == std::string::npos) return;
    if (Ball* b = c.gameObject->GetComponent<Ball>()) busy = b->ref<Ball>();
}

}  // namespace gp
