// The aiming line shows the path the level's model says the shot will fly
// (every bounce, cut at the line's length), with a ring on the cell the
// shot will rest in; faint while a release would be lost, gone while the
// level is not being played.
#include "play/DrawLine.h"

#include <gtest/gtest.h>

#include <cmath>

#include "core/BoostVariables.h"
#include "core/GameStateStore.h"
#include "platform/Context.h"
#include "model/LevelModel.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/SpriteRenderer.h"
#include "play/LevelSession.h"
#include "rules/GameEvent.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

// A lone red up on the left and the goal in the top right corner.
const std::string kLone =
    "MODE 0\nSIZE 11/20\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 100/200/300\n"
    "0 0 0 0 0 0 0 0 0 0 3\n0 0 0 0 0 0 0 0 0 0 0\n0 0 3 0 0 0 0 0 0 0 0\n";

// A level opened and in play, with a pointer to aim.
class Aim {
public:
    explicit Aim(const std::string& level, bool longAim = false) {
        BoostVariables::Of(game).Set(BoostType::AimBoost, longAim);
        h = std::make_unique<test::GameHarness>(game, level);
        for (int i = 0; i < 900 && !Ready(); ++i) Tick();
        line = h->scene->FindObjectOfType<DrawLine>();
    }
    bool Ready() {
        return GameStateStore::Of(game).Get() == GameState::Playing && h->model().state() == PlayState::Aiming &&
               !h->scene->Find("Canvas/PrePlayBanner");
    }
    void Tick() {
        Input::BeginFrame();
        h->scene->Tick(1.f / 60);
    }
    Vector2 Screen(Vector2 world) { return Camera::MainOf(h->scene.get())->WorldToScreenPoint(Vector3(world)); }
    void Hold(Vector2 world) {
        Input::InjectMouseMove(Screen(world));
        Input::InjectMouseButton(0, true, Screen(world));
        Tick();
        Tick();
    }
    void Release() {
        Input::InjectMouseButton(0, false, Input::mousePosition());
        Tick();
    }
    std::vector<Vector2> Dots() const {
        std::vector<Vector2> out;
        for (const auto& d : line->dots)
            if (d && d->activeSelf()) out.push_back(d->position().xy());
        return out;
    }
    // How far `p` lies from the polyline `path`.
    static float Off(Vector2 p, const std::vector<Vector2>& path) {
        float best = 1e9f;
        for (size_t i = 1; i < path.size(); ++i) {
            const Vector2 a = path[i - 1], ab = path[i] - a;
            const float t = Clamp01(Vector2::Dot(p - a, ab) / std::max(1e-9f, ab.SqrLength()));
            best = std::min(best, Vector2::Distance(p, a + ab * t));
        }
        return best;
    }
    Context game;
    std::unique_ptr<test::GameHarness> h;
    DrawLine* line = nullptr;
};

TEST(DrawLine, TheDotsFollowTheModelsPathThroughEveryBounceUpToTheLinesLength) {
    for (bool longAim : {false, true}) {
        Aim a(kLone, longAim);
        ASSERT_TRUE(a.Ready());
        // Steep into the right wall: the path banks at least once.
        const Vector2 aim{3.9f, -1.5f};
        a.Hold(aim);
        const AimPreview p = a.h->model().Preview(aim);
        ASSERT_GE(p.path.Bounces(), 1);
        const std::vector<Vector2> dots = a.Dots();
        ASSERT_GT(dots.size(), 10u);
        for (Vector2 d : dots) EXPECT_LT(Aim::Off(d, p.path.points), 1e-3f) << longAim;
        // Along the path, up to the line's length and no further.
        float reach = 0;
        for (Vector2 d : dots) reach = std::max(reach, Vector2::Distance(d, geometry::kCatapult));
        const float length = longAim ? LevelModel::kLongLineLength : LevelModel::kLineLength;
        EXPECT_NEAR(float(dots.size()) * DrawLine::kSpacing, std::min(length, p.path.length), 0.6f) << longAim;
        EXPECT_TRUE(a.line->boostEnabled == longAim);
        a.Release();
    }
}

TEST(DrawLine, TheRingMarksTheCellTheShotWillRestIn) {
    Aim a(kLone);
    const Vector2 aim = a.h->model().CellWorld({2, 2}) + Vector2{0.3f, -0.5f};
    a.Hold(aim);
    const AimPreview p = a.h->model().Preview(aim);
    ASSERT_TRUE(p.rest.Valid());
    GameObject* ghost = a.line->ghost.get();
    ASSERT_TRUE(ghost && ghost->activeInHierarchy());
    EXPECT_LT(Vector2::Distance(ghost->position().xy(), a.h->model().CellWorld(p.rest)), 1e-4f);
}

TEST(DrawLine, FaintWhileAReleaseWouldBeLostAndGoneWhenTheLevelIsNotPlayed) {
    Aim a(kLone);
    const Vector2 aim{-1.f, 3.f};
    a.Hold(aim);
    ASSERT_FALSE(a.Dots().empty());
    EXPECT_FALSE(a.line->dimmed);
    // Released: the shot flies, and a new press shows the line faint.
    a.Release();
    ASSERT_TRUE(a.h->model().InFlight());
    a.Hold(aim);
    EXPECT_TRUE(a.line->dimmed);
    EXPECT_FALSE(a.line->ghost->activeInHierarchy()) << "a faint line names no cell";
    for (auto& d : a.line->dots) {
        if (!d || !d->activeSelf()) continue;
        EXPECT_NEAR(d->GetComponent<SpriteRenderer>()->color().a, AimPath::kDimmedAlpha, 1e-4f);
    }
    // Paused: nothing is aimed.
    GameStateStore::Of(a.game).Set(GameState::Pause);
    a.Tick();
    EXPECT_TRUE(a.Dots().empty());
    EXPECT_FALSE(a.line->ghost->activeInHierarchy());
}

}  // namespace
}  // namespace gp
