/*
 * Ties bubbles to board cells and dresses newly made ones. The tie has two halves, the cell's
 * `busy` and the bubble's `square`: Bind sets both for an ordinary bubble, Hold only the cell's.
 * MakeBubble sets kind, power and tag before the bubble is set up, and binds it to no cell itself.
 */
#include "bubbles/FieldHost.h"

#include <string>

#include "board/Square.h"
#include "core/ItemKind.h"
#include "platform/GameObject.h"
#include "platform/SpriteRenderer.h"

namespace gp {

FieldHost* FieldHost::field_ = nullptr;
int64_t FieldHost::score = 0;
Vector3 FieldHost::lastBall;

void FieldHost::Bind(Square& cell, Ball& b) {
    if (cell.thisName == "boxCatapult") lauchingBall = b.ref<Ball>();
    // A NotSorting bubble keeps its draw order, square and collider as they are, yet still fills
    // the cell.
    if (!b.NotSorting) {
        b.SetOrderPrefabs();
        b.square = cell.ref<Square>();
        b.SetupCollider();
        if (b.gameObject()->CompareTag("centerball"))
            if (auto* sr = b.sprite()) sr->sortingOrder = 100;
    }
    cell.busy = b.ref<Ball>();
}

void FieldHost::Hold(Square& cell, Ball& b) { cell.busy = b.ref<Ball>(); }

Ball* FieldHost::MakeBubble(GameObject& go, const ItemKind& kind, const ItemKind* levelKind, bool newball, int row,
                            int nameSuffix) {
    // The object must already carry a Ball; the result is used unchecked.
    Ball* b = go.GetComponent<Ball>();
    b->SetItemKind(&kind);
    if (kind.itemType == ItemTypes::Extra) b->SetPower(kind.powerUp);
    if (kind.itemType == ItemTypes::Rotation) go.tag = "centerball";
    // Comes after the rotation tag, so a level's own tag replaces "centerball".
    if (levelKind && !levelKind->tag.empty()) go.tag = levelKind->tag;
    b->AddPrefab();
    // Names need only hold "ball" and be told apart; a running count does it.
    go.name = go.name + std::to_string(nameSuffix);
    b->SetupBall(newball, row, &kind);
    return b;
}

Ball* FieldHost::BubbleOn(const GameObject& object) const { return object.GetComponent<Ball>(); }

bool FieldHost::Gone(const Ball& b) const { return b.Destroyed(); }

}  // namespace gp
