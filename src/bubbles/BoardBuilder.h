#pragma once
// The field as the player sees it: one bubble object for every bubble of
// the level model's board, hung from the grid root ("-Meshes", through its
// container "-Ball"), which follows the model's scroll and the turn of a
// round field. It builds the objects when the level starts and then keeps
// them in step with what the model says happened; it decides nothing.
#include <array>
#include <functional>
#include <string>

#include "model/Board.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec.h"

namespace gp {

class Ball;
class GameObject;
class LevelModel;

class BoardBuilder final : public Component {
public:
    // How long the field takes to scroll to where the model put it: within
    // the time the next bubble needs to reach the catapult, so the field is
    // at rest when the next shot can go.
    static constexpr float kScrollSeconds = 0.3f;
    // The opening scroll when a level starts.
    static constexpr float kOpeningSeconds = 0.6f;

    // A bubble object of item-table kind `kind` at `world`, under `parent`
    // (the field's container, or the launcher's holder).
    static Ball* MakeBubble(Scene& scene, int kind, Vector3 world, GameObject* parent);

    // Builds the field of `model`: its bubbles, the top-row marks of a Top
    // level, the top border's place; the grid root starts where a level
    // starts and scrolls to the model's height (kOpeningSeconds).
    void Build(const LevelModel& model);
    bool Opening() const { return opening_; }

    Ball* At(CellRef c) const;
    // Takes the bubble out of its cell (it pops or falls).
    Ball* Take(CellRef c);
    // A shot comes to rest in `c`.
    void Put(CellRef c, Ball* b);
    // Where a cell is now, as drawn (the model's place while the field
    // scrolls to it may differ).
    Vector3 CellPosition(CellRef c) const;
    // The wobble of an impact at `at`, through the bubbles around `c` (50
    // at most).
    void WobbleFrom(CellRef c, Vector3 at);

    // Each frame: the grid root follows the model's scroll and turn.
    void Follow(const LevelModel& model);
    // The root is where the model has it.
    bool AtRest(const LevelModel& model) const;

    GameObject* root() const { return root_.get(); }
    GameObject* container() const { return container_.get(); }
    int Count() const;

private:
    std::array<Ref<Ball>, size_t(geometry::kCells)> cells_;
    Ref<GameObject> root_, container_, topBorder_;
    float scrollFrom_ = 0, scrollTo_ = 0, scrollStart_ = 0, scrollSeconds_ = 0;
    bool opening_ = false;
};

}  // namespace gp
