// The launcher: new bubbles in board colours, the slots and the shots left,
// recolouring in the catapult, the swap and the swap button.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "bubbles/ColorManager.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/Physics.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"
#include "play/ButtonMy.h"
#include "core/BoostVariables.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

// Puts a fixed header before the rows: twenty shots, up to five colours. Tests that count shots
// start from that 20.
std::string Level(const std::string& rows) {
    return "MODE 0\nSIZE 11/20\nLIMIT 0/20\nCOLOR LIMIT 5\nSTARS 100/200/300\n" + rows;
}

// Red and blue, with one green bubble in row 1 that a test can take away:
// the level's colours then hold green while the board no longer does.
const std::string kRedBlue = Level(
    "3 3 1 1 3 3 1 1 3 3 1\n"
    "1 1 3 3 2 1 1 3 3 1 0\n");

// Stones and one colourless glass shell to clear: no colour on the board at all.
const std::string kStones = Level("8 8 8 8 8 32 8 8 8 8 8\n");

// Each test builds its own GameHarness and looks at the launcher through the three slots: the
// catapult, the second slot that feeds it and the first slot behind that. The slot helpers read
// the current mainscript instance, so they may be called only while a harness is alive.
class LauncherTest : public ::testing::Test {
protected:
    // The boosts and waitForAnim are static and outlive the harness. Left set by one test, they
    // would change how the next test's launcher fills its slots.
    void TearDown() override {
        BoostVariables::ResetBoosts();
        Square::waitForAnim = false;
    }

    static mainscript& M() { return *mainscript::Instance(); }
    static Square* Slot(const Ref<GameObject>& o) { return o ? o->GetComponent<Square>() : nullptr; }
    static Square* Catapult() { return Slot(M().boxCatapult); }
    static Square* Second() { return Slot(M().boxSecond); }
    static Square* First() { return Slot(M().boxFirst); }

    // Steps frames until play runs and a bubble has arrived in the catapult.
    static bool UntilReady(test::GameHarness& h, int maxFrames = 600) {
        // The check comes before the step, so a launcher that is already ready costs no frame.
        // After 600 frames, ten seconds, it gives up with false rather than hang. The bubble's
        // newBall flag is what tells an arrived bubble from one still moving in.
        for (int i = 0; i < maxFrames; ++i) {
            Ball* b = Catapult()->Busy();
            bool banner = h.scene->Find("Canvas/PrePlayBanner") != nullptr;  // the goal card covers the field
            if (GameEvent::GameStatus() == GameState::Playing && b && b->newBall && !M().ballSwapping && !banner)
                return true;
            h.Frames(1);
        }
        return false;
    }

    // The keys are dropped and equal colours merge, so dictionaries with different numbering can
    // be compared by their colours.
    static std::set<ItemColor> Values(const std::map<int, ItemColor>& dict) {
        std::set<ItemColor> out;
        for (auto& [k, c] : dict) out.insert(c);
        return out;
    }

    // Removes the board's green bubble and waits for it to be gone.
    static void TakeGreenOff(test::GameHarness& h) {
        // Row 1, column 4 counted from 0 is the single 2 in kRedBlue. A failed ASSERT here leaves
        // just this helper, not the calling test.
        Ball* green = h.BallAt(1, 4);
        ASSERT_NE(green, nullptr);
        ASSERT_EQ(green->color(), ItemColor::GREEN);
        h.scene->Destroy(green->gameObject());
        h.Frames(1);
    }

    // As far as the launcher sees a shot: the catapult bubble leaves and the
    // shots left drop to `left`.
    static void Shoot(test::GameHarness& h, float left) {
        // Nothing flies or lands, so no pop can alter the board. The limit is set before the frame
        // runs, so the refill already sees the new count. The catapult must hold a bubble, as
        // Busy() is used unchecked.
        h.scene->Destroy(Catapult()->Busy()->gameObject());
        LevelData::LimitAmount(left);
        h.Frames(1);
    }

    static void Recolour(Ball* b, ItemColor c) { b->GetComponent<ColorManager>()->SetColor(c); }

    // Counts from the start of the harness, so a test that expects one swish needs a harness in
    // which no swap was made before.
    static int Swishes(test::GameHarness& h) {
        int n = 0;
        for (auto& p : h.audio.Played()) n += p.clip.find("swish") != std::string::npos;
        return n;
    }
};

TEST_F(LauncherTest, NewBubblesTakeOnlyColoursOnTheBoard) {
    test::GameHarness h(kRedBlue);
    ASSERT_TRUE(UntilReady(h));
    TakeGreenOff(h);
    ASSERT_TRUE(Values(LevelData::colorsDict).count(ItemColor::GREEN)) << "the level's colours still hold green";

    // Rebuilds the launcher's own dictionary from the bubbles on the board. With the green one
    // gone it holds two entries, while the level's dictionary still has green.
    M().SetColorsForNewBall();
    EXPECT_EQ(M().colorsDict.size(), 2u);
    EXPECT_EQ(Values(M().colorsDict), (std::set<ItemColor>{ItemColor::RED, ItemColor::BLUE}));
    EXPECT_TRUE(M().colorsDict.count(0) && M().colorsDict.count(1)) << "keys run 0, 1 without gaps";

    std::set<ItemColor> seen;
    // 200 draws make it practically certain that both colours turn up, so the set comparison tests
    // for a missing colour as well as for a stray one. Each bubble is destroyed at once to keep
    // them from piling up in the slot.
    for (int i = 0; i < 200; ++i) {
        Ball* b = M().createFirstBall(M().boxSecond->position());
        ASSERT_NE(b, nullptr);
        seen.insert(b->color());
        EXPECT_EQ(b->gameObject()->layer(), layers::NewBall);
        h.scene->Destroy(b->gameObject());
    }
    EXPECT_EQ(seen, (std::set<ItemColor>{ItemColor::RED, ItemColor::BLUE}));
    h.Frames(1);
    mainscript::GetColorsInGame();
    EXPECT_EQ(M().colorsDict.size(), 2u) << "launcher bubbles are not board colours";
}

// The catapult's bubble counts as one of the shots left. With 1 shot nothing waits behind it; with
// 2 the second slot fills; the first slot needs both the booster and a third shot. The row with 5
// shots shows that plenty of shots does not open the first slot without the booster.
TEST_F(LauncherTest, TheLauncherNeverShowsMoreBubblesThanShotsLeft) {
    struct Case {
        float shots;  // left after the catapult bubble has gone
        bool booster;
        bool second, first;
    } cases[] = {
        {1, false, false, false},
        {2, false, true, false},
        {5, false, true, false},
        {2, true, true, false},
        {3, true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.shots << " shots, booster " << c.booster);
        // Set before the harness is built, so the level opens with the booster already in force.
        BoostVariables::ExtraSwitchBallsBoost = c.booster;
        test::GameHarness h(kRedBlue);
        ASSERT_TRUE(UntilReady(h));
        h.Seconds(0.5f);
        Ball* next = Second()->Busy();
        ASSERT_NE(next, nullptr);
        Shoot(h, c.shots);
        ASSERT_TRUE(UntilReady(h));
        h.Seconds(1);
        // The very bubble that waited must arrive, not a new one of the same colour, hence the
        // comparison of pointers.
        EXPECT_EQ(Catapult()->Busy(), next);
        EXPECT_EQ(M().lauchingBall.get(), next);
        EXPECT_EQ(Second()->Busy() != nullptr, c.second);
        EXPECT_EQ(First()->Busy() != nullptr, c.first);
        int waiting = 0;
        // Bubbles on the board share the tag, so the layer picks out the launcher's. For 3 shots
        // with the booster the sum is 1 + 1 + 1 = 3; a bubble stranded between slots would make it
        // 4.
        for (GameObject* o : h.scene->FindGameObjectsWithTag("Ball")) waiting += o->layer() == layers::NewBall;
        EXPECT_EQ(waiting, 1 + int(c.second) + int(c.first)) << "no bubble is left behind between the slots";
        EXPECT_EQ(First()->gameObject()->GetChild(0)->activeSelf(), c.booster) << "the wheel shows with the booster";
        // Waiting bubbles are drawn at 0 in the second slot, 1 when they came
        // from the first; the catapult adds 10.
        EXPECT_EQ(next->sprite()->sortingOrder, c.booster ? 11 : 10);
        BoostVariables::ResetBoosts();
    }
}

TEST_F(LauncherTest, AWaitingBubbleKeepsItsColourUntilItEntersTheCatapult) {
    test::GameHarness h(kRedBlue);
    ASSERT_TRUE(UntilReady(h));
    h.Seconds(0.5f);
    Ball* waiting = Second()->Busy();
    ASSERT_NE(waiting, nullptr);
    // Green is about to vanish from the board, so the waiting bubble holds a colour that a new one
    // could not get. The catapult's bubble is made red, which stays on the board.
    Recolour(waiting, ItemColor::GREEN);
    Recolour(Catapult()->Busy(), ItemColor::RED);
    TakeGreenOff(h);

    M().SetColorsForNewBall();  // what closing a shot does
    h.Seconds(0.5f);
    EXPECT_EQ(waiting->color(), ItemColor::GREEN);

    // The catapult bubble leaves; the waiting one moves in and is recoloured.
    Shoot(h, 19);
    h.Frames(1);
    ASSERT_EQ(Catapult()->Busy(), waiting);
    // The change of colour happens on entering the catapult, where an unusable green would cost
    // the player a shot. Either board colour will do, as the pick is random.
    EXPECT_TRUE(waiting->color() == ItemColor::RED || waiting->color() == ItemColor::BLUE);
    EXPECT_FALSE(waiting->newBall) << "not shootable until it has arrived";
    ASSERT_TRUE(UntilReady(h));
    EXPECT_NEAR(Vector3::Distance(waiting->gameObject()->position(), Catapult()->gameObject()->position()), 0, 1e-4);
}

TEST_F(LauncherTest, APowerUpInTheCatapultKeepsItsKind) {
    test::GameHarness h(kRedBlue);
    ASSERT_TRUE(UntilReady(h));
    TakeGreenOff(h);
    Ball* b = Catapult()->Busy();
    // The next line pins entry 15 to FIRE, so a reordered item table stops the test here instead
    // of making it check a plain bubble.
    const ItemKind* power = ItemTable::Current().At(15);
    ASSERT_EQ(power->powerUp, Powerups::FIRE);
    b->SetItemKind(power);
    b->SetPower(power->powerUp);
    M().SetColorsForNewBall();
    // The kind is compared by pointer: recolouring must leave the very same table entry in place,
    // though the board's colours have changed.
    EXPECT_EQ(b->itemKind(), power);
}

// With no colour on the board the launcher's dictionary stays empty and new bubbles fall back on
// the level's colours. An orange bubble in the catapult then keeps its colour, as there is no
// board colour to give it.
TEST_F(LauncherTest, ABoardWithoutColoursUsesTheLevelColoursAndNeverRecolours) {
    test::GameHarness h(kStones);
    ASSERT_TRUE(UntilReady(h));
    mainscript::GetColorsInGame();
    EXPECT_TRUE(M().colorsDict.empty());
    const std::set<ItemColor> level = Values(LevelData::colorsDict);
    ASSERT_FALSE(level.empty());
    for (int i = 0; i < 50; ++i) {
        Ball* b = M().createFirstBall(M().boxSecond->position());
        ASSERT_NE(b, nullptr);
        EXPECT_TRUE(level.count(b->color())) << ToString(b->color());
        h.scene->Destroy(b->gameObject());
    }
    Ball* b = Catapult()->Busy();
    Recolour(b, ItemColor::ORANGE);
    M().SetColorsForNewBall();
    EXPECT_EQ(b->color(), ItemColor::ORANGE);
}

// A swap is refused with a power-up in the catapult, during another swap, and with no second
// bubble to swap with. A refusal must leave no trace: no sound, no lock on the slots, no bubble
// moved or made unshootable.
TEST_F(LauncherTest, SwapRefusals) {
    enum class Why { PowerUp, Swapping, OneShot };
    for (Why why : {Why::PowerUp, Why::Swapping, Why::OneShot}) {
        SCOPED_TRACE(int(why));
        test::GameHarness h(kRedBlue);
        ASSERT_TRUE(UntilReady(h));
        h.Seconds(0.5f);
        if (why == Why::OneShot) Shoot(h, 1);
        // Waits again because Shoot has just emptied the catapult; otherwise the refusal could
        // come from a bubble still on its way instead of from the empty second slot.
        ASSERT_TRUE(UntilReady(h));
        h.Seconds(0.5f);
        Ball* a = Catapult()->Busy();
        Ball* b = Second()->Busy();
        ASSERT_EQ(b == nullptr, why == Why::OneShot);
        if (why == Why::PowerUp) a->SetPower(Powerups::FIRE);
        if (why == Why::Swapping) M().ballSwapping = true;
        const Vector3 where = a->gameObject()->position();

        M().ChangeBoost();
        EXPECT_FALSE(Square::waitForAnim);
        EXPECT_TRUE(a->newBall);
        EXPECT_EQ(Swishes(h), 0);
        // Longer than the half second an exchange takes, so a swap that had started without
        // showing at once would be seen here.
        h.Seconds(0.6f);
        EXPECT_EQ(Catapult()->Busy(), a);
        EXPECT_EQ(Second()->Busy(), b);
        EXPECT_EQ(a->gameObject()->position(), where);
        M().ballSwapping = false;
    }
}

TEST_F(LauncherTest, ASwapExchangesTheBubblesAndKeepsBothUnshootableOnTheWay) {
    test::GameHarness h(kRedBlue);
    ASSERT_TRUE(UntilReady(h));
    h.Seconds(0.5f);
    Ball* a = Catapult()->Busy();
    Ball* b = Second()->Busy();
    ASSERT_NE(b, nullptr);
    const int orderA = a->sprite()->sortingOrder, orderB = b->sprite()->sortingOrder;

    M().ChangeBoost();
    EXPECT_TRUE(M().ballSwapping);
    EXPECT_TRUE(Square::waitForAnim);
    EXPECT_EQ(Swishes(h), 1);
    // The drawing orders change hands in the call itself, before either bubble moves, so each is
    // already drawn as its new slot requires.
    EXPECT_EQ(a->sprite()->sortingOrder, orderB);
    EXPECT_EQ(b->sprite()->sortingOrder, orderA);

    // Through the exchange (0.1 s delay, 0.3 s across, 0.1 s to settle)
    // neither bubble may be shot and no slot refills.
    for (int f = 0; f < 28; ++f) {
        h.Frames(1);
        ASSERT_FALSE(a->newBall) << f;
        ASSERT_FALSE(b->newBall) << f;
    }
    EXPECT_EQ(Catapult()->Busy(), b) << "the slots exchanged their bubbles";
    EXPECT_EQ(Second()->Busy(), a);
    EXPECT_EQ(M().lauchingBall.get(), b);

    // Brings the total to about 0.67 s, past the end. Now the locks are off and b, in the
    // catapult, can be shot, while a stays unshootable because it waits in the second slot.
    h.Seconds(0.2f);
    EXPECT_TRUE(b->newBall);
    EXPECT_FALSE(a->newBall);
    EXPECT_FALSE(M().ballSwapping);
    EXPECT_FALSE(Square::waitForAnim);
    const float tol = 1e-4f;
    EXPECT_NEAR(Vector3::Distance(b->gameObject()->position(), M().boxCatapult->position()), 0, tol);
    EXPECT_NEAR(Vector3::Distance(a->gameObject()->position(), M().boxSecond->position()), 0, tol);
}

// Drives the swap through the button with injected mouse events instead of calling ChangeBoost.
// PointerOn must come before the first event, or the pointer has no way to find a button that
// stands in the world.
class SwapButtonTest : public LauncherTest {
protected:
    // The app gives the pointer its way into the world; the harness does not.
    static void PointerOn(test::GameHarness& h) {
        h.scene->physics().screenToWorld = [](Vector2 p) { return Camera::ScreenToWorldMain(p).xy(); };
    }
    static GameObject* Button(test::GameHarness& h) { return h.scene->Find("Change"); }
    // One frame with the input injected before it, as the run loop does.
    static void InputFrame(test::GameHarness& h) {
        Input::BeginFrame();
        h.scene->Tick(1.f / 60);
    }
    // Move, press and release each get a frame of their own, so the button sees the pointer
    // arrive, then go down, then come up. All three use the button's current screen position.
    static void Tap(test::GameHarness& h) {
        PointerOn(h);
        Vector2 at = Camera::main()->WorldToScreenPoint(Button(h)->position());
        Input::InjectMouseMove(at);
        InputFrame(h);
        Input::InjectMouseButton(0, true, at);
        InputFrame(h);
        Input::InjectMouseButton(0, false, at);
        InputFrame(h);
    }
};

TEST_F(SwapButtonTest, PressAndReleaseSwapsAndPlaysTheRings) {
    test::GameHarness h(kRedBlue);
    ASSERT_TRUE(UntilReady(h));
    h.Seconds(0.5f);
    Ball* a = Catapult()->Busy();
    Ball* b = Second()->Busy();
    auto* button = Button(h)->GetComponent<ButtonMy>();
    GameObject* ring = button->animRing.get();
    GameObject* small = button->animRingSmall.get();
    ASSERT_TRUE(ring && small);
    // The rings sit on the two bubbles.
    EXPECT_NEAR(Vector3::Distance(ring->position(), a->gameObject()->position()), 0, 1e-3);
    EXPECT_NEAR(Vector3::Distance(small->position(), b->gameObject()->position()), 0, 1e-3);

    // The capture has to exist before the tap, since it is used to catch the line the button logs
    // when it accepts the press.
    LogCapture log;
    Tap(h);
    EXPECT_TRUE(log.Contains("touch"));
    EXPECT_TRUE(M().ballSwapping);
    EXPECT_TRUE(Tweens::IsTweening(ring));
    // One second outlasts both the exchange and the ring animation, so the checks below see the
    // state at rest.
    h.Seconds(1);
    EXPECT_EQ(Catapult()->Busy(), b);
    EXPECT_EQ(Second()->Busy(), a);
    EXPECT_TRUE(b->newBall);
    // The rings are back where they started, the big one grown again.
    EXPECT_NEAR(ring->localPosition().x, 1.66f, 1e-4);
    EXPECT_NEAR(ring->localPosition().y, -1.56f, 1e-4);
    EXPECT_NEAR(small->localPosition().x, 2.11f, 1e-4);
    EXPECT_NEAR(small->localPosition().y, -2.723f, 1e-4);
    EXPECT_NEAR(ring->localScale().x, 0.6f, 1e-4);
    EXPECT_NEAR(small->localScale().x, 0.5f, 1e-4);
}

TEST_F(SwapButtonTest, DoesNothingOutsidePlaying) {
    test::GameHarness h(kRedBlue);
    ASSERT_TRUE(UntilReady(h));
    h.Seconds(0.5f);
    Ball* a = Catapult()->Busy();
    GameObject* ring = Button(h)->GetComponent<ButtonMy>()->animRing.get();
    // Paused after the launcher is ready, so the game state is the one thing that stands in the
    // way of the swap.
    GameEvent::SetGameStatus(GameState::Pause);
    Tap(h);
    EXPECT_FALSE(M().ballSwapping);
    EXPECT_FALSE(Tweens::IsTweening(ring));
    // The wait shows that the tap was dropped and not kept for later: the same bubble is in the
    // catapult and can still be shot.
    h.Seconds(1);
    EXPECT_EQ(Catapult()->Busy(), a);
    EXPECT_TRUE(a->newBall);
}

TEST_F(SwapButtonTest, APressThatBeganElsewhereDoesNotSwap) {
    test::GameHarness h(kRedBlue);
    ASSERT_TRUE(UntilReady(h));
    h.Seconds(0.5f);
    PointerOn(h);
    Vector2 on = Camera::main()->WorldToScreenPoint(Button(h)->position());
    // A world point away from the button. The press itself begins on the button, slides off to
    // this point and comes back, so the release happens over the button and just the forgotten
    // press can prevent the swap.
    Vector2 off = Camera::main()->WorldToScreenPoint({-2.5f, -5.5f, 0});
    LogCapture log;
    Input::InjectMouseMove(on);
    InputFrame(h);
    Input::InjectMouseButton(0, true, on);
    InputFrame(h);
    Input::InjectMouseMove(off);  // leaving the button forgets the press
    InputFrame(h);
    Input::InjectMouseMove(on);
    InputFrame(h);
    Input::InjectMouseButton(0, false, on);
    InputFrame(h);
    EXPECT_FALSE(log.Contains("touch"));
    EXPECT_FALSE(M().ballSwapping);
}

}  // namespace
}  // namespace gp
