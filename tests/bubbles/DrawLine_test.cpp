// The aiming line: the path it finds (and leaves for the shot in the play
// controller) and its marching dots, aimed with an injected pointer.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "play/DrawLine.h"
#include "play/DrawRealLine.h"
#include "play/LinePoint.h"
#include "platform/Animator.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/LineRenderer.h"
#include "platform/SpriteRenderer.h"
#include "core/BoostVariables.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

const std::string kHeader = "SIZE 11/20\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 100/200/300\n";

std::string TopLevel(const std::string& rows) { return "MODE 0\n" + kHeader + rows; }

// Two rows with a gap straight above the launcher, wide enough to aim through.
const std::string kGap = TopLevel(
    "1 1 1 1 0 0 0 1 1 1 1\n"
    "2 2 2 0 0 0 2 2 2 2 0\n");
// Bubbles only in the top right corner: the left and middle of the field are open.
const std::string kCorner = TopLevel(
    "0 0 0 0 0 0 0 0 0 1 1\n"
    "0 0 0 0 0 0 0 0 0 2 0\n");
// A single bubble up on the left, the rest of the field open but for the
// top right corner, which holds the goal.
const std::string kLone = TopLevel(
    "0 0 0 0 0 0 0 0 0 0 3\n"
    "0 0 0 0 0 0 0 0 0 0 0\n"
    "0 0 3 0 0 0 0 0 0 0 0\n");

// A level opened, scrolled into place and in play, with a pointer to aim.
class Aim {
public:
    explicit Aim(const std::string& level) : h(level) {
        for (int i = 0; i < 600 && (i < 10 || h.builder().levelMoving); ++i) Tick();
        GameEvent::SetGameStatus(GameState::Playing);
        // Until the next bubble is in the catapult and the goal banner has
        // gone a release would be lost, and the line only shows, dimmed.
        for (int i = 0; i < 600 && !ReadyToShoot(); ++i) Tick();
        line = h.scene->Find("AimingLine")->GetComponent<DrawLine>();
        BoostVariables::AimBoost = false;
    }
    ~Aim() { BoostVariables::ResetBoosts(); }

    void Tick() {
        Input::BeginFrame();
        h.scene->Tick(1.f / 60);
    }
    bool ReadyToShoot() {
        Ball* b = mainscript::Instance()->lauchingBall.get();
        return b && b->newBall && !h.scene->Find("Canvas/PrePlayBanner") &&
               GameEvent::GameStatus() == GameState::Playing;
    }
    static Vector2 Screen(Vector2 world) { return Camera::main()->WorldToScreenPoint(Vector3(world)); }
    void Press(Vector2 world) {
        Input::InjectMouseButton(0, true, Screen(world));
        Tick();
    }
    void Move(Vector2 world) {
        Input::InjectMouseMove(Screen(world));
        Tick();
    }
    void Release() {
        Input::InjectMouseButton(0, false, Input::mousePosition());
        Tick();
    }
    // A point 5 units from the launcher in direction `d`.
    Vector2 Towards(Vector2 d) const { return w0() + d.Normalized() * 5; }

    static Vector2 w0() { return AimPath::waypoints[0]; }
    static Vector2 w1() { return AimPath::waypoints[1]; }
    static Vector2 w2() { return AimPath::waypoints[2]; }
    mainscript& ms() { return *mainscript::Instance(); }
    Ball* target() { return ms().BallOnLine[0].get(); }
    Vector2 Centre(Ball* b) { return b->gameObject()->position().xy(); }

    template <size_t N>
    static int Shown(const std::array<Ref<GameObject>, N>& dots) {
        int n = 0;
        for (auto& d : dots) n += d && d->activeSelf();
        return n;
    }

    test::GameHarness h;
    DrawLine* line = nullptr;
};

TEST(DrawLine, StraightAtABubbleTargetsItWithNoBounce) {
    Aim a(kGap);
    Ball* aimed = a.h.BallAt(1, 6);
    ASSERT_NE(aimed, nullptr);
    a.Press(a.Centre(aimed));
    a.Tick();
    EXPECT_EQ(a.target(), aimed);
    EXPECT_FALSE(a.ms().touchTheBorder[0]);
    EXPECT_EQ(a.ms().reverseMesh[0].get(), nullptr);
    EXPECT_EQ(a.w1(), a.w2()) << "the path ends where it meets the bubble";
    EXPECT_LT(Vector2::Distance(a.w1(), a.Centre(aimed)), 0.47f) << "on the bubble's outline";
    EXPECT_GT(Aim::Shown(a.line->pointers[0]), 5);
    EXPECT_EQ(Aim::Shown(a.line->pointers2[0]), 0);
}

TEST(DrawLine, ASideBounceTargetsTheBubbleOnTheMirroredPath) {
    Aim a(kLone);
    Ball* aimed = a.h.BallAt(2, 2);
    ASSERT_NE(aimed, nullptr);
    // The right wall mirrors the path, so aiming at the bubble's mirror
    // image behind the wall reaches the bubble after one bounce.
    Vector2 b = a.Centre(aimed);
    Vector2 image{2 * board::WallInnerRight - b.x, b.y};
    a.Press(a.Towards(image - Aim::w0()));
    a.Tick();
    EXPECT_NEAR(a.ms().collidingPoints[0].x, board::WallInnerRight, 1e-3);
    EXPECT_EQ(a.w1(), a.ms().collidingPoints[0]);
    EXPECT_EQ(a.target(), aimed) << "neither the wall nor the bubble's own outline takes the target away";
    EXPECT_TRUE(a.ms().touchTheBorder[0]);
    EXPECT_LT(Vector2::Distance(a.w2(), b), 0.47f);
    EXPECT_GT(Aim::Shown(a.line->pointers2[0]), 5) << "the second segment is drawn";
}

TEST(DrawLine, AWallBounceThatFindsNoBubbleLeavesNoTarget) {
    Aim a(kCorner);
    Ball* first = a.h.BallAt(0, 9);
    a.Press(a.Centre(first));
    a.Tick();
    ASSERT_EQ(a.target(), first);
    // Off the right wall, up into the open left of the field.
    a.Move(a.Towards({0.6f, 0.8f}));
    EXPECT_NEAR(a.w1().x, board::WallInnerRight, 1e-3);
    EXPECT_EQ(a.target(), nullptr);
    EXPECT_FALSE(a.ms().touchTheBorder[0]);
    EXPECT_EQ(a.ms().reverseMesh[0].get(), nullptr) << "a side wall gives no landing cell";
}

TEST(DrawLine, TheSecondDirectionMirrorsOnTheRightAndTurnsTenDegreesMoreOnTheLeft) {
    struct Case {
        Vector2 incoming;     // from the launcher, 36.87 degrees from vertical
        float wallX;
        float expectedAngle;  // of the second direction from vertical
        float expectedSide;   // sign of its x
    } cases[] = {
        {{0.6f, 0.8f}, board::WallInnerRight, 36.87f, -1},
        {{-0.6f, 0.8f}, board::WallInnerLeft, 46.87f, +1},
    };
    for (const Case& c : cases) {
        Aim a(kCorner);
        a.Press(a.Towards(c.incoming));
        ASSERT_NEAR(a.w1().x, c.wallX, 1e-3) << c.wallX;
        // A bubble roughly where the second direction should lead: the line
        // ends on it, so the bend-to-end direction is the second direction.
        float rad = c.expectedAngle * kDeg2Rad;
        Vector2 guess = a.w1() + Vector2{c.expectedSide * std::sin(rad), std::cos(rad)} * 4;
        Ball* placed = a.h.builder().createBall(Vector3(guess), ItemColor::RED, false, 4, nullptr);
        a.Tick();
        ASSERT_EQ(a.target(), placed) << c.wallX;
        Vector2 second = a.w2() - a.w1();
        EXPECT_NEAR(Vector2::Angle(second, {0, 1}), c.expectedAngle, 0.01f) << c.wallX;
        EXPECT_EQ(std::copysign(1.f, second.x), c.expectedSide) << c.wallX;
    }
}

TEST(DrawLine, TheTopBorderGivesALandingCellOnlyOnTopLevels) {
    {
        Aim top(kGap);
        top.Press(top.Towards({0, 1}));
        top.Tick();
        GameObject* border = top.h.scene->Find("TopBorder");
        EXPECT_NEAR(top.w1().y, border->GetComponent<BoxCollider2D>()->bounds().min().y, 1e-3);
        EXPECT_EQ(top.ms().collidingPoints[0], top.w1());
        EXPECT_EQ(top.target(), nullptr);
        EXPECT_FALSE(top.ms().touchTheBorder[0]);
        Square* cell = top.ms().reverseMesh[0].get();
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->Busy(), nullptr);
        EXPECT_EQ(cell->row, 0) << "the free cell nearest the border on the path";
        EXPECT_EQ(cell->col, 5);
    }
    {
        const std::string round =
            "MODE 1\n" + kHeader +
            "0 0 0 0 1 1 0 0 0 0 0\n"
            "0 0 0 0 2 33 2 0 0 0 0\n"
            "0 0 0 0 1 1 0 0 0 0 0\n";
        Aim r(round);
        r.Press(r.Towards({-3.2f, 10.4f}));
        r.Tick();
        // On a round level the top border is the wheel's anchor, just above
        // its centre, and no wall: the line runs on past the top of the view.
        GameObject* border = r.h.scene->Find("TopBorder");
        EXPECT_FALSE(border->GetComponent<BoxCollider2D>()->enabled());
        EXPECT_GT(r.w1().y, 7.2f);
        EXPECT_EQ(r.ms().reverseMesh[0].get(), nullptr);
        EXPECT_EQ(r.target(), nullptr);
    }
}

TEST(DrawLine, AimingTooLowHidesTheLineAndKeepsThePrediction) {
    Aim a(kGap);
    Ball* aimed = a.h.BallAt(1, 6);
    a.Press(a.Centre(aimed));
    a.Tick();
    ASSERT_EQ(a.target(), aimed);
    Vector2 bend = a.w1();
    a.Move({1, a.ms().lowerLineAngle - 0.5f});
    EXPECT_EQ(Aim::Shown(a.line->pointers[0]), 0);
    EXPECT_TRUE(a.line->pointsHidden);
    EXPECT_EQ(a.target(), aimed);
    EXPECT_EQ(a.w1(), bend);
    // Coming back up shows the line again.
    a.Move(a.Centre(aimed));
    EXPECT_GT(Aim::Shown(a.line->pointers[0]), 5);
}

TEST(DrawLine, TheAimBoosterLengthensTheSecondSegment) {
    struct Case {
        bool boost;
        int dots;
    } cases[] = {{false, 20}, {true, 25}};
    for (const Case& c : cases) {
        Aim a(kLone);
        BoostVariables::AimBoost = c.boost;
        a.Press(a.Towards({0.5f, 0.866f}));
        a.Tick();
        ASSERT_GT(Vector2::Distance(a.w1(), a.w2()), 12.5f) << "room for every dot";
        EXPECT_EQ(a.line->GetAimPoints(), c.dots);
        EXPECT_EQ(Aim::Shown(a.line->pointers2[0]), c.dots) << c.boost;
        GameObject* dot = a.line->pointers2[0][3].get();
        EXPECT_EQ(dot->GetComponent<LinePoint>()->light->activeSelf(), c.boost) << "glow with the booster";
    }
}

TEST(DrawLine, DotsMarchWhileHeldAndHideOnRelease) {
    Aim a(kCorner);
    a.Press(a.Towards({0.6f, 0.8f}));
    LinePoint* dot = a.line->pointers[0][2]->GetComponent<LinePoint>();
    const Vector2 start = dot->startPoint, next = dot->nextPoint;
    EXPECT_NEAR(Vector2::Distance(start, next), 1 / 1.5f, 1e-4) << "dots two thirds of a unit apart";
    a.Tick();
    a.Tick();
    Vector2 now = dot->gameObject()->position().xy();
    EXPECT_NEAR(Vector2::Distance(start, now), 2 * 7.f / 60, 1e-3) << "7 units a second towards the next dot";
    EXPECT_NEAR(Vector2::Distance(start, now) + Vector2::Distance(now, next), Vector2::Distance(start, next), 1e-4);
    for (int i = 0; i < 6; ++i) a.Tick();
    EXPECT_LT(Vector2::Distance(start, dot->gameObject()->position().xy()), 1 / 1.5f) << "back from the start again";
    a.Release();
    EXPECT_EQ(Aim::Shown(a.line->pointers[0]) + Aim::Shown(a.line->pointers2[0]), 0);
    EXPECT_FALSE(a.line->draw);
}

// While a release would be lost the line still follows the aim, faint, and
// leaves the prediction of the shot in flight alone; once the level stops
// (its banners, a pause, its end) a held pointer shows nothing.
TEST(DrawLine, TheLineIsDimmedWhileAReleaseWouldBeLostAndHiddenWhenPlayStops) {
    Aim a(kGap);
    auto firstDotAlpha = [&] {
        GameObject* dot = a.line->pointers[0][1].get();
        return dot->GetComponent<SpriteRenderer>()->color().a;
    };
    a.Press(a.Centre(a.h.BallAt(1, 6)));
    ASSERT_EQ(a.target(), a.h.BallAt(1, 6));
    EXPECT_FALSE(a.line->dimmed);
    EXPECT_EQ(firstDotAlpha(), 1.f);

    struct Case {
        const char* what;
        std::function<void(Aim&)> set;
        bool shown, dimmed;
    };
    const Case cases[] = {
        {"a shot in flight", [](Aim&) { GameEvent::SetGameStatus(GameState::BlockedGame); }, true, true},
        {"the field moving", [](Aim& x) { x.h.builder().levelMoving = true; }, true, true},
        {"the next bubble on its way", [](Aim& x) { x.ms().lauchingBall->newBall = false; }, true, true},
        {"resuming after a pause", [](Aim&) { GameEvent::SetGameStatus(GameState::WaitAfterClose); }, true, true},
        {"paused", [](Aim&) { GameEvent::SetGameStatus(GameState::Pause); }, false, false},
        {"out of shots", [](Aim&) { GameEvent::SetGameStatus(GameState::OutOfMoves); }, false, false},
        {"won", [](Aim&) { GameEvent::SetGameStatus(GameState::WinMenu); }, false, false},
    };
    for (const Case& c : cases) {
        c.set(a);
        a.Move(a.Centre(a.h.BallAt(1, 2)));
        EXPECT_EQ(Aim::Shown(a.line->pointers[0]) > 0, c.shown) << c.what;
        if (c.shown) {
            EXPECT_TRUE(a.line->dimmed) << c.what;
            EXPECT_NEAR(firstDotAlpha(), AimPath::kDimmedAlpha, 1e-6) << c.what;
        }
        EXPECT_EQ(a.target(), a.h.BallAt(1, 6)) << c.what << ": the prediction stays as it was";
        // Back to a shot that would go: bright again, and predicting.
        for (const char* page : {"Canvas/ratePage", "Canvas/exitPage"})
            if (GameObject* card = a.h.scene->Find(page)) card->SetActive(false);
        a.h.builder().levelMoving = false;
        a.ms().lauchingBall->newBall = true;
        GameEvent::SetGameStatus(GameState::Playing);
        a.Move(a.Centre(a.h.BallAt(1, 6)));
        EXPECT_FALSE(a.line->dimmed) << c.what;
        EXPECT_EQ(firstDotAlpha(), 1.f) << c.what;
        EXPECT_GT(Aim::Shown(a.line->pointers[0]), 0) << c.what;
    }
}

TEST(DrawLine, DotsTakeTheLauncherBubblesColourAndKeepItWhenItIsGone) {
    Aim a(kGap);
    a.ms().lauchingBall = a.h.BallAt(0, 0)->ref<Ball>();  // a blue bubble
    a.Press(a.Centre(a.h.BallAt(1, 6)));
    Color blue = a.line->pointers[0][1]->GetComponent<SpriteRenderer>()->color();
    EXPECT_GT(blue.b, blue.r + 0.3f);
    EXPECT_GT(blue.b, blue.g + 0.2f);
    EXPECT_EQ(blue.a, 1);
    a.ms().lauchingBall.reset();
    a.Move(a.Centre(a.h.BallAt(1, 7)));
    EXPECT_EQ(a.line->pointers[0][1]->GetComponent<SpriteRenderer>()->color(), blue);
}

TEST(DrawLine, TheHeroineAimsAndThrows) {
    Aim a(kGap);
    GameObject* girl = a.h.scene->CreateObject("girl");
    auto* anim = girl->AddComponent<Animator>();
    int touches = 0, releases = 0;
    anim->OnTrigger("touch", [&] { ++touches; });
    anim->OnTrigger("release", [&] { ++releases; });
    a.line->girlAnim = anim->ref<Animator>();
    a.Press(a.Centre(a.h.BallAt(1, 6)));
    a.Move(a.Centre(a.h.BallAt(1, 7)));
    EXPECT_TRUE(anim->GetBool("animate"));
    EXPECT_EQ(touches, 1);
    a.Move({0, a.ms().lowerLineAngle - 1});
    EXPECT_FALSE(anim->GetBool("animate"));
    a.Move(a.Centre(a.h.BallAt(1, 6)));
    EXPECT_EQ(touches, 2);
    a.Release();
    EXPECT_FALSE(anim->GetBool("animate"));
    EXPECT_EQ(releases, 1);
}

TEST(DrawRealLine, DrawsTheSamePathAsOneScrollingLine) {
    Aim a(kLone);
    GameObject* o = a.h.scene->CreateObject("RealLine");
    auto* lr = o->AddComponent<LineRenderer>();
    auto* real = o->AddComponent<DrawRealLine>();
    a.Tick();  // it starts, hidden
    EXPECT_FALSE(lr->enabled());
    a.ms().lauchingBall = a.h.BallAt(2, 2)->ref<Ball>();  // a red bubble
    Vector2 b = a.Centre(a.h.BallAt(2, 2));
    a.Press(a.Towards(Vector2{2 * board::WallInnerRight - b.x, b.y} - Aim::w0()));
    float offset = lr->textureOffset.x;
    a.Tick();
    ASSERT_TRUE(lr->enabled());
    ASSERT_EQ(lr->positionCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(lr->GetPosition(i), Vector3(AimPath::waypoints[size_t(i)])) << i;
    EXPECT_EQ(a.target(), a.h.BallAt(2, 2)) << "the same prediction as the dots";
    EXPECT_GT(real->col.r, real->col.b + 0.3f);
    EXPECT_EQ(lr->startColor, real->col);
    EXPECT_LT(lr->textureOffset.x, offset) << "the picture scrolls along the line";
    a.Release();
    EXPECT_FALSE(lr->enabled());
}

}  // namespace
}  // namespace gp
