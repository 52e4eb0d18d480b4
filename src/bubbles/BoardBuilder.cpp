/*
 * Turns the level model's grid into bubble objects and keeps the grid root in step with the model.
 * Build looks up the scene objects, fills cells_ and sets up the opening scroll, so it has to run
 * first. Put and Take then change cells_ together with the bubble's own cell field, and the
 * lookups and the wobble read that table. Follow moves only the root; the bubbles come along
 * because they sit at local positions under the container.
 */
#include "bubbles/BoardBuilder.h"

#include <algorithm>
#include <cmath>

#include "bubbles/Ball.h"
#include "core/GameLayers.h"
#include "core/ItemTable.h"
#include "model/LevelModel.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"
#include "platform/Time.h"

namespace gp {

using namespace geometry;

namespace {

// The bubbles further from an impact than this are not shaken by it.
constexpr size_t kMostWobbled = 50;

}  // namespace

Ball* BoardBuilder::MakeBubble(Scene& scene, int kind, Vector3 world, GameObject* parent) {
    GameObject* go = Templates::Instantiate(scene, "Prefabs/Ball", world, 0, parent);
    if (!go) return nullptr;
    go->SetPosition(world);
    Ball* b = go->GetComponent<Ball>();
    if (b) b->SetItemKind(ItemTable::Of(scene.context()).At(kind));
    return b;
}

void BoardBuilder::Build(const LevelModel& model) {
    Scene& s = *scene();
    if (GameObject* r = s.Find("-Meshes")) root_ = r->ref();
    if (GameObject* c = s.Find("-Ball")) container_ = c->ref();
    if (GameObject* t = s.Find("TopBorder")) topBorder_ = t->ref();
    GameObject* root = root_.get();
    GameObject* container = container_.get();
    // The root and the container are required, and without them nothing is built; a missing top
    // border is tolerated.
    if (!root || !container) return;
    const bool round = model.goal() == TargetType::Round;
    root->SetPosition({0, round ? model.rootY() : kRootStartY, 0});
    root->SetRotation(model.wheelAngle());
    if (round)
        if (GameObject* top = topBorder_.get()) top->SetActive(false);
    for (int i = 0; i < kCells; ++i) {
        const CellRef c = CellRef::FromIndex(i);
        const int kind = model.board().At(c).kind;
        if (kind == 0) continue;
        Ball* b = MakeBubble(s, kind, {}, container);
        if (!b) continue;
        const Vector2 local = CellLocal(c.row, c.col);
        b->gameObject()->SetLocalPosition({local.x, local.y, 0});
        b->cell = c;
        cells_[size_t(i)] = b->ref<Ball>();
    }
    // The top row's empty cells of a Top level show where the goal is.
    if (model.goal() == TargetType::Top)
        for (int col = 0; col < kColumns; ++col)
            if (model.board().Empty({0, col})) {
                const Vector2 local = CellLocal(0, col);
                if (GameObject* star = Templates::Instantiate(*scene(), "Prefabs/TargetStar", {}, 0, container))
                    star->SetLocalPosition({local.x, local.y, 0});
            }
    // With the model's height stored as the target already, the first Follow sees no change and
    // keeps the opening duration. A round field starts at that height, so it has no opening.
    scrollFrom_ = root->position().y;
    scrollTo_ = model.rootY();
    scrollStart_ = Time::time;
    scrollSeconds_ = kOpeningSeconds;
    opening_ = !round && scrollFrom_ != scrollTo_;
}

Ball* BoardBuilder::At(CellRef c) const { return c.Valid() ? cells_[size_t(c.Index())].get() : nullptr; }

// Empties the cell but leaves the object alive under its parent; the caller decides what becomes
// of it. Null for an invalid or empty cell.
Ball* BoardBuilder::Take(CellRef c) {
    if (!c.Valid()) return nullptr;
    Ball* b = cells_[size_t(c.Index())].get();
    cells_[size_t(c.Index())].reset();
    if (b) b->cell = {};
    return b;
}

// The cell the bubble held before is not cleared here, so one already on the board must go through
// Take first, or two cells would name it.
void BoardBuilder::Put(CellRef c, Ball* b) {
    if (!c.Valid() || !b) return;
    GameObject* go = b->gameObject();
    if (GameObject* container = container_.get()) go->SetParent(container, false);
    const Vector2 local = CellLocal(c.row, c.col);
    go->SetLocalPosition({local.x, local.y, 0});
    go->SetLocalRotation(0);
    go->SetLayer(layers::Ball);
    b->cell = c;
    cells_[size_t(c.Index())] = b->ref<Ball>();
}

Vector3 BoardBuilder::CellPosition(CellRef c) const {
    const Vector2 local = CellLocal(c.row, c.col);
    if (const GameObject* container = container_.get()) return container->TransformPoint({local.x, local.y, 0});
    return {local.x, local.y, 0};
}

int BoardBuilder::Count() const {
    int n = 0;
    for (const auto& r : cells_) n += r ? 1 : 0;
    return n;
}

// Spreads breadth first over occupied neighbours, so the nearest bubbles are reached first. `c`
// must be valid, as it indexes `seen` unchecked.
void BoardBuilder::WobbleFrom(CellRef c, Vector3 at) {
    std::vector<CellRef> reached{c};
    std::vector<uint8_t> seen(size_t(kCells), 0);
    seen[size_t(c.Index())] = 1;
    std::array<CellRef, 6> around;
    for (size_t i = 0; i < reached.size() && reached.size() < kMostWobbled; ++i) {
        const int n = Board::Neighbours(reached[i], around);
        for (int k = 0; k < n && reached.size() < kMostWobbled; ++k) {
            const CellRef x = around[size_t(k)];
            if (seen[size_t(x.Index())] || !At(x)) continue;
            seen[size_t(x.Index())] = 1;
            reached.push_back(x);
        }
    }
    // Entry 0 is `c` itself, which is skipped but counts towards the limit, so at most 49 bubbles
    // shake. Rotation items stay still yet still pass the wobble on.
    for (size_t i = 1; i < reached.size(); ++i)
        if (Ball* b = At(reached[i]); b && b->itemKind() && b->itemKind()->itemType != ItemTypes::Rotation)
            b->Wobble(at, 0.3f);
}

void BoardBuilder::Follow(const LevelModel& model) {
    GameObject* root = root_.get();
    if (!root) return;
    // A target that changes mid-scroll starts a new scroll from the current height, so the field
    // does not jump.
    if (model.rootY() != scrollTo_) {
        scrollFrom_ = root->position().y;
        scrollTo_ = model.rootY();
        scrollStart_ = Time::time;
        scrollSeconds_ = kScrollSeconds;
    }
    const float y = root->position().y;
    if (y != scrollTo_) {
        const float t = scrollSeconds_ > 0 ? std::min(1.f, (Time::time - scrollStart_) / scrollSeconds_) : 1.f;
        // Quick at first, settling at the end.
        const float eased = 1 - (1 - t) * (1 - t);
        // Halfway through the time, eased is 1 - 0.5 * 0.5 = 0.75. The last step assigns the
        // target itself, because the exact comparisons here and in AtRest would fail on a rounding
        // difference.
        root->SetPosition({0, t >= 1 ? scrollTo_ : scrollFrom_ + (scrollTo_ - scrollFrom_) * eased, 0});
    }
    if (root->position().y == scrollTo_) opening_ = false;
    if (root->rotation() != model.wheelAngle()) root->SetRotation(model.wheelAngle());
}

// Compares with the model rather than scrollTo_, so a move that Follow has not picked up yet
// already counts as unrest.
bool BoardBuilder::AtRest(const LevelModel& model) const {
    const GameObject* root = root_.get();
    return !root || root->position().y == model.rootY();
}

}  // namespace gp
