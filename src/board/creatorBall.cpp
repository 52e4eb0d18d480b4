/*
 * Builds a level's field and moves it during play. Start goes through a fixed order, reading the
 * size, making cells, then bubbles, then binding cells to bubbles, because each stage uses what
 * the one before left behind. The squares list is what the parts share: AddRow appends to it and
 * the queries find a cell in it by arithmetic. Those queries also pick which landing colliders to
 * switch on, while MoveLevelDownCor shifts the grid root.
 */
#include "board/creatorBall.h"

#include <algorithm>

#include "board/BoardHost.h"
#include "board/LockLevelRounded.h"
#include "board/Square.h"
#include "core/ItemTable.h"
#include "core/LevelData.h"
#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Layers.h"
#include "platform/Log.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SoleInstance.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"
#include "platform/Time.h"
#include "core/GameStateStore.h"

namespace gp {

creatorBall* creatorBall::instance_ = nullptr;
std::function<void(const std::string&)> creatorBall::onLevelError;


void creatorBall::Awake() { ClaimInstance(instance_, this); }

// Another builder may have taken the pointer by now, so it is cleared when it still names this
// one.
void creatorBall::OnDestroy() {
    if (instance_ == this) instance_ = nullptr;
}

// Board start: read the level, build the cells, place the bubbles.
void creatorBall::Start() {
    instance_ = this;
    // createBall instantiates from this name, so it must be set before LoadMap makes the first
    // bubble.
    ball = ball_hd;
    if (GameObject* b = scene()->Find("-Ball")) Meshes = b->ref();
    LevelLoadError error;
    bool ok = LevelData::LoadLevel(
        [this](int rows_, int cols_) {
            maxRows = rows_;
            maxCols = cols_;
        },
        &error);
    if (!ok) {
        // The reader has logged the fault; the player is shown it too.
        if (onLevelError) onLevelError(error.ToString());
        // No cell exists yet at this point, so squares stays empty and GetSquare answers null.
        return;
    }
    // A level must have room for its rows; the builder reads 11 columns.
    maxCols = std::clamp(maxCols, 1, columns);
    // createMesh builds rows 0 to 120, so 121 is the largest count with cells behind it: a level
    // asking for 200 rows gets 121, one asking for 0 gets 1.
    maxRows = std::clamp(maxRows, 1, rows + 1);

    if (LevelData::GetTarget() == TargetType::Round) {
        if (GameObject* top = scene()->Find("TopBorder")) {
            top->SetParent(nullptr, true);
            if (auto* sr = top->GetComponent<SpriteRenderer>()) sr->SetEnabled(false);
        }
        if (GameObject* grid = scene()->Find("-Meshes")) {
            // Must come before createMesh, whose cells are placed relative to this root and so
            // take the shift with them.
            grid->SetPosition(grid->position() + Vector3{0, 3, 0});
            grid->AddComponent<LockLevelRounded>();
            // The wheel hangs from its centre alone: the centre bubble is
            // anchored by rule (Ball::checkNearestBall), and the detached
            // top border, no longer a wall, is put out of every bubble's
            // reach, so that no bubble hangs by its height as the wheel
            // turns (the view's top edge is the round level's own border).
            if (GameObject* top = scene()->Find("TopBorder")) {
                top->SetPosition({top->position().x, kRoundTopBorderOutOfReach, 0});
                if (auto* bc = top->GetComponent<BoxCollider2D>()) bc->SetEnabled(false);
            }
        }
        GameStateStore::Set(GameState::PrePlayBanner);
    } else {
        // The routine waits 0.1 s before it measures anything, so the bubbles made below are there
        // by then.
        MoveLevelDown();
    }
    createMesh();
    LoadMap(LevelData::map.data());
    if (BoardHost* host = BoardHost::Instance()) host->connectNearBallsGlobal();
    StartCoroutine(getBallsForMesh());
}

void creatorBall::AddRow(int r, bool worldPlacement) {
    GameObject* grid = scene()->Find("-Meshes");
    // The builder rides on the grid root: cells of the first build are
    // placed relative to the root, later rows in world coordinates, and
    // the two agree wherever the root has moved to.
    Vector3 origin = worldPlacement ? gameObject()->position() : gameObject()->localPosition();
    float o = (r % 2 == 0) ? 0.f : offsetStep;
    Vector3 place{o + origin.x, origin.y - 0.58f * float(r), origin.z};
    for (int c = 0; c < columns; ++c) {
        place.x = o + origin.x + 0.67f * float(c);
        GameObject* cell = Templates::Instantiate(thePrefab, origin, gameObject()->rotation(), grid);
        if (!cell) return;
        if (worldPlacement)
            cell->SetPosition(place);
        else
            cell->SetLocalPosition(place);
        cell->tag = "Mesh";
        cell->name = cell->name + std::to_string(meshesMade_++);
        auto* sq = cell->GetComponent<Square>();
        sq->thisName = cell->name;
        sq->row = r;
        sq->col = c;
        sq->offset = o;
        squares.push_back(sq->ref<Square>());
        lastRow = r;
    }
}

void creatorBall::createMesh() {
    for (int r = 0; r <= rows; ++r) AddRow(r, false);
    OffGridColliders();
}

// After createMesh lastRow is 120, so the first added row is 121 and takes indices 1331 to 1341.
// Start caps maxRows at 121, which keeps such rows out of GetSquare and Ring.
void creatorBall::AddMesh() {
    AddRow(lastRow + 1, true);
}

// Reads 120 * 11 = 1320 codes, row by row, and keeps the pointer rather than a copy. Codes are
// indices into the item table; 0, negative ones and those past its end make no bubble.
void creatorBall::LoadMap(const int32_t* pMap) {
    map = pMap;
    const ItemTable& table = ItemTable::Current();
    bool round = LevelData::GetTarget() == TargetType::Round;
    bool top = LevelData::GetTarget() == TargetType::Top;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < columns; ++c) {
            int v = map[r * columns + c];
            if (v == 0 && top && r == 0) {
                if (Square* sq = GetSquare(0, c)) Templates::Instantiate("Prefabs/TargetStar", sq->gameObject()->position());
            } else if (v >= 1 && v < table.Count()) {
                const ItemKind* k = table.At(v);
                // A round map starts 6 rows down the grid, so map row 2 fills grid row 8, though
                // createBall is still told row 2.
                Square* sq = GetSquare(round ? r + 6 : r, c);
                if (sq) createBall(sq->gameObject()->position(), k->color, false, r, k);
            }
        }
}

ItemColor creatorBall::GetRandomColor() const {
    auto& dict = LevelData::colorsDict;
    if (dict.empty()) return ItemColor::BLUE;
    // The draw is looked up as a key. With keys 0, 1 and 3 a draw of 2 finds nothing, and the
    // first entry is used.
    int key = Random::Game().Range(0, int(dict.size()));
    auto it = dict.find(key);
    return it != dict.end() ? it->second : dict.begin()->second;
}

const ItemKind* creatorBall::GetItemKindByColor(ItemColor color) const { return ItemTable::Current().GetPlainKind(color); }

// For a new bubble the colour argument is overridden by a draw from the board's colours, or from
// the level's when the board has none. Returns null without a host, without a template instance,
// or when the colour has no plain kind.
Ball* creatorBall::createBall(Vector3 vec, ItemColor color, bool newball, int row, const ItemKind* itemKind) {
    BoardHost* host = BoardHost::Instance();
    if (!host) return nullptr;
    ItemColor c = color;
    if (c == ItemColor::random && !newball) c = GetRandomColor();
    if (newball) {
        auto& board = BoardHost::colorsDict;
        if (!board.empty()) {
            int key = Random::Game().Range(0, int(board.size()));
            c = board.count(key) ? board.at(key) : board.begin()->second;
        } else {
            c = GetRandomColor();
        }
    }
    GameObject* go = Templates::Instantiate(ball, gameObject()->position(), gameObject()->rotation());
    if (!go) return nullptr;
    go->SetPosition({vec.x, vec.y, go->position().z});
    if (GameObject* container = Meshes.get()) go->SetParent(container, true);
    const ItemKind* kind = itemKind;
    // A given kind outranks the colour chosen above, except a simple random one, which must first
    // become a definite colour.
    if (!kind || (kind->color == ItemColor::random && kind->itemType == ItemTypes::Simple)) kind = GetItemKindByColor(c);
    if (!kind) {
        Log::Error("no plain bubble for colour " + ToString(c) + " in the item table");
        scene()->Destroy(go);
        return nullptr;
    }
    return host->MakeBubble(*go, *kind, itemKind, newball, row, ballsMade_++);
}

// --- queries ---------------------------------------------------------------

Square* creatorBall::GetSquare(int row, int col) const {
    if (squares.empty()) return nullptr;
    // Positions outside the field are clamped, not refused: with 11 columns (-1, 20) gives row 0,
    // column 10. Callers that must know whether a cell exists check the bounds themselves, as Ring
    // does.
    row = std::clamp(row, 0, std::max(0, maxRows - 1));
    col = std::clamp(col, 0, std::max(0, maxCols - 1));
    size_t i = size_t(row) * columns + size_t(col);
    return i < squares.size() ? squares[i].get() : nullptr;
}

// Finds the columns touching sq in the rows above and below, and leaves them in firstCol and
// lastCol until the next call. Column 4 of an even row touches 3 and 4; in an odd row, shifted
// right, it touches 4 and 5.
void creatorBall::InitRanges(Square* sq, int radius) {
    firstCol = sq->col - radius;
    lastCol = sq->col;
    if (sq->offset > 0) {
        firstCol = sq->col;
        lastCol = sq->col + radius;
    }
}

// Gives sq itself and its direct neighbours, at most 3 + 2 + 2 = 7 cells and fewer at the field's
// edges.
std::vector<Square*> creatorBall::Ring(Square* sq) {
    std::vector<Square*> out;
    for (int r = sq->row - 1; r <= sq->row + 1; ++r) {
        Square* rowStart = GetSquare(r, 0);
        bool ownRow = rowStart && rowStart->offset == sq->offset;
        int from = sq->col - 1, to = sq->col + 1;
        if (!ownRow) {
            InitRanges(sq, 1);
            from = firstCol;
            to = lastCol;
        }
        for (int c = from; c <= to; ++c)
            if (r >= 0 && r < maxRows && c >= 0 && c < maxCols) {
                size_t i = size_t(r) * columns + size_t(c);
                if (i < squares.size())
                    if (Square* s = squares[i].get()) out.push_back(s);
            }
    }
    return out;
}

// Adds one ring per step: radius 1 gives up to 7 cells, radius 2 up to 19. A radius below 1 acts
// as 1.
std::vector<Square*> creatorBall::GetSquaresAround(Square* sq, int radius) {
    if (!sq) return {};
    std::vector<Square*> result = Ring(sq);
    for (int i = 1; i < radius; ++i) {
        // The loop below appends to result, which could invalidate iterators into it, so a copy is
        // walked.
        std::vector<Square*> copy = result;
        for (Square* s : copy)
            for (Square* n : Ring(s))
                if (std::find(result.begin(), result.end(), n) == result.end()) result.push_back(n);
    }
    return result;
}

// Goes from origin to section, x as column and y as row, both ends included, and backwards where
// section is smaller. Origin (2, 0) with section (4, 1) gives columns 2 to 4 of rows 0 and 1.
std::vector<Square*> creatorBall::GetSquares(Vector2 section, Vector2 origin) const {
    int colEnd = int(std::clamp(section.x, 0.f, float(maxCols)));
    int rowEnd = int(std::clamp(section.y, 0.f, float(maxRows)));
    int colStart = int(origin.x), rowStart = int(origin.y);
    GetSquaresParameters rowsLoop(rowStart, rowEnd, rowEnd >= rowStart ? 1 : -1);
    GetSquaresParameters colsLoop(colStart, colEnd, colEnd >= colStart ? 1 : -1);
    std::vector<Square*> out;
    for (int r = rowsLoop.start; rowsLoop.GetEnd(r, rowsLoop.max); r += rowsLoop.step)
        for (int c = colsLoop.start; colsLoop.GetEnd(c, colsLoop.max); c += colsLoop.step) out.push_back(GetSquare(r, c));
    return out;
}

// --- landing colliders -----------------------------------------------------

void creatorBall::OffGridColliders() {
    if (LevelData::GetTarget() == TargetType::Round) return;
    for (auto& r : squares) {
        Square* s = r.get();
        // Row 0 is left alone; cells further down are switched on again by
        // EnableGridCollidersAroundSquare.
        if (!s || s->row == 0) continue;
        if (auto* bc = s->boxCollider(); bc && bc->enabled()) bc->SetEnabled(false);
    }
}

void creatorBall::EnableGridCollidersAroundSquare(Square* sq) {
    for (Square* s : GetSquaresAround(sq, 1))
        if (auto* bc = s->boxCollider()) bc->SetEnabled(true);
}

// A bubble may be reported for several cells and a cell for several bubbles, so fn has to cope
// with repeats.
void creatorBall::ForEachBubbleOnCells(float radius, const std::function<void(Square&, Ball&)>& fn) {
    const BoardHost* host = BoardHost::Instance();
    if (!host) return;
    const uint32_t mask = LayerMask::GetMask({"Ball"});
    for (GameObject* cell : scene()->FindGameObjectsWithTag("Mesh")) {
        auto* sq = cell->GetComponent<Square>();
        if (!sq) continue;
        for (Collider2D* c : Physics2D::OverlapCircleAll(cell->position().xy(), radius, mask))
            if (Ball* b = host->BubbleOn(*c->gameObject())) fn(*sq, *b);
    }
}

// Binds every cell to the bubble lying on it (the last one found wins).
Routine creatorBall::getBallsForMesh() {
    ForEachBubbleOnCells(0.2f, [](Square& sq, Ball& b) { sq.SetBusy(&b); });
    co_await WaitSeconds(0.5f);
}

}  // namespace gp

namespace gp {

// --- scrolling -------------------------------------------------------------

// A round field is placed once about its pivot and turns in place; were it
// to follow its lowest bubble it would creep up under the top bar with
// every shot that lands below the wheel.
void creatorBall::MoveLevelDown() {
    if (LevelData::GetTarget() == TargetType::Round) return;
    StartCoroutine(MoveLevelDownCor());
}

// Moves the grid so that the lowest counted bubble ends at height 1.5: from 2.5 the grid goes down
// by 1, from -0.5 up by 2.
Routine creatorBall::MoveLevelDownCor() {
    co_await WaitSeconds(0.1f);
    levelMoving = true;
    BoardHost* host = BoardHost::Instance();
    if (host) host->BlockGame(ItemColor{});
    GameObject* topNow = scene()->Find("TopBorder");
    GameObject* gridNow = scene()->Find("-Meshes");
    // Held as Refs because the routine sleeps between frames, and either object may be destroyed
    // meanwhile.
    const Ref<GameObject> top = topNow ? topNow->ref() : Ref<GameObject>();
    const Ref<GameObject> grid = gridNow ? gridNow->ref() : Ref<GameObject>();
    const float T = topNow ? topNow->position().y : 0.f;
    bool haveHeight = false, wantRow = false;
    float lowest = 0;
    if (GameObject* container = Meshes.get(); container && grid && host) {
        for (GameObject* child : container->children()) {
            if (!child || child->pendingDestroy()) continue;
            Ball* b = host->BubbleOn(*child);
            if (!b || host->Gone(*b)) continue;
            float y = child->position().y;
            bool record = false;
            // With the top border above 5, bubbles above 0 count without asking for a row.
            // Otherwise a bubble must be below 1 to count, and it asks for one. With the border at
            // 4 and the lowest bubble at 2 nothing counts, so the grid stays put.
            if (y > 0 && T > 5) {
                record = true;
            } else if (y < 1) {
                record = true;
                wantRow = true;
            }
            if (record && (!haveHeight || y < lowest)) lowest = y;
            haveHeight = haveHeight || record;
        }
    }
    if (haveHeight && grid) {
        if (wantRow) AddMesh();
        const Vector3 start = grid->position();
        const Vector3 goal = start + Vector3{0, 1.5f - lowest, 0};
        const float startTime = Time::time;
        float speedValue = 0.2f;
        for (bool first = true; grid; first = false) {
            // On the way down the move ends early once the top border is at 6 or lower, even if
            // the goal is not reached.
            if (!first && start.y > goal.y && top && top->position().y <= 6) break;
            // The divisor grows with time, so the move starts fast and eases out: after 0.3 s
            // progress is about 0.3 / 0.4 = 0.75, and it reaches 1 at about 0.6 s whatever the
            // distance.
            speedValue += Time::deltaTime / 1.5f;
            float progress = (Time::time - startTime) / speedValue;
            grid->SetPosition(Vector3::Lerp(start, goal, std::min(progress, 1.f)));
            if (progress >= 1) break;
            co_await NextFrame();
        }
    }
    levelMoving = false;
    // Applies to the opening scroll; a move made in any other state leaves that state as it is.
    if (GameStateStore::Get() == GameState::WaitForPopup) GameStateStore::Set(GameState::PrePlayBanner);
}

}  // namespace gp
