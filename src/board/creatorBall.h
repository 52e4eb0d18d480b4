#pragma once
// The board builder of the game scene: builds the grid of cells when a
// level starts, places the level's bubbles, makes every new bubble (the
// launcher's too), answers neighbourhood queries, switches the cells'
// landing colliders, and scrolls the whole grid after each shot.
#include <functional>
#include <string>
#include <vector>

#include "core/ItemKind.h"
#include "platform/Component.h"
#include "platform/Ref.h"
#include "platform/Vec.h"

namespace gp {

class Ball;
class Square;
class GameObject;

// A loop over rows or columns: from `start` to `max` in steps of `step`.
struct GetSquaresParameters final {
    int start, max, step;
    GetSquaresParameters(int start_, int max_, int step_) : start(start_), max(max_), step(step_) {}
    bool GetEnd(int a1, int a2) const { return (step > 0 && a1 <= a2) || (step <= 0 && a1 >= a2); }
};

class creatorBall final : public Component {
public:
    static constexpr int columns = 11;
    static constexpr int rows = 120;
    // World height of a round level's detached top border: far above the
    // whole grid, however the wheel turns.
    static constexpr float kRoundTopBorderOutOfReach = 1000.f;
    static creatorBall* Instance() { return instance_; }

    std::string ball_hd = "Prefabs/ball_hd";  // bubble template
    std::string thePrefab = "Prefabs/Mesh";   // cell template
    std::string ball;                          // bubble template in use
    int lastRow = 0;
    float offsetStep = 0.33f;
    Ref<GameObject> Meshes;                    // "-Ball": every placed bubble
    std::vector<Ref<Square>> squares;          // row * 11 + column
    const int32_t* map = nullptr;              // the level's item codes
    int maxCols = 0, maxRows = 0;
    bool levelMoving = false;
    int firstCol = 0, lastCol = 0;

    // Shown when the level cannot be read; the scene decides how (the
    // message names the file, line and value).
    static std::function<void(const std::string& message)> onLevelError;

    void createMesh();
    void AddMesh();
    void LoadMap(const int32_t* pMap);
    Ball* createBall(Vector3 vec, ItemColor color, bool newball, int row, const ItemKind* itemKind);
    ItemColor GetRandomColor() const;
    const ItemKind* GetItemKindByColor(ItemColor color) const;

    Square* GetSquare(int row, int col) const;
    std::vector<Square*> GetSquaresAround(Square* sq, int radius);
    std::vector<Square*> GetSquares(Vector2 section, Vector2 origin) const;
    void InitRanges(Square* sq, int radius);

    void OffGridColliders();
    void EnableGridCollidersAroundSquare(Square* sq);
    Routine getBallsForMesh();
    // Every resting bubble within `radius` of each cell's centre, cell by cell.
    void ForEachBubbleOnCells(float radius, const std::function<void(Square&, Ball&)>& fn);

    // Keeps the lowest bubble at its working height after each shot.
    void MoveLevelDown();

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    Routine MoveLevelDownCor();
    void AddRow(int r, bool worldPlacement);
    std::vector<Square*> Ring(Square* sq);
    static creatorBall* instance_;
    int ballsMade_ = 0;
    int meshesMade_ = 0;
};

}  // namespace gp
