#include "board/Square.h"

#include "board/BoardHost.h"
#include "board/creatorBall.h"
#include "core/BoostVariables.h"
#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"

namespace gp {

bool Square::waitForAnim = false;

BoxCollider2D* Square::boxCollider() const { return GetComponent<BoxCollider2D>(); }

void Square::OnEnable() { thisName = gameObject()->name; }

void Square::SetBusy(Ball* b) {
    if (!b) {
        busy.reset();
        return;
    }
    if (BoardHost* host = BoardHost::Instance()) host->Bind(*this, *b);
}

void Square::EnableMeshesAround() {
    if (creatorBall* c = creatorBall::Instance()) c->EnableGridCollidersAroundSquare(this);
}

// A bubble lying on a free cell claims it. Cells are trigger zones, so in
// play only a solid contact (none is set up today) would come through here.
void Square::OnCollisionStay2D(const Collision2D& c) {
    if (busy || !c.gameObject) return;
    if (c.gameObject->name.find("ball") == std::string::npos) return;
    if (BoardHost* host = BoardHost::Instance())
        if (Ball* b = host->BubbleOn(*c.gameObject)) host->Hold(*this, *b);
}

// Only the three launcher slots act each frame; a grid cell drops out of
// the frame loop at its first frame (a board has 1,331 of them). The play
// steps the slots.
void Square::Update() {
    if (thisName != "boxCatapult" && thisName != "boxSecond" && thisName != "boxFirst") {
        hookMask_ &= uint8_t(~kUpdate);
        return;
    }
    if (waitForAnim) return;
    if (BoardHost* host = BoardHost::Instance()) host->StepSlot(*this);
}

void Square::CheckAimBoost() {
    if (thisName != "boxCatapult") return;
    if (BoostVariables::AimBoost)
        if (GameObject* glow = aim_boost_effect.get()) glow->SetActive(true);
}

}  // namespace gp
