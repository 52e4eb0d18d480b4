// A shot comes to rest, and everything it sets going is decided at once:
// the match, lights and clouds beside it, power-ups, shells, what falls for
// want of a hold, the scroll, and then the win or the end of the shots.
#include <algorithm>
#include <cmath>

#include "core/ItemTable.h"
#include "model/LevelModel.h"
#include "model/ModelStep.h"

namespace gp {

using namespace geometry;

namespace {

bool Matchable(const ItemKind& k) { return k.itemType == ItemTypes::Simple || k.itemType == ItemTypes::Cub; }

}  // namespace

void LevelModel::Arrive(PathEnd end, int touched, Vector2 point, Out& out) {
    // A shot that comes to rest nowhere breaks the combo and is gone.
    auto lost = [&](ModelEvent::Kind kind, CellRef cell) {
        ModelEvent& e = out.Add(kind);
        e.cell = cell;
        e.point = point;
        e.itemKind = flight_.bubble.kind;
        if (combo_ != 0) {
            combo_ = 0;
            out.Add(ModelEvent::Kind::Combo).value = 0;
        }
        CloseShot(out);
    };
    // A black hole takes the shot whole: no landing, no points.
    if (end == PathEnd::Bubble && IsTagged(board_.At(CellRef::FromIndex(touched)).kind, "black_hole"))
        return lost(ModelEvent::Kind::ShotSwallowed, CellRef::FromIndex(touched));
    const CellRef rest = RestCell(end, touched, point);
    // Nowhere to rest (the round field missed, no room left): it bursts.
    if (!rest.Valid()) return lost(ModelEvent::Kind::ShotMissed, CellRef{});
    Land(rest, end == PathEnd::Bubble ? CellRef::FromIndex(touched) : CellRef{}, point, out);
    CloseShot(out);
}

// --- matching --------------------------------------------------------------

// The shot and every bubble joined to it through bubbles of one colour
// (plain and pet bubbles only). The colour bubble joins each neighbour's
// own one-coloured group.
std::vector<CellRef> LevelModel::MatchGroup(CellRef from, bool anyColour) const {
    std::vector<CellRef> group{from};
    std::vector<uint8_t> in(kCells, 0);
    in[size_t(from.Index())] = 1;
    const ItemColor own = Kind(board_.At(from).kind).color;
    std::array<CellRef, 6> around;
    // Depth first from each bubble joined, in neighbour order.
    auto flood = [&](auto&& self, CellRef f, ItemColor colour) -> void {
        const int n = Board::Neighbours(f, around);
        std::array<CellRef, 6> mine = around;
        for (int i = 0; i < n; ++i) {
            const CellRef x = mine[size_t(i)];
            if (in[size_t(x.Index())] || board_.Empty(x)) continue;
            const ItemKind& k = Kind(board_.At(x).kind);
            if (!Matchable(k) || k.color != colour) continue;
            in[size_t(x.Index())] = 1;
            group.push_back(x);
            self(self, x, colour);
        }
    };
    const int n = Board::Neighbours(from, around);
    const std::array<CellRef, 6> first = around;
    for (int i = 0; i < n; ++i) {
        const CellRef x = first[size_t(i)];
        if (in[size_t(x.Index())] || board_.Empty(x)) continue;
        const ItemKind& k = Kind(board_.At(x).kind);
        if (!Matchable(k) || !(anyColour || k.color == own)) continue;
        in[size_t(x.Index())] = 1;
        group.push_back(x);
        flood(flood, x, k.color);
    }
    return group;
}

bool LevelModel::MatchFrom(CellRef shot, bool colorBubble, Out& out) {
    if (board_.Empty(shot)) return false;
    const std::vector<CellRef> group = MatchGroup(shot, colorBubble);
    const size_t threshold = colorBubble ? kColorBubbleMatch : kMatch;
    if (group.size() < threshold) {
        if (combo_ != 0) {
            combo_ = 0;
            out.Add(ModelEvent::Kind::Combo).value = 0;
        }
        return false;
    }
    ++combo_;
    ModelEvent& c = out.Add(ModelEvent::Kind::Combo);
    c.value = combo_;
    c.points = int32_t(group.size());
    for (CellRef x : group) Pop(x, false, false, PopCause::Match, out);
    return true;
}

// --- popping ---------------------------------------------------------------

void LevelModel::AddScore(int points) {
    score_ += points;
    const int thresholds[3] = {star1_, star2_, star3_};
    for (int i = 0; i < 3; ++i)
        if (score_ >= thresholds[i]) stars_ = std::max(stars_, i + 1);
}

void LevelModel::ChargeRed() {
    if (Ended()) return;
    redCharge_ = std::min(1.0f, redCharge_ + kRedChargePerPop);
}

void LevelModel::CountGoal(CellRef c, Out& out) {
    if (goalCount_ >= goalTotal_) return;
    ++goalCount_;
    ModelEvent& e = out.Add(ModelEvent::Kind::GoalCounted);
    e.cell = c;
    e.value = goalCount_;
}

// Pops the bubble in `c`, unless it is one a pop cannot take: a stone
// stays (unless `anyway`), a shell loses a layer instead, and the wheel of a
// round field is its pivot and holds against a wave. A popped power-up
// bubble sets its power off where it was. True when the cell was emptied.
bool LevelModel::Pop(CellRef c, bool anyway, bool noWaterWave, PopCause cause, Out& out, CellRef touched) {
    if (!board_.Occupied(c)) return false;
    const Bubble b = board_.At(c);
    const ItemKind& k = Kind(b.kind);
    if (k.itemType == ItemTypes::Rotation && cause != PopCause::Wheel) return false;
    if (k.color == ItemColor::Unbreakable && !anyway) return false;
    if (k.itemType == ItemTypes::Breakable && k.appearBallAfterDestroyNum >= 1 && !anyway) {
        Open(c, out);
        return false;
    }
    TakeOff(c, ModelEvent::Kind::Popped, k.score, cause, out);
    if (k.itemType == ItemTypes::Extra && k.powerUp != Powerups::NONE && !(noWaterWave && k.powerUp == Powerups::WATER))
        RunPowerUp(c, k.powerUp, cause == PopCause::Spent, touched, out);
    return true;
}

void LevelModel::RunPowerUp(CellRef c, Powerups p, bool asShot, CellRef touched, Out& out) {
    ModelEvent& e = out.Add(ModelEvent::Kind::PowerUp);
    e.cell = c;
    e.powerUp = p;
    switch (p) {
        case Powerups::FIRE:
        case Powerups::TRIPLE: {
            // The blast spreads in rings: the bubble's own cell, the cells
            // touching it, then (fire) the ring beyond.
            const std::vector<CellRef> area = Board::Around(c, p == Powerups::FIRE ? 2 : 1);
            const PopCause cause = p == Powerups::FIRE ? PopCause::Fire : PopCause::Triple;
            for (CellRef x : area)
                if (x == c) Pop(x, false, false, cause, out);
            for (CellRef x : area)
                if (!(x == c)) Pop(x, false, false, cause, out);
            break;
        }
        case Powerups::GROW: {
            // Leaves grow ten rows up from the cell above the bubble, or,
            // for a grow shot, from the bubble it hit.
            CellRef start = asShot && touched.Valid() ? touched : CellRef{std::max(0, c.row - 1), c.col};
            for (int k = 0; k <= 10; ++k) Pop({std::max(0, start.row - k), start.col}, false, false, PopCause::Grow, out);
            break;
        }
        case Powerups::WATER: {
            // A wave washes the row of the bubble a water shot hit (of the
            // water bubble itself when it was set off in the field), nearest
            // first; it takes stones too, and the shot that set it off.
            const CellRef target = asShot && touched.Valid() ? touched : c;
            if (!asShot && flight_.bubble.kind != 0) Pop(lastLanding_, false, false, PopCause::Water, out);
            std::vector<CellRef> row;
            for (int col = 0; col < kColumns; ++col) row.push_back({target.row, col});
            std::stable_sort(row.begin(), row.end(), [&](CellRef a, CellRef b) {
                return std::abs(a.col - target.col) < std::abs(b.col - target.col);
            });
            for (CellRef x : row) Pop(x, true, true, PopCause::Water, out);
            break;
        }
        case Powerups::NONE: break;
    }
}

// --- shells ----------------------------------------------------------------

// Opens the shells beside `from` (and `from` itself) that a hit of colour
// `against` opens: shells of that colour, and, on the landing itself,
// colourless ones.
void LevelModel::OpenAround(CellRef from, ItemColor against, bool firstHit, Out& out) {
    std::vector<CellRef> block = Board::Around(from, 1);
    for (CellRef x : block) {
        if (!board_.Occupied(x)) continue;
        const ItemKind& k = Kind(board_.At(x).kind);
        if (k.itemType != ItemTypes::Breakable) continue;
        if (k.color == against || (firstHit && !IsPlainColor(k.color))) Open(x, out);
    }
}

void LevelModel::Open(CellRef c, Out& out) {
    if (!board_.Occupied(c)) return;
    const Bubble b = board_.At(c);
    const ItemKind& k = Kind(b.kind);
    if (k.appearBallAfterDestroyNum == 0) {
        Pop(c, false, false, PopCause::Match, out);
        return;
    }
    const ItemKind* next = items_->At(k.appearBallAfterDestroyNum);
    if (!next) return;
    ModelEvent& e = out.Add(ModelEvent::Kind::Opened);
    e.cell = c;
    e.itemKind = b.kind;
    if (next->color == ItemColor::random) {
        board_.At(c).kind = PlainKind(DrawLevelColour());
        if (out.events) out.events->back().other = board_.At(c).kind;
        return;
    }
    board_.At(c).kind = int16_t(k.appearBallAfterDestroyNum);
    if (out.events) out.events->back().other = board_.At(c).kind;
    // The layer that came off opens the shells of its colour around it,
    // this one's next layer among them.
    OpenAround(c, k.color, false, out);
}

void LevelModel::RowBlast(CellRef light, Out& out) {
    ModelEvent& e = out.Add(ModelEvent::Kind::RowBlast);
    e.cell = light;
    ++combo_;
    out.Add(ModelEvent::Kind::Combo).value = combo_;
    Pop(light, false, false, PopCause::Light, out);
    for (int col = 0; col < kColumns; ++col) Pop({light.row, col}, false, false, PopCause::Light, out);
}

// --- the landing -----------------------------------------------------------

void LevelModel::Land(CellRef cell, CellRef touched, Vector2 point, Out& out) {
    const LauncherBubble shot = flight_.bubble;
    const ItemKind& kind = Kind(shot.kind);
    board_.At(cell) = {shot.kind, 0};
    lastLanding_ = cell;
    ModelEvent& landed = out.Add(ModelEvent::Kind::ShotLanded);
    landed.cell = cell;
    landed.itemKind = shot.kind;
    landed.point = point;
    landed.flag = shot.colorBubble;

    std::array<CellRef, 6> around;
    const int n = Board::Neighbours(cell, around);
    const std::array<CellRef, 6> beside = around;
    CellRef wheel;
    if (goal_ == TargetType::Round) {
        for (int i = 0; i < n; ++i)
            if (board_.Occupied(beside[size_t(i)]) && Kind(board_.At(beside[size_t(i)]).kind).itemType == ItemTypes::Rotation)
                wheel = beside[size_t(i)];
        if (wheel.Valid()) CountGoal(wheel, out);
        // The field turns by a quarter of the angle between the way back to
        // the launcher and the way out from the pivot: clockwise for a
        // bubble left of the pivot, the other way right of it.
        const Vector2 pivot{0, rootY_};
        float angle = Vector2::Angle(kCatapult - point, point - pivot) * 0.25f;
        if (pivot.x < point.x) angle = -angle;
        // On a grid of 1/1024 of a degree: the wheel is the one thing of a
        // level that is not a cell, and an aim a hair apart (a pointer's
        // pixels turned back into the world) must leave it where it is.
        angle = std::round(angle * 1024.f) / 1024.f;
        if (angle != 0) {
            wheelFrom_ = wheelAngle_;
            wheelGoal_ = wheelAngle_ - angle;
            wheelTurn_ = 0;
            out.Add(ModelEvent::Kind::WheelTurned).amount = wheelGoal_;
        }
    }

    const bool matched = MatchFrom(cell, shot.colorBubble, out);

    // Lights beside the landing blast their rows and take the shot with
    // them; clouds take a colour of the level.
    for (int i = 0; i < n; ++i) {
        const CellRef x = beside[size_t(i)];
        if (!board_.Occupied(x)) continue;
        const int16_t k = board_.At(x).kind;
        if (IsTagged(k, "light")) {
            RowBlast(x, out);
            Pop(cell, false, false, PopCause::Light, out);
        } else if (IsTagged(k, "cloud")) {
            const int16_t to = PlainKind(DrawLevelColour());
            board_.At(x).kind = to;
            ModelEvent& e = out.Add(ModelEvent::Kind::Recoloured);
            e.cell = x;
            e.itemKind = k;
            e.other = to;
        }
    }

    // Power-ups: a power-up shot goes off where it rests; a plain shot sets
    // off the power-up bubbles beside it.
    if (board_.Occupied(cell) && kind.itemType == ItemTypes::Extra) {
        Pop(cell, false, false, PopCause::Spent, out, touched);
    } else if (kind.itemType == ItemTypes::Simple) {
        for (int i = 0; i < n; ++i) {
            const CellRef x = beside[size_t(i)];
            if (board_.Occupied(x) && Kind(board_.At(x).kind).itemType == ItemTypes::Extra)
                Pop(x, false, false, PopCause::Match, out);
        }
    }
    // What the lights, clouds and power-ups changed may make the shot's
    // group now.
    if (!matched && board_.Occupied(cell)) MatchFrom(cell, shot.colorBubble, out);

    if (kind.itemType == ItemTypes::Simple) OpenAround(cell, kind.color, true, out);
    if (shot.colorBubble) Pop(cell, false, false, PopCause::Spent, out);
    // A shot at rest beside the wheel wins a round field: the wheel pops.
    if (wheel.Valid()) Pop(wheel, true, false, PopCause::Wheel, out);
}

// --- after the landing ------------------------------------------------------

// Whatever no longer hangs from the top (or, on a round field, from the
// wheel) falls into the pots.
void LevelModel::CutOff(Out& out) {
    std::vector<uint8_t> held(kCells, 0);
    std::vector<int> stack;
    for (int i = 0; i < kCells; ++i) {
        const Bubble& b = board_.cells()[size_t(i)];
        if (b.kind == 0) continue;
        const CellRef c = CellRef::FromIndex(i);
        const bool anchor = goal_ == TargetType::Round ? Kind(b.kind).itemType == ItemTypes::Rotation : c.row == 0;
        if (anchor) {
            held[size_t(i)] = 1;
            stack.push_back(i);
        }
    }
    std::array<CellRef, 6> around;
    while (!stack.empty()) {
        const CellRef c = CellRef::FromIndex(stack.back());
        stack.pop_back();
        const int n = Board::Neighbours(c, around);
        for (int i = 0; i < n; ++i) {
            const int j = around[size_t(i)].Index();
            if (held[size_t(j)] || board_.cells()[size_t(j)].kind == 0) continue;
            held[size_t(j)] = 1;
            stack.push_back(j);
        }
    }
    for (int i = 0; i < kCells; ++i) {
        const Bubble b = board_.cells()[size_t(i)];
        if (b.kind == 0 || held[size_t(i)]) continue;
        TakeOff(CellRef::FromIndex(i), ModelEvent::Kind::Fell, kFallPoints, PopCause::Match, out);
    }
}

// A bubble leaves the board, popped or fallen, for `points`: a pet counts
// for a pet goal as it goes; any other charges the red lamp and counts if
// it hung in the top row of a top-row goal.
void LevelModel::TakeOff(CellRef c, ModelEvent::Kind how, int points, PopCause cause, Out& out) {
    const Bubble b = board_.At(c);
    const ItemKind& k = Kind(b.kind);
    board_.Clear(c);
    AddScore(points);
    const bool pet = goal_ == TargetType::RescuePets && k.itemType == ItemTypes::Cub;
    ModelEvent& e = out.Add(how);
    e.cell = c;
    e.itemKind = b.kind;
    e.points = points;
    e.cause = cause;
    e.flag = pet;
    if (pet) {
        CountGoal(c, out);
    } else {
        ChargeRed();
        if (b.topRowGoal) CountGoal(c, out);
    }
}

// A flat field moves so that its lowest bubble rests at 1.5: up when a
// shot added a bubble below that, down when the bottom was cleared, but
// never so far down that the top border comes below 6 (rows above the view
// come down only while there are rows above the view). Once the top border
// is in view the field only moves up, to lift a bubble that came below 1.
void LevelModel::Scroll(Out& out) {
    if (goal_ == TargetType::Round) return;
    float lowestAll = 0, lowestLow = 0;
    bool any = false, anyLow = false;
    for (int i = 0; i < kCells; ++i) {
        if (board_.cells()[size_t(i)].kind == 0) continue;
        const float y = CellWorld(CellRef::FromIndex(i)).y;
        lowestAll = any ? std::min(lowestAll, y) : y;
        any = true;
        if (y < 1) {
            lowestLow = anyLow ? std::min(lowestLow, y) : y;
            anyLow = true;
        }
    }
    if (!any) return;
    const float top = rootY_ + kTopBorderCentreY;
    float delta = 0;
    if (top > 5) {
        delta = 1.5f - lowestAll;
        if (delta < 0) delta = std::max(delta, std::min(0.f, 6.f - top));
    } else if (anyLow) {
        delta = 1.5f - lowestLow;
    }
    if (delta == 0) return;
    rootY_ += delta;
    out.Add(ModelEvent::Kind::Scrolled).amount = rootY_;
}

void LevelModel::WinBonus(Out& out) {
    scoreAtWin_ = score_;
    for (int i = 0; i < kCells; ++i) {
        const Bubble b = board_.cells()[size_t(i)];
        if (b.kind == 0) continue;
        board_.Clear(CellRef::FromIndex(i));
        AddScore(kFallPoints);
        ModelEvent& e = out.Add(ModelEvent::Kind::WinBonus);
        e.cell = CellRef::FromIndex(i);
        e.itemKind = b.kind;
        e.points = kFallPoints;
    }
    for (; shots_ > 0; --shots_) {
        AddScore(kShotLeftPoints);
        ModelEvent& e = out.Add(ModelEvent::Kind::WinBonus);
        e.points = kShotLeftPoints;
        e.itemKind = launcher_.empty() ? int16_t(0) : launcher_.front().kind;
        if (!launcher_.empty()) launcher_.erase(launcher_.begin());
    }
    launcher_.clear();
    out.Add(ModelEvent::Kind::Launcher);
}

void LevelModel::CloseShot(Out& out) {
    CutOff(out);
    Scroll(out);
    flight_.bubble = {};
    // A goal met wins at once, with at least one star whatever the score.
    if (GoalReached()) {
        stars_ = std::max(stars_, 1);
        SetState(PlayState::Won, out);
        WinBonus(out);
        return;
    }
    RecolourCatapult(&out);
    FillLauncher(&out);
    if (shots_ <= 0) {
        SetState(PlayState::OutOfShots, out);
        return;
    }
    waitLeft_ = kReloadSeconds;
    SetState(PlayState::Reloading, out);
}

}  // namespace gp
