/*
 * Plays one level as a state machine. Create fills the board and then the launcher; after that,
 * inputs go through Step, which acts at once or, for a tick, spends the gathered time in fixed
 * steps. A release moves the front launcher bubble into flight_, and Advance carries it along a
 * traced path until Arrive gets what it touched. Preview and Release snap the aim and trace the
 * path the same way, so they agree on a field at rest. Random draws share one seeded generator, so
 * the order of draws is part of the outcome, and Hash includes the generator's state.
 */
#include "model/LevelModel.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "core/ItemTable.h"
#include "core/LevelData.h"
#include "model/ModelStep.h"

namespace gp {

using namespace geometry;

namespace {

// BoardColours asks this before it counts a bubble's colour: a coloured kind of another type does
// not keep its colour in the launcher's draw.
bool Matchable(const ItemKind& k) { return k.itemType == ItemTypes::Simple || k.itemType == ItemTypes::Cub; }

}  // namespace

// An index the table does not know gives a shared default kind, so callers read its fields without
// a null check.
const ItemKind& LevelModel::Kind(int index) const {
    static const ItemKind kNone;
    const ItemKind* k = items_->At(index);
    return k ? *k : kNone;
}

// --- making a level --------------------------------------------------------

bool LevelModel::Create(const LevelRecord& level, const ItemTable& items, const ModelSetup& setup, LevelModel& out,
                        std::string& error) {
    // The level is built in a local and moved to `out` only at the end; on failure `out` keeps
    // what it held and only `error` is written.
    LevelModel m;
    // Only the address is kept, so the table must outlive the model.
    m.items_ = &items;
    m.number_ = level.number;
    m.goal_ = level.goal;
    m.star1_ = level.star1;
    m.star2_ = level.star2;
    m.star3_ = level.star3;
    m.lampsShown_ = level.powerups;
    m.levelColours_ = level.colors;
    m.shots_ = std::max(0, level.shots);
    m.goalTotal_ = level.requiredCount;
    m.extraSlot_ = setup.extraSlot;
    m.aimBoost_ = setup.aimBoost;
    m.waterStock_ = std::max(0, setup.waterStock);
    m.growStock_ = std::max(0, setup.growStock);
    m.tripleStock_ = std::max(0, setup.tripleStock);
    // Seeded before the first draw. Random bubbles are drawn in reading order of the file's cells
    // and the launcher's after them; changing that order changes the level a seed gives.
    m.random_.Seed(setup.seed);
    // Kind 0 means an empty cell, so a colour without a plain bubble would turn random bubbles
    // into holes. The level is refused instead.
    for (ItemColor c : m.levelColours_)
        if (m.PlainKind(c) == 0) {
            error = "the item table has no plain bubble of the level's colour " + ToString(c);
            return false;
        }
    if (m.levelColours_.empty()) m.levelColours_.push_back(ItemColor::BLUE);

    const bool round = level.goal == TargetType::Round;
    for (int r = 0; r < level.gridRows; ++r)
        for (int c = 0; c < kColumns; ++c) {
            const int32_t code = level.Code(r, c);
            if (code <= 0 || code >= items.Count()) continue;
            const ItemKind& kind = *items.At(code);
            // File row 4 of a round level goes to row 10, where column 5 lies at x = -3.35 + 0.67
            // * 5 = 0 and y = 5.8 - 0.58 * 10 = 0, on the root. The shift must stay even: an odd
            // one would swap the rows' stagger and change which bubbles touch.
            CellRef cell{round ? r + kRoundRowsDown : r, c};
            if (!cell.Valid()) continue;
            Bubble b;
            b.kind = int16_t(code);
            if (kind.color == ItemColor::random && kind.itemType == ItemTypes::Simple)
                b.kind = m.PlainKind(m.DrawLevelColour());
            // Judged by the kind in the file, not by the plain bubble that may have been drawn for
            // it just above.
            b.topRowGoal = level.goal == TargetType::Top && r == 0 && LevelData::IsTopRowGoal(kind) ? 1 : 0;
            m.board_.At(cell) = b;
        }
    m.rootY_ = kRootStartY + (round ? kRoundRaise : 0.f);
    if (!round) {
        Out quiet(nullptr);
        m.Scroll(quiet);
    }
    // Comes after the board is filled, because the launcher's colours are drawn from those on the
    // board.
    m.FillLauncher(nullptr);
    if (setup.colorBubble && !m.launcher_.empty()) m.launcher_[0].colorBubble = true;
    m.state_ = m.shots_ > 0 ? PlayState::Aiming : PlayState::OutOfShots;
    out = std::move(m);
    return true;
}

// Gives 0 when the table has no plain bubble of the colour, the same value that marks an empty
// cell.
int16_t LevelModel::PlainKind(ItemColor c) const {
    const ItemKind* k = items_->GetPlainKind(c);
    return k ? int16_t(items_->IndexOf(k)) : int16_t(0);
}

// The list must not be empty. A colour listed twice in the level is drawn twice as often, as the
// list is not thinned out.
ItemColor LevelModel::DrawLevelColour() {
    return levelColours_[size_t(random_.Range(0, int(levelColours_.size())))];
}

// Each colour is listed once, in the order its first bubble appears from the top left. The order
// matters: a random index picks from this list, so another order would give another colour for the
// same draw.
std::vector<ItemColor> LevelModel::BoardColours() const {
    std::vector<ItemColor> out;
    for (const Bubble& b : board_.cells()) {
        if (b.kind == 0) continue;
        const ItemKind& k = Kind(b.kind);
        if (!Matchable(k) || !IsPlainColor(k.color)) continue;
        if (std::find(out.begin(), out.end(), k.color) == out.end()) out.push_back(k.color);
    }
    return out;
}

int LevelModel::BubbleCount() const {
    int n = 0;
    for (const Bubble& b : board_.cells()) n += b.kind != 0;
    return n;
}

// Each colour on the board is equally likely, whether one bubble has it or fifty. When the board
// holds no matchable plain colour, the level's own colours are used.
ItemColor LevelModel::DrawLauncherColour() {
    const std::vector<ItemColor> colours = BoardColours();
    if (colours.empty()) return DrawLevelColour();
    return colours[size_t(random_.Range(0, int(colours.size())))];
}

// The launcher shows one bubble for each shot left, as many as it has
// slots: the catapult, the next bubble, and the booster's extra slot.
void LevelModel::FillLauncher(Out* out) {
    // shots_ includes the bubbles already in the launcher. With two slots and 5 shots left two
    // bubbles show; with 1 shot left only the catapult's does.
    const size_t want = size_t(std::min(extraSlot_ ? 3 : 2, shots_));
    bool changed = false;
    while (launcher_.size() < want) {
        launcher_.push_back({PlainKind(DrawLauncherColour()), false});
        changed = true;
    }
    // Trims from the back, so the bubble in the catapult stays. This happens when shots_ is cut
    // below what is loaded, as DevAction::OneShot does.
    if (launcher_.size() > want) {
        launcher_.resize(want);
        changed = true;
    }
    if (changed && out) out->Add(ModelEvent::Kind::Launcher);
}

// The bubble in the catapult takes a colour still on the board if its own
// has gone; power-up and colour bubbles keep what they are.
void LevelModel::RecolourCatapult(Out* out) {
    if (launcher_.empty()) return;
    LauncherBubble& b = launcher_[0];
    const ItemKind& k = Kind(b.kind);
    if (b.colorBubble || k.itemType != ItemTypes::Simple || !IsPlainColor(k.color)) return;
    const std::vector<ItemColor> colours = BoardColours();
    // No draw is made when the colour is still on the board or the board offers none, so the
    // generator moves on only for a real change.
    if (colours.empty() || std::find(colours.begin(), colours.end(), k.color) != colours.end()) return;
    const int16_t before = b.kind;
    b.kind = PlainKind(colours[size_t(random_.Range(0, int(colours.size())))]);
    if (out && b.kind != before) out->Add(ModelEvent::Kind::Launcher);
}

// --- stepping --------------------------------------------------------------

std::vector<ModelEvent> LevelModel::Step(const ModelInput& input) {
    std::vector<ModelEvent> events;
    Step(input, events);
    return events;
}

void LevelModel::Step(const ModelInput& input, std::vector<ModelEvent>& events) {
    Out out(&events);
    switch (input.kind) {
        case ModelInput::Kind::Tick: {
            // Written as a negation so that a NaN is turned away along with zero and negative
            // times.
            if (!(input.seconds > 0)) return;
            pending_ += double(input.seconds);
            // A hair of tolerance: sixty frames of 1/60 s (in float) are one
            // second of steps, not 59.
            while (pending_ + 1e-9 >= kStep) {
                pending_ -= kStep;
                Advance(out);
            }
            // The tolerance can let a step run a hair early and leave pending_ just below zero;
            // that tiny debt is dropped. A positive remainder is kept for the next tick.
            if (pending_ < 0) pending_ = 0;
            return;
        }
        case ModelInput::Kind::Release: Release(input.aim, out); return;
        case ModelInput::Kind::Swap: Swap(out); return;
        case ModelInput::Kind::Lamp: UseLamp(input.lamp, out); return;
        case ModelInput::Kind::Booster: UseBooster(input.booster, out); return;
        case ModelInput::Kind::AddShots: AddShots(input.shots, out); return;
        case ModelInput::Kind::Dev: Develop(input.dev, out); return;
        case ModelInput::Kind::Restock: {
            // The new amount travels in input.shots and replaces the stock rather than adding to
            // it. A lamp colour without a stock is ignored, with no refusal.
            int* stock = input.lamp == ItemColor::BLUE ? &waterStock_ : input.lamp == ItemColor::GREEN ? &growStock_
                       : input.lamp == ItemColor::YELLOW ? &tripleStock_ : nullptr;
            if (stock) *stock = std::max(0, input.shots);
            return;
        }
    }
}

// Runs steps directly, leaving pending_ alone, until the player can aim or the level has ended.
// The limit bounds the loop if neither comes; its extra 1 means that even a maxSeconds of 0 allows
// one step.
void LevelModel::Settle(std::vector<ModelEvent>* events, float maxSeconds) {
    Out out(events);
    const int64_t limit = int64_t(double(maxSeconds) / kStep) + 1;
    for (int64_t i = 0; i < limit && !Ended() && state_ != PlayState::Aiming; ++i) Advance(out);
}

void LevelModel::SetState(PlayState s, Out& out) {
    if (s == state_) return;
    state_ = s;
    ModelEvent& e = out.Add(ModelEvent::Kind::StateChanged);
    e.state = s;
}

// Within 0.05 degrees the wheel counts as at rest though Advance may still be closing the gap.
// Five units from the root that angle shifts a bubble by about 0.004 units, far below the contact
// distance.
bool LevelModel::WheelTurning() const { return goal_ == TargetType::Round && std::fabs(wheelGoal_ - wheelAngle_) > 0.05f; }

void LevelModel::Advance(Out& out) {
    ++steps_;
    // The wheel turns quickly and comes to rest softly, before the next
    // bubble is in the catapult: every shot is aimed at a field at rest.
    if (wheelAngle_ != wheelGoal_) {
        // wheelTurn_ runs evenly from 0 to 1 and the easing squares what is left: at 0.5 the wheel
        // has covered 1 - 0.5 * 0.5 = 0.75 of its turn. At 1 the goal is assigned as it is,
        // because a rounded result might never equal it and the test above would stay true.
        wheelTurn_ = std::min(1.f, wheelTurn_ + float(kStep) / kWheelSeconds);
        const float eased = 1 - (1 - wheelTurn_) * (1 - wheelTurn_);
        wheelAngle_ = wheelTurn_ >= 1 ? wheelGoal_ : wheelFrom_ + (wheelGoal_ - wheelFrom_) * eased;
    }
    // The wheel has moved already, so a shot traced step by step meets the field as it stands in
    // this step.
    switch (state_) {
        case PlayState::Flying: AdvanceFlight(out); break;
        case PlayState::Reloading:
            waitLeft_ -= float(kStep);
            // Repeated float subtraction can leave a sliver above zero where the wait should be
            // over; the tolerance keeps it from costing one more step.
            if (waitLeft_ <= 1e-6f) SetState(PlayState::Aiming, out);
            break;
        default: break;
    }
}

// --- the field and paths ---------------------------------------------------

Vector2 LevelModel::CellWorld(CellRef c) const {
    const Vector2 local = CellLocal(c.row, c.col);
    // The turn is about the root, so it is applied to the local position before rootY_ is added.
    // Positive angles turn counterclockwise: at 90 degrees, local (1, 0) goes to (0, 1).
    if (wheelAngle_ == 0) return {local.x, local.y + rootY_};
    const float a = wheelAngle_ * kDeg2Rad;
    const float cs = std::cos(a), sn = std::sin(a);
    return {local.x * cs - local.y * sn, local.x * sn + local.y * cs + rootY_};
}

// The same placement as CellWorld for every occupied cell, with sine and cosine worked out once;
// the two must change together. Each circle carries its cell index, which comes back as the path's
// `touched` and is read with CellRef::FromIndex.
void LevelModel::Circles(std::vector<PathCircle>& out) const {
    out.clear();
    const auto& cells = board_.cells();
    const bool turned = wheelAngle_ != 0;
    const float a = wheelAngle_ * kDeg2Rad;
    const float cs = turned ? std::cos(a) : 1.f, sn = turned ? std::sin(a) : 0.f;
    for (int i = 0; i < kCells; ++i) {
        if (cells[size_t(i)].kind == 0) continue;
        const CellRef c = CellRef::FromIndex(i);
        const Vector2 local = CellLocal(c.row, c.col);
        out.push_back({{local.x * cs - local.y * sn, local.x * sn + local.y * cs + rootY_}, i});
    }
}

PathSetup LevelModel::PathFrom(Vector2 from, Vector2 direction, float maxLength) const {
    PathSetup s;
    s.from = from;
    s.direction = direction;
    s.leftX = kWallLeftX;
    s.rightX = kWallRightX;
    // A round field has no ceiling to stick to, only a height at which the shot is lost. A flat
    // field's ceiling is the line of row 0's centres and moves with the root: with rootY_ at -0.3
    // it lies at 5.5.
    if (goal_ == TargetType::Round) {
        s.hasMiss = true;
        s.missY = kRoundMissY;
    } else {
        s.hasTop = true;
        s.topY = rootY_ + kCellY0;
    }
    s.contact = kContactDistance;
    s.maxLength = maxLength;
    return s;
}

bool LevelModel::IsTagged(int16_t kind, const char* tag) const { return Kind(kind).tag == tag; }

// The free cell nearest `point` among those within `within` of it.
CellRef LevelModel::NearestFree(Vector2 point, float within) const {
    CellRef best;
    // Distances are compared squared. A cell exactly `within` away is not taken, of two equally
    // near the first in reading order wins, and with none in reach the invalid default cell is
    // returned.
    float bestD = within * within;
    for (int i = 0; i < kCells; ++i) {
        const CellRef c = CellRef::FromIndex(i);
        if (!board_.Empty(c)) continue;
        const float d = (CellWorld(c) - point).SqrLength();
        if (d < bestD) {
            bestD = d;
            best = c;
        }
    }
    return best;
}

// Where a shot that touched comes to rest: in the free cell beside what it
// touched that lies nearest the point where it touched (of two as near,
// the lower, then the one further left).
CellRef LevelModel::RestCell(PathEnd end, int touched, Vector2 point) const {
    // Room for the larger case: a bubble has at most 6 neighbours, while the top row offers 11
    // columns.
    std::array<CellRef, 11> candidates;
    int n = 0;
    if (end == PathEnd::Bubble) {
        std::array<CellRef, 6> around;
        const int k = Board::Neighbours(CellRef::FromIndex(touched), around);
        for (int i = 0; i < k; ++i)
            if (board_.Empty(around[size_t(i)])) candidates[size_t(n++)] = around[size_t(i)];
    } else if (end == PathEnd::Top) {
        for (int c = 0; c < kColumns; ++c)
            if (board_.Empty({0, c})) candidates[size_t(n++)] = {0, c};
    } else {
        // Any other end of a path has nothing to rest against and gives an invalid cell, which
        // callers must check for.
        return {};
    }
    CellRef best;
    float bestD = 0;
    for (int i = 0; i < n; ++i) {
        const CellRef c = candidates[size_t(i)];
        const float d = (CellWorld(c) - point).SqrLength();
        if (!best.Valid() || d < bestD || (d == bestD && (c.row > best.row || (c.row == best.row && c.col < best.col)))) {
            best = c;
            bestD = d;
        }
    }
    // When the cells beside the contact are all taken, any free cell closer than 1.2 units will
    // do, which is less than two columns (1.34) away. The result may still be invalid.
    if (!best.Valid()) best = NearestFree(point, 1.2f);
    // A round field's bubbles rest in view, under the line where a shot
    // that missed the wheel bursts.
    if (best.Valid() && goal_ == TargetType::Round && CellWorld(best).y > kRoundMissY + kBubbleRadius) return {};
    return best;
}

// Aims are taken on a grid of 1/256 of a unit: an aim given in the world
// and the same aim come back from a pointer's pixels (a hair apart in
// floating point) fly the same path.
Vector2 LevelModel::AimOnGrid(Vector2 aim) {
    // For example 1.001 * 256 = 256.256 rounds to 256 and comes back as 1.0, the same aim as 1.0
    // itself.
    return {std::round(aim.x * kAimGrid) / kAimGrid, std::round(aim.y * kAimGrid) / kAimGrid};
}

// The limits are tested on the snapped aim, the one that would be flown: a height of -2.499 snaps
// to -2.5 and is refused.
bool LevelModel::CanRelease(Vector2 given) const {
    const Vector2 aim = AimOnGrid(given);
    return state_ == PlayState::Aiming && !launcher_.empty() && aim.y > kLowestAim && aim.y < kHighestAim &&
           aim.y - kCatapult.y > 0.05f;
}

AimPreview LevelModel::Preview(Vector2 given) const {
    AimPreview p;
    const Vector2 aim = AimOnGrid(given);
    const Vector2 d = aim - kCatapult;
    // Unlike CanRelease, this asks neither for the state nor for a loaded bubble, so a path can be
    // shown while a shot flies or the launcher reloads.
    if (!(aim.y > kLowestAim && aim.y < kHighestAim) || d.y <= 0.05f) return p;
    std::vector<PathCircle> circles;
    Circles(circles);
    p.path = TracePath(PathFrom(kCatapult, d, kMaxPathLength), circles);
    p.end = p.path.end;
    p.valid = true;
    // While the wheel turns, the path holds only for the field at this moment; a shot released now
    // is traced anew at each step and may end elsewhere.
    p.exact = !WheelTurning();
    if (p.end == PathEnd::Bubble) {
        p.touched = CellRef::FromIndex(p.path.touched);
        p.swallowed = IsTagged(board_.At(p.touched).kind, "black_hole");
    }
    // A swallowed shot rests nowhere, so `rest` keeps its default. RestCell can give an invalid
    // cell as well.
    if (!p.swallowed) p.rest = RestCell(p.end, p.path.touched, p.path.End());
    return p;
}

// --- the player's inputs ---------------------------------------------------

void LevelModel::Release(Vector2 given, Out& out) {
    // CanRelease covers this test too; it stands apart so that the two refusals give different
    // reasons.
    if (state_ != PlayState::Aiming || launcher_.empty()) return out.Refuse("no bubble is ready to shoot");
    if (!CanRelease(given)) return out.Refuse("the aim lies outside the field");
    const Vector2 aim = AimOnGrid(given);
    flight_ = {};
    flight_.bubble = launcher_.front();
    // The next bubble moves to the front here, but it cannot be shot yet, since the state leaves
    // Aiming below. The launcher is not refilled in this method.
    launcher_.erase(launcher_.begin());
    --shots_;
    ++fired_;
    const Vector2 d = (aim - kCatapult).Normalized();
    flight_.position = kCatapult;
    flight_.direction = d;
    flight_.exact = !WheelTurning();
    // On a field at rest the whole path is traced once and AdvanceFlight merely moves along it.
    // That holds only while the bubbles and the root stay put during the flight, so an input that
    // changes the board must be refused while Flying.
    if (flight_.exact) {
        std::vector<PathCircle> circles;
        Circles(circles);
        flight_.path = TracePath(PathFrom(kCatapult, d, kMaxPathLength), circles);
    } else {
        flight_.path.points = {kCatapult};
    }
    ModelEvent& e = out.Add(ModelEvent::Kind::ShotFired);
    e.itemKind = flight_.bubble.kind;
    e.flag = flight_.bubble.colorBubble;
    e.point = d;
    out.Add(ModelEvent::Kind::Launcher);
    SetState(PlayState::Flying, out);
}

void LevelModel::AdvanceFlight(Out& out) {
    const float step = kShotSpeed * float(kStep);
    Flight& f = flight_;
    if (f.exact) {
        f.travelled += step;
        // The last step usually overshoots, so the shot is set back to the path's end: Arrive gets
        // the point of contact, not one beyond it.
        if (f.travelled >= f.path.length) {
            f.travelled = f.path.length;
            f.position = f.path.End();
            Arrive(f.path.end, f.path.touched, f.position, out);
            return;
        }
        f.position = f.path.At(f.travelled, &f.direction);
        return;
    }
    // A turning wheel moves under the shot: each step traces on from where
    // the shot is, against the field as it stands now.
    std::vector<PathCircle> circles;
    Circles(circles);
    const ShotPath part = TracePath(PathFrom(f.position, f.direction, step), circles);
    // Starts at 1 because point 0 of the new part is where the shot already was, and that point is
    // on the path.
    for (size_t i = 1; i < part.points.size(); ++i) f.path.points.push_back(part.points[i]);
    f.path.length += part.length;
    f.travelled = f.path.length;
    if (part.points.size() >= 2) {
        const Vector2 a = part.points[part.points.size() - 2], b = part.points.back();
        // The last segment gives the heading, so a bounce off a wall within this step carries over
        // to the next trace. A segment of no length keeps the old heading, as it has no direction
        // to normalise.
        if ((b - a).SqrLength() > 0) f.direction = (b - a).Normalized();
    }
    f.position = part.End();
    if (part.end != PathEnd::Open) {
        f.path.end = part.end;
        f.path.touched = part.touched;
        // A contact found in this step comes before the length limit. Without that limit a shot
        // that keeps meeting nothing would never end; it arrives as Open with -1, no cell touched.
        Arrive(part.end, part.touched, f.position, out);
    } else if (f.travelled >= kMaxPathLength) {
        Arrive(PathEnd::Open, -1, f.position, out);
    }
}

// The same three conditions as the refusals in Swap; change both together. A colour bubble may be
// swapped, as only the power-up is looked at, and its flag moves with it.
bool LevelModel::CanSwap() const {
    return state_ == PlayState::Aiming && launcher_.size() >= 2 && Kind(launcher_[0].kind).powerUp == Powerups::NONE;
}

void LevelModel::Swap(Out& out) {
    if (state_ != PlayState::Aiming) return out.Refuse("the bubbles can change places only while you aim");
    if (launcher_.size() < 2) return out.Refuse("there is no next bubble to swap with");
    if (Kind(launcher_[0].kind).powerUp != Powerups::NONE) return out.Refuse("a power-up bubble stays in the catapult");
    std::swap(launcher_[0], launcher_[1]);
    // The swap goes through Reloading, so nothing can be shot until Advance has counted this wait
    // down.
    waitLeft_ = kSwapSeconds;
    out.Add(ModelEvent::Kind::Swapped);
    out.Add(ModelEvent::Kind::Launcher);
    SetState(PlayState::Reloading, out);
}

Powerups LevelModel::LampPowerUp(ItemColor lamp) {
    switch (lamp) {
        case ItemColor::RED: return Powerups::FIRE;
        case ItemColor::BLUE: return Powerups::WATER;
        case ItemColor::GREEN: return Powerups::GROW;
        case ItemColor::YELLOW: return Powerups::TRIPLE;
        default: return Powerups::NONE;
    }
}

// Gives 0 for a colour without such a level. Callers test number_ != 0 first, or a level numbered
// 0 would match that 0.
int LevelModel::LampFullLevel(ItemColor lamp) {
    switch (lamp) {
        case ItemColor::RED: return 10;
        case ItemColor::YELLOW: return 20;
        case ItemColor::GREEN: return 80;
        case ItemColor::BLUE: return 60;
        default: return 0;
    }
}

int LevelModel::LampFreeLevel(ItemColor lamp) {
    switch (lamp) {
        case ItemColor::YELLOW: return 20;
        case ItemColor::GREEN: return 80;
        case ItemColor::BLUE: return 60;
        default: return 0;
    }
}

LampStatus LevelModel::Lamp(ItemColor lamp) const {
    LampStatus s;
    const Powerups p = LampPowerUp(lamp);
    if (p == Powerups::NONE) return s;
    // The flags start with the first power-up, so the power-ups must be numbered from 1 with NONE
    // sorted out beforehand.
    s.shown = lampsShown_[size_t(int(p) - 1)] != 0;
    switch (lamp) {
        case ItemColor::RED: s.charge = redCharge_; break;
        case ItemColor::BLUE: s.stock = waterStock_; break;
        case ItemColor::GREEN: s.stock = growStock_; break;
        case ItemColor::YELLOW: s.stock = tripleStock_; break;
        default: break;
    }
    // Stocked lamps are all or nothing: a stock of 3 reads as charge 1, a stock of 0 as 0. Only
    // the red lamp can stand in between.
    if (lamp != ItemColor::RED) s.charge = s.stock >= 1 ? 1.f : 0.f;
    // Must follow the stock rule, which would otherwise overwrite it. `full` asks for exactly 1,
    // so whatever raises redCharge_ has to stop at 1.
    if (number_ != 0 && number_ == LampFullLevel(lamp)) s.charge = 1;
    s.full = s.charge == 1;
    return s;
}

void LevelModel::UseLamp(ItemColor lamp, Out& out) {
    const Powerups p = LampPowerUp(lamp);
    const LampStatus s = Lamp(lamp);
    if (p == Powerups::NONE || !s.shown) return out.Refuse("this level has no such lamp");
    if (state_ != PlayState::Aiming || launcher_.empty()) return out.Refuse("wait for the bubble to reach the catapult");
    LauncherBubble& b = launcher_[0];
    if (Kind(b.kind).powerUp != Powerups::NONE || b.colorBubble)
        return out.Refuse("the bubble in the catapult is already a special bubble");
    // The refusals come before the first change, so a refused lamp leaves bubble, charge and stock
    // as they were.
    if (!s.full) return out.Refuse("the lamp is empty");
    const ItemKind* extra = items_->GetExtraKind(p);
    if (!extra) return out.Refuse("the item table has no bubble of that power-up");
    b.kind = int16_t(items_->IndexOf(extra));
    bool spent = false;
    int* stock = lamp == ItemColor::BLUE ? &waterStock_ : lamp == ItemColor::GREEN ? &growStock_
               : lamp == ItemColor::YELLOW ? &tripleStock_ : nullptr;
    // On level 10 the charge is emptied as well, yet Lamp reads it as full again because of the
    // level's number.
    if (lamp == ItemColor::RED) redCharge_ = 0;
    // On its free level, and where the level fills it, a lamp takes no stock.
    const bool free = number_ != 0 && (number_ == LampFreeLevel(lamp) || number_ == LampFullLevel(lamp));
    // On level 60 a blue stock of 3 stays 3 and the event's flag is false; on level 61 it drops to
    // 2 and the flag is true, which tells the listener that one was spent.
    if (stock && !free && *stock > 0) {
        --*stock;
        spent = true;
    }
    ModelEvent& e = out.Add(ModelEvent::Kind::LampUsed);
    e.lamp = lamp;
    e.powerUp = p;
    e.flag = spent;
    out.Add(ModelEvent::Kind::Launcher);
}

void LevelModel::UseBooster(BoostType type, Out& out) {
    if (Ended()) return out.Refuse("the level is over");
    switch (type) {
        case BoostType::ExtraSwitchBallsBoost:
            if (extraSlot_) return out.Refuse("the extra slot is in play already");
            extraSlot_ = true;
            // The third bubble appears at once if at least 3 shots are left; with fewer, the new
            // slot stays empty.
            FillLauncher(&out);
            break;
        case BoostType::AimBoost:
            if (aimBoost_) return out.Refuse("the long aim is in play already");
            aimBoost_ = true;
            break;
        case BoostType::ColorBallBoost: {
            if (state_ != PlayState::Aiming || launcher_.empty())
                return out.Refuse("wait for the bubble to reach the catapult");
            LauncherBubble& b = launcher_[0];
            if (b.colorBubble || Kind(b.kind).powerUp != Powerups::NONE)
                return out.Refuse("the bubble in the catapult is already a special bubble");
            // Only the flag is set; the bubble keeps its kind underneath.
            b.colorBubble = true;
            out.Add(ModelEvent::Kind::Launcher);
            break;
        }
    }
    ModelEvent& e = out.Add(ModelEvent::Kind::BoosterUsed);
    e.value = int(type);
}

void LevelModel::AddShots(int n, Out& out) {
    if (n <= 0) return out.Refuse("no shots to add");
    if (state_ == PlayState::Won) return out.Refuse("the level is won");
    if (state_ == PlayState::Flying) return out.Refuse("a shot is in the air");
    shots_ += n;
    ModelEvent& e = out.Add(ModelEvent::Kind::ShotsAdded);
    e.value = n;
    FillLauncher(&out);
    // A bubble that was already waiting may have lost its colour from the board; those just added
    // were drawn from it.
    RecolourCatapult(&out);
    // From OutOfShots the level resumes through Reloading, and Advance then brings back Aiming. In
    // Aiming or Reloading the state carries on unchanged.
    if (state_ == PlayState::OutOfShots) {
        waitLeft_ = kReloadSeconds;
        SetState(PlayState::Reloading, out);
    }
}

// The development keys: W wins at once, L runs out of shots, C clears the
// board (its bubbles pop for their points), M leaves one shot.
void LevelModel::Develop(DevAction a, Out& out) {
    if (Ended() || state_ == PlayState::Flying) return out.Refuse("the level is over or a shot is in the air");
    switch (a) {
        case DevAction::Win:
            goalCount_ = goalTotal_;
            stars_ = std::max(stars_, 1);
            SetState(PlayState::Won, out);
            WinBonus(out);
            return;
        case DevAction::RunOut:
            shots_ = 0;
            launcher_.clear();
            out.Add(ModelEvent::Kind::Launcher);
            SetState(PlayState::OutOfShots, out);
            return;
        case DevAction::Clear:
            for (int i = 0; i < kCells; ++i) Pop(CellRef::FromIndex(i), true, true, PopCause::Match, out);
            // CloseShot ends the turn as after a shot, so the bubble left over from the last
            // flight is cleared first.
            flight_.bubble = {};
            CloseShot(out);
            return;
        case DevAction::OneShot:
            shots_ = 1;
            FillLauncher(&out);
            return;
    }
}

// --- the hash --------------------------------------------------------------

uint64_t LevelModel::Hash() const {
    // Folds in one byte at a time, so the order of the fields counts and must stay fixed for
    // hashes to be comparable. flight_, waitLeft_ and pending_ are left out: two models at
    // different points of the same flight can hash alike, so compare them between shots.
    uint64_t h = 1469598103934665603ull;
    auto mix = [&h](const void* data, size_t n) {
        const auto* p = static_cast<const unsigned char*>(data);
        for (size_t i = 0; i < n; ++i) h = (h ^ p[i]) * 1099511628211ull;
    };
    // Values are widened to 64 bits and mixed field by field, so padding bytes inside a struct
    // never reach the hash.
    auto mixInt = [&mix](int64_t v) { mix(&v, sizeof v); };
    auto mixFloat = [&mix](float v) {
        uint32_t bits;
        std::memcpy(&bits, &v, sizeof bits);
        mix(&bits, sizeof bits);
    };
    for (const Bubble& b : board_.cells()) {
        mixInt(b.kind);
        mixInt(b.topRowGoal);
    }
    mixFloat(rootY_);
    // Where the wheel comes to rest: a turn under way is over before the
    // next shot, whenever the state is looked at.
    mixFloat(wheelGoal_);
    // The length goes in first, so launchers of different sizes cannot run into the values that
    // follow and look the same.
    mixInt(int64_t(launcher_.size()));
    for (const LauncherBubble& b : launcher_) {
        mixInt(b.kind);
        mixInt(b.colorBubble);
    }
    for (int64_t v : {int64_t(shots_), int64_t(fired_), score_, scoreAtWin_, int64_t(stars_), int64_t(goalCount_),
                      int64_t(goalTotal_), int64_t(combo_), int64_t(state_), int64_t(waterStock_),
                      int64_t(growStock_), int64_t(tripleStock_), int64_t(extraSlot_), int64_t(aimBoost_)})
        mixInt(v);
    mixFloat(redCharge_);
    // Two equal boards with different draws ahead will play out differently, so the generator's
    // state counts as part of the position.
    mix(random_.State(), 4 * sizeof(uint64_t));
    return h;
}

}  // namespace gp
