#pragma once
// A bubble as the player sees it: the picture of its kind with the kind's
// overlay, the rainbow of the colour bubble, the wobble an impact sends
// through the field, the pop, the fall into the pots, and the flight of a
// shot left over after a win. Where a bubble is and what it does are the
// level model's (model/LevelModel.h); this only shows it.
#include <string>
#include <vector>

#include "core/ItemKind.h"
#include "model/Board.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Routine.h"
#include "platform/Vec.h"

namespace gp {

class SpriteRenderer;
class GameObject;
class Rigidbody2D;

class Ball final : public Component {
public:
    // Where the bubble rests; invalid while it waits in the launcher, flies,
    // falls or pops.
    CellRef cell;
    bool falling = false;
    bool colorBubble = false;
    std::vector<Ref<GameObject>> prefabList;  // overlay objects of its kind

    const ItemKind* itemKind() const { return itemKind_; }
    ItemColor color() const { return itemKind_ ? itemKind_->color : ItemColor{}; }
    // The kind setter: the old kind's effect is left behind, the picture
    // changes, the new kind's overlay is added once.
    void SetItemKind(const ItemKind* kind);
    // The colour booster's bubble: it wears a rainbow.
    void SetColorBubble();
    void DestroyPrefabs();
    void HideBallAndPrefabs();
    SpriteRenderer* sprite() const;

    // The pop: the explosion (unless a wave took it), the kind's effect, the
    // floating points, and the bubble is gone.
    void Pop(int points, bool explosion = true);
    // Cut off: it leaves the field and falls under gravity, kicked sideways
    // by `kick` units per second, and bursts for `points` in a pot.
    void Fall(float kick, int points);
    // In a pot (the pot calls it).
    void Burst();
    // A shot left after a win flies off towards `to` and pops for `points`
    // 0.6 s later.
    void FlyOff(Vector3 to, int points);
    // The wobble of an impact at `from` (world): out and back, the farther
    // the gentler.
    void Wobble(Vector3 from, float force);
    bool wobbling() const { return wobbling_; }

    // The colour of its floating points.
    Color GetScoreColor() const;
    void PopupScore(int value, Vector3 at);

    void Update() override;

private:
    void AddPrefab();
    Routine WobbleCor(Vector3 from, float force);
    Routine FlyOffCor(Vector3 to, int points);
    const ItemKind* itemKind_ = nullptr;
    int fallPoints_ = 0;
    bool wobbling_ = false;
};

}  // namespace gp
