// Easing curves and tween timing: delays, loops, completions, cancelling,
// fades and tweens whose object goes away.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/Context.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Tintable.h"
#include "platform/Tween.h"

namespace gp {
namespace {

// Checks the easing curves by themselves, then the tweens that use them, by ticking a scene with
// chosen frame lengths and reading the objects back. A test starts a tween through Tweens, shapes
// it with chained calls on the returned handle and then runs frames; values move only as the scene
// ticks. Tweens live in a scene, so each fixture test gets its own and no tween leaks into the
// next. Handles and completion counters show whether a tween finished, was stopped or lost its
// object.
TEST(Easing, CurvesAtChosenPoints) {
    struct Case {
        Ease ease;
        float t;
        float expected;
    };
    // The two back curves mirror each other, out(t) = 1 - in(1 - t): InBack at 0.2 is -0.04645056,
    // so OutBack at 0.8 is 1.04645056. Default gives the same 0.75 as OutQuad at half time, 1 -
    // 0.5 * 0.5.
    const Case cases[] = {
        {Ease::Linear, 0.25f, 0.25f},
        {Ease::InBack, 0.2f, -0.04645056f},  // backs off below the start
        {Ease::InBack, 0.5f, -0.0876975f},
        {Ease::OutBack, 0.5f, 1.0876975f},   // shoots past the end
        {Ease::OutBack, 0.8f, 1.04645056f},
        {Ease::Overshoot, 0.25f, 0.66333671f},
        {Ease::Overshoot, 0.5f, 1.0510158f},  // past the end,
        {Ease::Overshoot, 0.75f, 0.98634514f},  // back below it,
        {Ease::Overshoot, 0.9f, 1.00421815f},   // and past it again
        {Ease::Default, 0.5f, 0.75f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InOutSine, 0.25f, 0.14644661f},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 0.2f, 0.3025f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::OutBounce, 0.9f, 0.988125f},
    };
    for (const auto& c : cases)
        EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 2e-6) << int(c.ease) << " at " << c.t;
    EXPECT_EQ(Evaluate(Ease::Linear, 0.5f), 0.5f);

    for (Ease e : {Ease::Linear, Ease::InBack, Ease::OutBack, Ease::Overshoot, Ease::Default, Ease::InQuad,
                   Ease::OutQuad, Ease::InOutQuad, Ease::InOutSine, Ease::OutBounce}) {
        // The ends are compared exactly, without the tolerance used above, because a finished
        // tween must land on its target and not merely near it.
        EXPECT_EQ(Evaluate(e, 0), 0) << int(e);
        EXPECT_EQ(Evaluate(e, 1), 1) << int(e);
        EXPECT_EQ(Evaluate(e, -0.5f), 0) << int(e) << " clamps below";
        EXPECT_EQ(Evaluate(e, 1.5f), 1) << int(e) << " clamps above";
    }
}

class TweenTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The completion test compares against an absolute frame number, so the frame counter has
        // to start over for each test.
        Time::Reset();
    }
    // New objects start at the local origin, which the expected values count from: halfway to 10
    // is 5 only when the start is 0.
    GameObject* Make(const std::string& name = "o") { return scene.CreateObject(name); }
    float X(GameObject* o) const { return o->localPosition().x; }

    Scene scene;
};

TEST_F(TweenTest, ValueFollowsItsCurveAndEndsExactly) {
    struct Case {
        Ease ease;
        int quarters;  // frames of 0.25 s into a 1 s tween from 0 to 10
        float expected;
    };
    const Case cases[] = {
        {Ease::Linear, 2, 5},
        {Ease::InBack, 1, -0.641365625f},
        {Ease::OutBack, 3, 10.641365625f},
        {Ease::Overshoot, 2, 10.510158f},
        {Ease::Default, 2, 7.5f},
    };
    for (const auto& c : cases) {
        GameObject* o = Make();
        TweenHandle h = Tweens::MoveLocalX(o, 10, 1).SetEase(c.ease);
        // A frame of 0.25 s is exact in binary, so four of them add up to 1 s with no rounding and
        // the tween ends in the fourth frame, not one later. InBack after one quarter is about
        // -0.0641, times 10 gives -0.641.
        scene.RunFrames(c.quarters, 0.25f);
        EXPECT_NEAR(X(o), c.expected, 1e-5) << int(c.ease);
        EXPECT_TRUE(h.IsActive());
        scene.RunFrames(4 - c.quarters, 0.25f);
        EXPECT_EQ(X(o), 10) << int(c.ease);
        EXPECT_FALSE(h.IsActive());
    }
    GameObject* o = Make();
    Tweens::MoveLocalX(o, 10, 1).SetEase(Ease::Linear);
    scene.Tick(0.25f);
    scene.Tick(0.25f);
    EXPECT_EQ(X(o), 5) << "linear is exact at half time";
}

TEST_F(TweenTest, NothingMovesDuringTheDelayAndTheStartIsReadAfterIt) {
    GameObject* o = Make();
    TweenHandle h = Tweens::MoveLocalX(o, 10, 0.5f).SetDelay(0.5f).SetEase(Ease::Linear);
    scene.Tick(0.125f);
    EXPECT_EQ(X(o), 0);
    EXPECT_TRUE(h.IsActive());
    EXPECT_TRUE(Tweens::IsTweening(o)) << "a waiting tween counts";
    o->SetLocalPosition({4, 0, 0});  // moved by someone else while the tween waits
    scene.RunFrames(3, 0.125f);       // the delay ends
    EXPECT_EQ(X(o), 4);
    // A quarter second into a half-second move gives 4 + (10 - 4) * 0.5 = 7. Had the start been
    // read when the tween was made, the result would be 5.
    scene.RunFrames(2, 0.125f);
    EXPECT_FLOAT_EQ(X(o), 7) << "halfway from where the object was when the delay ended";
    scene.RunFrames(2, 0.125f);
    EXPECT_EQ(X(o), 10);
    EXPECT_FALSE(h.IsActive());
}

TEST_F(TweenTest, LoopsRestartYoyoAndEndless) {
    struct Case {
        const char* name;
        int count;
        LoopType type;
        std::vector<float> x;  // after each frame of 0.25 s; 1 s runs from 0 to 4
        // False for a loop count of -1, which repeats until killed and so never calls OnComplete.
        bool completes;
    };
    // When a restarting pass ends with another to come, the frame already shows the next pass's
    // start: the fourth value is 0, not 4. A yoyo turns at the end value, so there the fourth is
    // 4. The finite cases have one frame more than they need, to show that the object stays put
    // after completing.
    const Case cases[] = {
        {"restart twice", 2, LoopType::Restart, {1, 2, 3, 0, 1, 2, 3, 4, 4}, true},
        {"there and back", 2, LoopType::Yoyo, {1, 2, 3, 4, 3, 2, 1, 0, 0}, true},
        {"there, back, there", 3, LoopType::Yoyo, {1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 4}, true},
        {"endless restart", -1, LoopType::Restart, {1, 2, 3, 0, 1, 2, 3, 0, 1, 2, 3, 0, 1}, false},
        {"endless yoyo", -1, LoopType::Yoyo, {1, 2, 3, 4, 3, 2, 1, 0, 1, 2, 3, 4, 3}, false},
    };
    for (const auto& c : cases) {
        GameObject* o = Make();
        int done = 0;
        TweenHandle h = Tweens::MoveLocalX(o, 4, 1)
                            .SetEase(Ease::Linear)
                            .SetLoops(c.count, c.type)
                            .OnComplete([&] { ++done; });
        std::vector<float> seen;
        for (size_t i = 0; i < c.x.size(); ++i) {
            scene.Tick(0.25f);
            seen.push_back(X(o));
        }
        EXPECT_EQ(seen, c.x) << c.name;
        EXPECT_EQ(done, c.completes ? 1 : 0) << c.name;
        EXPECT_EQ(h.IsActive(), !c.completes) << c.name;
        // The scene is shared by all cases, so an endless tween would go on running through the
        // later ones. For the finite cases the handle is already inactive here.
        h.Kill();
    }
}

TEST_F(TweenTest, AnUpdateRateStepsTheValueAndKeepsTheEndsExact) {
    GameObject* o = Make();
    std::vector<float> seen;
    // Four updates a second make steps of 0.25 s, or 2.5 units each. Two passes take 2 s, which
    // the 120 frames below just cover.
    Tweens::MoveLocalX(o, 10, 1).SetEase(Ease::Linear).SetLoops(2, LoopType::Yoyo).SetUpdateRate(4);
    for (int i = 0; i < 120; ++i) {
        scene.Tick(1.f / 60);
        // Only changes are noted, so the 120 frames shrink to nine values; a tween that moved
        // every frame would leave far more.
        if (seen.empty() || seen.back() != X(o)) seen.push_back(X(o));
    }
    const std::vector<float> expected = {0, 2.5f, 5, 7.5f, 10, 7.5f, 5, 2.5f, 0};
    // This has to stop the test on a mismatch, since the loop below indexes expected by the size
    // of seen.
    ASSERT_EQ(seen.size(), expected.size());
    for (size_t i = 0; i < seen.size(); ++i) EXPECT_NEAR(seen[i], expected[i], 1e-4) << i;
}

// Animations at rest started at different moments step on the same frames,
// so the picture changes as often as one of them steps, not as all of them.
TEST_F(TweenTest, StepsOfOneRateFallOnTheSameFramesWhenTheyStarted) {
    GameObject* a = Make("a");
    GameObject* b = Make("b");
    Tweens::MoveLocalX(a, 10, 1).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).SetUpdateRate(20);
    scene.Tick(1.f / 60);
    Tweens::MoveLocalX(b, 10, 0.7f).SetEase(Ease::Linear).SetLoops(-1, LoopType::Yoyo).SetUpdateRate(20);
    // At 60 frames and 20 steps a second, a step falls on every third frame. If each tween counted
    // steps from its own start, b would step one frame after a, leaving both near zero and changed
    // near 80.
    int changed = 0, both = 0;
    float lastA = X(a), lastB = X(b);
    for (int i = 0; i < 120; ++i) {
        scene.Tick(1.f / 60);
        const bool ca = X(a) != lastA, cb = X(b) != lastB;
        changed += ca || cb;
        both += ca && cb;
        lastA = X(a);
        lastB = X(b);
    }
    // Two seconds at 20 steps a second; only the exact ends of b's runs
    // (three, a frame off the steps) come between.
    EXPECT_LE(changed, 40 + 3);
    EXPECT_GE(both, 38) << "b, started a frame later, steps with a";
}

TEST_F(TweenTest, CompletionRunsOnceInTheLastFrameAfterTheFinalValue) {
    GameObject* o = Make();
    std::vector<std::pair<int64_t, float>> calls;
    Tweens::MoveLocalY(o, 3, 0.3f).SetDelay(0.1f).OnComplete([&] {
        // The position is read inside the callback, so the test would fail if completion ran
        // before the final value was written.
        calls.emplace_back(Time::frameCount, o->localPosition().y);
    });
    // The 36 frames left after the 24th would reveal a second call.
    scene.RunFrames(60);
    // 0.1 s + 0.3 s at 60 frames a second: the 24th frame.
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].first, 24);
    EXPECT_EQ(calls[0].second, 3);
}

TEST_F(TweenTest, TweensOnSeparateAxesOfOneObjectRunTogether) {
    GameObject* o = Make();
    Tweens::MoveLocalX(o, 10, 1).SetEase(Ease::InBack);
    Tweens::MoveLocalY(o, 10, 1).SetEase(Ease::Linear);
    // Both tweens write the same position in each frame. Each must change just its own axis, or
    // the later one would undo the other: x is at 10 * -0.0876975 while y is at 5.
    scene.RunFrames(2, 0.25f);
    EXPECT_NEAR(o->localPosition().x, -0.876975f, 1e-5);
    EXPECT_FLOAT_EQ(o->localPosition().y, 5);
    scene.RunFrames(2, 0.25f);
    EXPECT_EQ(o->localPosition(), (Vector3{10, 10, 0}));
}

TEST_F(TweenTest, EachKindWritesItsOwnPartOfTheTransform) {
    struct Case {
        const char* name;
        std::function<TweenHandle(GameObject*)> start;
        // Some readers pack two axes into one number, so that a single check also catches movement
        // on the axis that should stay. MoveX goes from 4 to 8 with y at 2: 6 + 100 * 2 = 206 at
        // half time, 208 at the end.
        std::function<float(GameObject*)> read;
        float half, end;
    };
    // The object sits at local (1, 1) under a parent at (2, 0) scaled by 2:
    // world (4, 2); local rotation 10.
    const Case cases[] = {
        {"Move", [](GameObject* o) { return Tweens::Move(o, {8, 6, 0}, 1); },
         [](GameObject* o) { return o->position().y; }, 4, 6},
        {"MoveX", [](GameObject* o) { return Tweens::MoveX(o, 8, 1); },
         [](GameObject* o) { return o->position().x + 100 * o->position().y; }, 206, 208},
        {"MoveY", [](GameObject* o) { return Tweens::MoveY(o, 6, 1); },
         [](GameObject* o) { return o->position().y + 100 * o->position().x; }, 404, 406},
        {"MoveLocal", [](GameObject* o) { return Tweens::MoveLocal(o, {3, 3, 0}, 1); },
         [](GameObject* o) { return o->localPosition().x; }, 2, 3},
        {"MoveLocalY", [](GameObject* o) { return Tweens::MoveLocalY(o, 5, 1); },
         [](GameObject* o) { return o->localPosition().y + 100 * o->localPosition().x; }, 103, 105},
        {"Scale", [](GameObject* o) { return Tweens::Scale(o, 3, 1); },
         [](GameObject* o) { return o->localScale().z; }, 2, 3},
        {"Scale xyz", [](GameObject* o) { return Tweens::Scale(o, {3, 1, 1}, 1); },
         [](GameObject* o) { return o->localScale().x + 100 * o->localScale().y; }, 102, 103},
        {"Rotate", [](GameObject* o) { return Tweens::Rotate(o, -20, 1); },
         [](GameObject* o) { return o->localRotation(); }, -5, -20},
        {"RotateBy", [](GameObject* o) { return Tweens::RotateBy(o, 90, 1); },
         [](GameObject* o) { return o->localRotation(); }, 55, 100},
    };
    for (const auto& c : cases) {
        GameObject* parent = Make("parent");
        parent->SetLocalPosition({2, 0, 0});
        parent->SetLocalScale({2, 2, 2});
        GameObject* o = scene.CreateObject("o", parent);
        o->SetLocalPosition({1, 1, 0});
        o->SetLocalRotation(10);
        c.start(o).SetEase(Ease::Linear);
        scene.RunFrames(2, 0.25f);
        EXPECT_NEAR(c.read(o), c.half, 1e-4) << c.name;
        scene.RunFrames(2, 0.25f);
        EXPECT_NEAR(c.read(o), c.end, 1e-4) << c.name;
    }
}

TEST_F(TweenTest, CancelStopsWhereItStandsWithoutCompletion) {
    GameObject* o = Make();
    bool done = false;
    TweenHandle x = Tweens::MoveLocalX(o, 10, 1).SetEase(Ease::Linear).OnComplete([&] { done = true; });
    // Both completions set the same flag, so it stays false only if Cancel drops every tween of
    // the object without completing it.
    Tweens::Scale(o, 2, 1).OnComplete([&] { done = true; });
    scene.RunFrames(2, 0.25f);
    Tweens::Cancel(o);
    EXPECT_FALSE(Tweens::IsTweening(o));
    EXPECT_FALSE(x.IsActive());
    scene.RunFrames(4, 0.25f);
    EXPECT_EQ(X(o), 5);
    EXPECT_FALSE(done);

    // Killing one handle leaves the object's other tweens alone.
    TweenHandle y = Tweens::MoveLocalY(o, 10, 1);
    // Killed before any tick, so the rotation never leaves 0.
    Tweens::Rotate(o, 90, 1).Kill();
    scene.RunFrames(4, 0.25f);
    EXPECT_EQ(o->localPosition().y, 10);
    EXPECT_EQ(o->localRotation(), 0);
    EXPECT_FALSE(y.IsActive());
}

TEST_F(TweenTest, TweensOfADestroyedObjectEndSilently) {
    GameObject* o = Make();
    int completions = 0, updates = 0;
    TweenHandle move = Tweens::MoveLocalX(o, 10, 1).OnComplete([&] { ++completions; });
    TweenHandle value = Tweens::Value(o, 0, 1, 1, [&](float) { ++updates; }).OnComplete([&] { ++completions; });
    scene.Tick(0.25f);
    EXPECT_EQ(updates, 1);
    Destroy(o);
    // Eight frames are 2 s, twice the tweens' length, so a completion that was merely late would
    // still be counted.
    scene.RunFrames(8, 0.25f);
    EXPECT_EQ(updates, 2) << "the object still had the frame it was destroyed in";
    EXPECT_EQ(completions, 0);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(value.IsActive());
    EXPECT_EQ(scene.tweens().ActiveCount(), 0u);
}

TEST_F(TweenTest, HandlesOutliveTheirScene) {
    TweenHandle h;
    {
        Scene other;
        h = Tweens::MoveLocalX(other.CreateObject("o"), 1, 1);
        EXPECT_TRUE(h.IsActive());
    }
    EXPECT_FALSE(h.IsActive());
    // Every call in the chain works on a handle whose tween is gone, so each setter must still
    // return a handle for the next one.
    h.SetDelay(1).SetEase(Ease::Linear).Kill();  // harmless
    EXPECT_FALSE(TweenHandle().IsActive());
}

// Holds a colour and draws nothing, which gives the fades a Tintable to find and the test an alpha
// to read.
class Tint final : public Component, public Tintable {
public:
    Color color() const override { return c_; }
    void SetColor(Color c) override { c_ = c; }

private:
    Color c_{0.2f, 0.4f, 0.6f, 1};
};

TEST_F(TweenTest, FadeChangesAlphaOfEveryTintable) {
    GameObject* root = Make("root");
    Tint* a = root->AddComponent<Tint>();
    Tint* b = root->AddComponent<Tint>();
    Tint* child = scene.CreateObject("child", root)->AddComponent<Tint>();

    Tweens::Fade(root, 0, 1).SetEase(Ease::Linear);
    scene.RunFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(a->color().a, 0.5f);
    EXPECT_FLOAT_EQ(b->color().a, 0.5f);
    EXPECT_EQ(a->color().g, 0.4f) << "the colour itself stays";
    scene.RunFrames(2, 0.25f);
    EXPECT_EQ(a->color().a, 0);
    EXPECT_EQ(child->color().a, 1) << "Fade leaves children alone";

    Color half = child->color();
    half.a = 0.5f;
    child->SetColor(half);
    // The root now stands at 0 and the child at 0.5. Halfway to 1 that makes 0.5 and 0.5 + 0.5 *
    // 0.5 = 0.75; one shared start value would make them equal.
    Tweens::FadeTree(root, 1, 1).SetEase(Ease::Linear);
    scene.RunFrames(2, 0.25f);
    EXPECT_FLOAT_EQ(a->color().a, 0.5f);
    EXPECT_FLOAT_EQ(child->color().a, 0.75f) << "each part fades from its own alpha";

    // At three quarters OutBack stands at about 1.064, so a fade from 0.5 to 1 would reach about
    // 1.032 if alpha were not limited.
    Tweens::Fade(root, 1, 1).SetEase(Ease::OutBack);
    scene.RunFrames(3, 0.25f);
    EXPECT_LE(a->color().a, 1) << "alpha stays in range on an overshooting curve";
}

TEST_F(TweenTest, CompletionMayStartAndCancelTweens) {
    GameObject* o = Make("o");
    GameObject* other = Make("other");
    int backDone = 0;
    bool otherDone = false;
    Tweens::MoveLocalX(o, 10, 0.5f).SetEase(Ease::Linear).OnComplete([&] {
        Tweens::MoveLocalX(o, 0, 0.5f).SetEase(Ease::Linear).OnComplete([&] { ++backDone; });
        // This tween was made before the other object's and runs first in the tick. The other one
        // therefore keeps the 2.5 from the first frame instead of reaching 5.
        Tweens::Cancel(other);
    });
    Tweens::MoveLocalX(other, 10, 1).SetEase(Ease::Linear).OnComplete([&] { otherDone = true; });

    scene.RunFrames(2, 0.25f);
    EXPECT_EQ(X(o), 10) << "a tween made by a completion first moves in the next frame";
    EXPECT_EQ(X(other), 2.5f) << "cancelled in the same tick, before its turn";
    scene.Tick(0.25f);
    EXPECT_EQ(X(o), 5);
    // One more frame would bring the object back to 0; the extra three check that the inner
    // completion is not called again.
    scene.RunFrames(4, 0.25f);
    EXPECT_EQ(X(o), 0);
    EXPECT_EQ(backDone, 1);
    EXPECT_EQ(X(other), 2.5f);
    EXPECT_FALSE(otherDone);
}

TEST_F(TweenTest, ValueTweenWithoutOwnerRunsOnTheCurrentScene) {
    std::vector<float> got;
    Tweens::Value(scene, 2, 4, 0.5f, [&](float v) { got.push_back(v); }).SetEase(Ease::Linear);
    // The first two frames deliver 2 + 2 * 0.5 = 3 and then 4. The third comes after the end and
    // must not call the setter again.
    scene.RunFrames(3, 0.25f);
    EXPECT_EQ(got, (std::vector<float>{3, 4}));
}

}  // namespace
}  // namespace gp
