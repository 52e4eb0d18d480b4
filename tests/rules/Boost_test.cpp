// The boosters: bought on the map for the next level (kept in the store
// until it starts, never sold twice), bought during a level, what each
// switches on, and what a press or a purchase without the gems does.
#include "rules/Boost.h"

#include "core/GameStateStore.h"
#include "platform/Context.h"
#include "rules/PlayerProfile.h"

#include <gtest/gtest.h>

#include "model/Geometry.h"
#include "model/LevelModel.h"
#include "play/LevelSession.h"

#include <optional>
#include <string>

#include "play/DrawLine.h"
#include "platform/Camera.h"
#include "platform/GameObject.h"
#include "platform/UIText.h"
#include "core/PrefKeys.h"
#include "progress/InitScript.h"
#include "progress/LevelReachedEventArgs.h"
#include "rules/AnimationManager.h"
#include "rules/BoostShop.h"
#include "rules/MenuManager.h"
#include "core/LevelRecord.h"
#include "support/GameHarness.h"
#include "support/PlayTest.h"
#include "tools/ScriptedPlayer.h"

namespace gp {
namespace {

// A bubble up on the left and the goal in the top right corner: aiming up
// and right meets the right wall, with the whole field open after it.
const std::string kOpenField =
    "MODE 0\nSIZE 11/20\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 20/200/300\nPOWERUPS 1/1/1/1\n"
    "0 0 0 0 0 0 0 0 0 0 3\n0 0 0 0 0 0 0 0 0 0 0\n0 0 3 0 0 0 0 0 0 0 0\n";

// Gives null when the screen or the button is missing. The button is found by the booster type's
// text under "Boosts/", so the object names in the scene must match ToString.
Boost* Button(Scene& s, const std::string& screen, BoostType type) {
    GameObject* holder = s.Find(screen);
    GameObject* o = holder ? holder->Find(std::string("Boosts/") + ToString(type)) : nullptr;
    return o ? o->GetComponent<Boost>() : nullptr;
}

// Reached through the MenuManager's own reference, so tests can read prices while the shop is
// closed. Null when the scene has no manager or the manager has no shop.
BoostShop* Shop(const Scene& s) {
    MenuManager* m = MenuManager::In(s);
    GameObject* o = m ? m->MenuBoostShop.get() : nullptr;
    return o ? o->GetComponent<BoostShop>() : nullptr;
}

// A scene without a shop counts as closed; the first test keeps the second from dereferencing
// null.
bool ShopOpen(const Scene& s) { return Shop(s) && Shop(s)->gameObject()->activeSelf(); }

// The map with the pre-level screen of level 4 open (a level without a
// tutorial screen), level 4 being the open field above.
class MapToLevel : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(test::PrepareHeadless(scene.context()));
        scene.context().SetAudio(&audio);
        // Only the text of level 4 is replaced; other paths still go to the resources, with their
        // error passed on. The hook has to be in place before the level starts.
        LevelTexts::Of(scene.context()).load = [](const std::string& path,
                                                  std::string& error) -> std::optional<std::string> {
            if (path == "Levels/4") return kOpenField;
            return Resources::LoadText(path, &error);
        };
        // Physics gets its screen-to-world conversion from this scene's main camera, looked up at
        // each call, so it stays right after the change from map to level.
        scene.physics().screenToWorld = [this](Vector2 p) { return Camera::ScreenToWorldMain(scene, p).xy(); };
        scene.LoadSceneNow("mapNew");
        scene.Tick(1.f / 60);
        LevelSelection::Of(scene.context()).Invoke(nullptr, LevelReachedEventArgs(4));
        scene.RunFrames(60);
    }
    void TearDown() override { scene.context().SetAudio(nullptr); }
    // Follows the player's path: the button opens the shop for that type, and the shop then buys
    // it. The player needs enough gems. The assertion leaves only this helper, so callers check
    // the result themselves.
    void Buy(BoostType type) {
        Button(scene, "MenuPlay", type)->OnClickBoost();
        ASSERT_TRUE(ShopOpen(scene));
        Shop(scene)->BuyBoost();
        scene.RunFrames(30);
    }
    // Play, into the level, until a bubble can be shot.
    void StartLevel() {
        scene.Find("MenuPlay")->GetComponent<AnimationManager>()->Play();
        // Both waits stop as soon as their condition holds. The limits, 120 frames or two seconds
        // for the scene and 900 or fifteen seconds for the first shot, only keep a failing test
        // from running forever.
        for (int i = 0; i < 120 && scene.activeSceneName() != "game"; ++i) scene.RunFrames(1);
        ASSERT_EQ(scene.activeSceneName(), "game");
        for (int i = 0; i < 900 && !ScriptedPlayer::ShotPossible(scene); ++i) scene.RunFrames(1);
        ASSERT_TRUE(ScriptedPlayer::ShotPossible(scene))
            << ToString(GameStateStore::Of(scene.context()).Get()) << " " << (LevelSession::In(scene) ? "session" : "none") << " "
            << AnimationManager::ActiveScreens(scene).size() << " screens open";
    }
    RecordingAudioDevice audio{16};
    Scene scene;
};

TEST_F(MapToLevel, TheAimBoosterBoughtOnTheMapLengthensTheLineFromTheFirstShot) {
    // Taken before the purchase, so the expected balance is this number less the shop's own price
    // and stays right if prices change.
    const int gems = PlayerProfile::Of(scene.context()).Gems();
    Buy(BoostType::AimBoost);
    EXPECT_TRUE(BoostVariables::Of(scene.context()).AimBoost());
    EXPECT_EQ(PlayerProfile::Of(scene.context()).Gems(), gems - Shop(scene)->Price(BoostType::AimBoost));
    EXPECT_TRUE(Button(scene, "MenuPlay", BoostType::AimBoost)->checked());
    StartLevel();
    // Aim up and right: the line bends at the right wall with room beyond.
    const Vector2 from = geometry::kCatapult;
    const Vector2 aim{3.9f, -1.5f};
    (void)from;
    // The mouse works in screen points, so the world position is converted by the level's camera.
    // The button is pressed and not released in this test: the line is measured while aiming.
    Input::InjectMouseMove(Camera::MainOf(&scene)->WorldToScreenPoint(Vector3(aim)));
    Input::InjectMouseButton(0, true, Camera::MainOf(&scene)->WorldToScreenPoint(Vector3(aim)));
    for (int i = 0; i < 2; ++i) {
        Input::BeginFrame();
        scene.Tick(1.f / 60);
    }
    DrawLine* line = scene.Find("AimingLine")->GetComponent<DrawLine>();
    const LevelModel& m = LevelSession::In(scene)->model();
    EXPECT_TRUE(m.aimBoost());
    EXPECT_EQ(m.LineLength(), LevelModel::kLongLineLength);
    // The visible line cannot be longer than its path, so the expected length is the shorter of
    // the path and the long line. Dots times spacing gives whole steps only, which the tolerance
    // of 0.6 allows for.
    const float path = m.Preview(aim).path.length;
    EXPECT_NEAR(float(line->ShownDots()) * DrawLine::kSpacing, std::min(path, LevelModel::kLongLineLength), 0.6f)
        << "the long line, already on the first aim";
    GameObject* marker = scene.Find("boxCatapult/aim_boost_effect");
    EXPECT_NE(marker, nullptr) << "the catapult shows the booster";
}

TEST_F(MapToLevel, TheColourBubbleBoughtOnTheMapCostsGemsThereAndIsTheLevelsFirstBubble) {
    const int gems = PlayerProfile::Of(scene.context()).Gems();
    Buy(BoostType::ColorBallBoost);
    EXPECT_EQ(PlayerProfile::Of(scene.context()).Gems(), gems - Shop(scene)->Price(BoostType::ColorBallBoost));
    EXPECT_TRUE(Button(scene, "MenuPlay", BoostType::ColorBallBoost)->checked());
    // With no ball on the map the purchase cannot be applied at once. It has to be carried into
    // the level, where the checks below look for it.
    EXPECT_TRUE(scene.FindObjectsOfType<Ball>().empty()) << "nothing to convert on the map";
    StartLevel();
    const LevelModel& m = LevelSession::In(scene)->model();
    ASSERT_GT(m.LauncherCount(), 0);
    // The model's first launcher bubble and the ball shown in the catapult are separate objects,
    // so both are checked. The kept booster must then be cleared, or a later level would get it
    // too.
    EXPECT_TRUE(m.Launcher(0).colorBubble) << "the gems bought the first bubble of the level";
    EXPECT_TRUE(LevelSession::In(scene)->catapultBall()->colorBubble) << "and it wears the rainbow";
    EXPECT_FALSE(BoostVariables::Of(scene.context()).ColorBallBoost()) << "and only that one";
}

TEST_F(MapToLevel, TooFewGemsKeepTheShopOpenAndSpendNothing) {
    // One gem short of the price is the largest balance that must still be refused.
    PlayerProfile::Of(scene.context()).SetGems(Shop(scene)->Price(BoostType::ExtraSwitchBallsBoost) - 1);
    const int gems = PlayerProfile::Of(scene.context()).Gems();
    // The button opens the shop even without enough gems; the refusal comes at Buy.
    Button(scene, "MenuPlay", BoostType::ExtraSwitchBallsBoost)->OnClickBoost();
    Shop(scene)->BuyBoost();
    scene.RunFrames(30);
    EXPECT_TRUE(ShopOpen(scene));
    EXPECT_EQ(PlayerProfile::Of(scene.context()).Gems(), gems);
    const std::string price = std::to_string(Shop(scene)->Price(BoostType::ExtraSwitchBallsBoost));
    EXPECT_EQ(scene.Find("MenuBoostShop/Panel/Note")->GetComponent<UIText>()->text, "You need " + price + " gems")
        << "the shop says why Buy did nothing";
    EXPECT_FALSE(BoostVariables::Of(scene.context()).ExtraSwitchBallsBoost());
    EXPECT_FALSE(Button(scene, "MenuPlay", BoostType::ExtraSwitchBallsBoost)->checked());
    // Exactly the price is enough, and leaves nothing.
    PlayerProfile::Of(scene.context()).SetGems(Shop(scene)->Price(BoostType::ExtraSwitchBallsBoost));
    // The note is refreshed by a running frame and not by SetGems, so one frame has to pass before
    // it is read.
    scene.RunFrames(1);
    EXPECT_EQ(scene.Find("MenuBoostShop/Panel/Note")->GetComponent<UIText>()->text, "") << "enough now";
    // No frame runs between the purchase and the checks: booster and balance must have changed
    // when the call returns.
    Shop(scene)->BuyBoost();
    EXPECT_TRUE(BoostVariables::Of(scene.context()).ExtraSwitchBallsBoost());
    EXPECT_EQ(PlayerProfile::Of(scene.context()).Gems(), 0);
}

TEST_F(MapToLevel, ABoosterBoughtBeforeTheLevelIsKeptUntilItStartsAndNotSoldTwice) {
    PlayerProfile& wallet = PlayerProfile::Of(scene.context());
    // A fixed balance lets the loop below compare with one number: 20 less the price of a single
    // purchase.
    wallet.SetGems(20);
    Buy(BoostType::AimBoost);
    const int left = 20 - Shop(scene)->Price(BoostType::AimBoost);
    EXPECT_EQ(keys::boostAim.Get(scene.context().prefs()), 1) << "stored with its charge";
    // The purchase leaves its own screen open; it is closed before the pre-level buttons are
    // pressed again.
    MenuManager::In(scene)->MenuPurchased->GetComponent<AnimationManager>()->CloseMenu();
    scene.RunFrames(30);
    for (int again = 0; again < 2; ++again) {
        Button(scene, "MenuPlay", BoostType::AimBoost)->OnClickBoost();
        scene.RunFrames(30);
        EXPECT_FALSE(ShopOpen(scene)) << "an active booster is not offered again";
        // This call goes past the shop, so the refusal must also sit in the purchase itself and
        // not just in the button press.
        Button(scene, "MenuPlay", BoostType::AimBoost)->BuyBoost(BoostType::AimBoost, 1, 8);
        EXPECT_EQ(wallet.Gems(), left) << "nor sold";
    }
    // The pre-level screen closed and opened again: the booster is still there.
    scene.Find("MenuPlay")->GetComponent<AnimationManager>()->CloseMenu();
    scene.RunFrames(30);
    // Selecting the level again opens the pre-level screen anew, so the mark checked next must
    // come from what was kept.
    LevelSelection::Of(scene.context()).Invoke(nullptr, LevelReachedEventArgs(4));
    scene.RunFrames(60);
    EXPECT_TRUE(Button(scene, "MenuPlay", BoostType::AimBoost)->checked());
    StartLevel();
    // The booster changes hands at the start: the level's model has it, and the stored key is
    // removed altogether, not set to 0.
    EXPECT_TRUE(LevelSession::In(scene)->model().aimBoost()) << "the level starts with it";
    EXPECT_FALSE(keys::boostAim.Has(scene.context().prefs())) << "and it is kept no longer";
}

// The boosters are paid from the one wallet the map's bar shows.
TEST_F(MapToLevel, EveryScreenThatSellsShowsTheWallet) {
    PlayerProfile::Of(scene.context()).SetGems(20);
    scene.RunFrames(2);
    // A missing object or label reads as "(none)", so a failed comparison tells it apart from a
    // label with empty text.
    auto shown = [&](const std::string& path) {
        GameObject* o = scene.Find(path);
        UIText* t = o ? o->GetComponent<UIText>() : nullptr;
        return t ? t->text : std::string("(none)");
    };
    EXPECT_EQ(shown("GemsBar/Gems"), "20") << "the map's bar";
    EXPECT_EQ(shown("MenuPlay/Panel/Wallet/Gems"), "20") << "the pre-level screen, under its boosters' prices";
    Button(scene, "MenuPlay", BoostType::AimBoost)->OnClickBoost();
    scene.RunFrames(30);
    ASSERT_TRUE(ShopOpen(scene));
    EXPECT_EQ(shown("MenuBoostShop/Wallet/Gems"), "20") << "the booster shop";
    Shop(scene)->BuyBoost();
    scene.RunFrames(30);
    // Both labels are compared with the same remainder, so a screen still showing the 20 from
    // before the purchase fails.
    const std::string left = std::to_string(20 - Shop(scene)->Price(BoostType::AimBoost));
    EXPECT_EQ(shown("MenuPlay/Panel/Wallet/Gems"), left) << "what is left after the purchase";
    EXPECT_EQ(shown("GemsBar/Gems"), left);
}

class InLevel : public test::PlayTest {
protected:
    // The base fixture has to be set up first, since Open builds the level on it. Each test then
    // starts in the open field without passing through the map.
    void SetUp() override {
        test::PlayTest::SetUp();
        Open(kOpenField);
    }
    // Inside a level the booster buttons hang under Canvas, not MenuPlay. The button is returned
    // so that a test can watch its mark.
    Boost* Press(BoostType type) {
        Boost* b = Button(player.scene(), "Canvas", type);
        b->OnClickBoost();
        return b;
    }
};

TEST_F(InLevel, TheColourBubblesCheckMarkGoesWithTheNextShot) {
    Boost* colour = Press(BoostType::ColorBallBoost);
    ASSERT_TRUE(ShopOpen(player.scene()));
    Shop(player.scene())->BuyBoost();
    // Here a bubble is already in the catapult, so the purchase converts it at once, in the model
    // and on screen, with no frame in between.
    EXPECT_TRUE(model().Launcher(0).colorBubble);
    EXPECT_TRUE(Catapult()->colorBubble);
    EXPECT_TRUE(colour->checked());
    player.Frames(30);
    MenuManager::In(player.scene())->MenuPurchased->GetComponent<AnimationManager>()->CloseMenu();
    // Counted from 0, cell (2, 2) of kOpenField is the lone 3 on the left, so the shot has a
    // bubble to aim at.
    player.Shoot(player.CellCentre(2, 2));
    EXPECT_FALSE(colour->checked());
}

TEST_F(InLevel, ABoosterBoughtInALevelIsThatLevelsOnly) {
    const int gems = PlayerProfile::Of(game()).Gems();
    Press(BoostType::ExtraSwitchBallsBoost);
    Shop(player.scene())->BuyBoost();
    EXPECT_EQ(PlayerProfile::Of(game()).Gems(), gems - Shop(player.scene())->Price(BoostType::ExtraSwitchBallsBoost));
    // In a level the purchase goes straight to the running session. The variables that carry a
    // booster from the map to a level must stay unset.
    EXPECT_FALSE(BoostVariables::Of(game()).ExtraSwitchBallsBoost()) << "nothing is kept for another level";
    player.Frames(60);
    // Slots count from 0: the usual two are 0 and 1, and the booster adds slot 2, which needs both
    // a model entry and a ball.
    EXPECT_EQ(model().LauncherCount(), 3) << "the extra slot holds a bubble";
    EXPECT_NE(session().launcherBall(2), nullptr);
    // The same text is opened again, so only the new session can explain the count going back from
    // 3 to 2.
    Open(kOpenField);
    player.Frames(60);
    EXPECT_EQ(model().LauncherCount(), 2) << "the next level starts without it";
    EXPECT_EQ(session().launcherBall(2), nullptr);
}

TEST_F(InLevel, APressIsIgnoredWhileAShotFliesItsMarkShowsOrThePowerUpWaits) {
    enum class Why { Flying, Checked, PowerUp };
    // The rounds share one level, and the order matters: Flying comes first, while the level has
    // no booster yet.
    for (Why why : {Why::Flying, Why::Checked, Why::PowerUp}) {
        if (why == Why::Checked) {
            // A null result means the booster was accepted; without it there would be no mark to
            // test.
            ASSERT_EQ(session().UseBooster(BoostType::AimBoost), nullptr);
        }
        Boost* aim = Button(player.scene(), "Canvas", BoostType::AimBoost);
        aim->gameObject()->SetActive(false);
        aim->gameObject()->SetActive(true);  // shown again: its mark follows the level's booster
        if (why == Why::PowerUp) {
            // The lamp needs stock to be used, so one is added first.
            session().Restock(ItemColor::YELLOW, 1);
            ASSERT_EQ(session().UseLamp(ItemColor::YELLOW), nullptr);
        }
        // The blocked state stands for the flying shot; no bubble is really fired.
        if (why == Why::Flying) GameEvent::In(player.scene())->gameStatus = GameState::BlockedGame;
        aim->OnClickBoost();
        EXPECT_FALSE(ShopOpen(player.scene())) << int(why);
        // Playing is restored so that one round's state cannot be what blocks the press in the
        // next.
        GameEvent::In(player.scene())->gameStatus = GameState::Playing;
    }
}

}  // namespace
}  // namespace gp
