// A level from first shot to its end: goals, stars, the score bar, the
// counters, the win sequence and running out of shots.
#include <gtest/gtest.h>

#include <cmath>

#include "model/LevelModel.h"
#include "play/LevelSession.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "rules/Counter.h"
#include "rules/AnimationManager.h"
#include "rules/PlayerProfile.h"
#include "rules/ProgressBarScript.h"
#include "core/GameStateStore.h"
#include "platform/Context.h"
#include "core/PrefKeys.h"
#include "platform/Prefs.h"
#include "platform/UIButton.h"
#include "support/GameHarness.h"
#include "support/RunBinary.h"
#include "support/PlayTest.h"
#include "tools/ScriptedPlayer.h"

namespace gp {
namespace {

// Builds a level text from the parts the tests vary. The default first star is low enough for a
// single match to reach it, which matters because a level is not won below its first star.
std::string Level(const std::string& mode, const std::string& grid, int shots, const std::string& stars = "20/500/900") {
    return "MODE " + mode + "\nSIZE 11/20\nLIMIT 0/" + std::to_string(shots) + "\nCOLOR LIMIT 3\nSTARS " + stars +
           "\n" + grid;
}

// Counts exact clip names among the sounds recorded since the recording was last cleared.
int Plays(const RecordingAudioDevice& audio, const std::string& clip) {
    int n = 0;
    for (auto& p : audio.Played())
        if (p.clip == clip) ++n;
    return n;
}

using LevelTest = test::PlayTest;

TEST_F(LevelTest, ClearingTheTopRowWinsAndFiresEveryShotLeft) {
    Open(Level("0", "3 3 0 0 0 0 0 0 0 0 0\n", 4));
    EXPECT_EQ(model().goalTotal(), 2);
    player.Shoot(player.CellCentre(0, 2));
    EXPECT_EQ(model().goalCount(), 2);
    const int64_t atWin = model().scoreAtWin();
    player.SettleEnd();
    EXPECT_EQ(player.state(), GameState::WinMenu);
    EXPECT_EQ(model().shotsLeft(), 0) << "the three shots left were fired";
    EXPECT_EQ(model().score(), atWin + 3 * 300) << "each fired shot is worth 300";
    EXPECT_EQ(session().shownScore(), model().score()) << "and the score shown counted them";
    EXPECT_EQ(Plays(audio(), "winSound"), 1);
    EXPECT_EQ(game().prefs().GetInt("Won", 0), 1);
    EXPECT_EQ(game().prefs().GetInt("Level.001.StarsCount", 0), model().stars());
    EXPECT_EQ(game().prefs().GetInt("Score1", 0), model().score());
}

TEST_F(LevelTest, ASecondWinRequestDoesNotStartTheSequenceAgain) {
    Open(Level("0", "3 3 0 0 0 0 0 0 0 0 0\n", 4));
    player.Shoot(player.CellCentre(0, 2));
    player.Frames(10);
    ASSERT_TRUE(GameEvent::In(player.scene())->winStarted);
    GameStateStore::Of(game()).Set(GameState::Playing);
    GameStateStore::Of(game()).Set(GameState::WinProcess);
    player.SettleEnd();
    EXPECT_EQ(Plays(audio(), "winSound"), 1);
    EXPECT_EQ(player.state(), GameState::WinMenu);
}

// A won level's field falls away in waves, so that no
// frame hands the physics hundreds of new bodies at once; all of it falls.
TEST_F(LevelTest, AWonFieldFallsInWaves) {
    std::string grid;
    for (int r = 0; r < 30; ++r) grid += "1 2 3 1 2 3 1 2 3 1 2\n";
    Open("MODE 0\nSIZE 11/40\nLIMIT 0/3\nCOLOR LIMIT 3\nSTARS 1/2/3\n" + grid);
    auto falling = [&] {
        int n = 0;
        for (Ball* b : player.scene().FindObjectsOfType<Ball>()) n += b->falling;
        return n;
    };
    session().Develop(DevAction::Win);
    int before = 0, waves = 0, most = 0;
    for (int i = 0; i < 60 * 4 && waves < 4; ++i) {
        player.Frames(1);
        int now = falling();
        if (now > before) {
            ++waves;
            most = std::max(most, now - before);
        }
        before = now;
    }
    EXPECT_EQ(waves, 4) << "330 bubbles fall in four frames";
    EXPECT_EQ(most, 100);
    player.SettleEnd();
    EXPECT_EQ(player.state(), GameState::WinMenu);
    EXPECT_TRUE(player.scene().FindObjectsOfType<Ball>().empty());
}

TEST_F(LevelTest, StarsAndBestScoreAreKeptOnlyWhenHigher) {
    game().prefs().SetInt("Level.001.StarsCount", 3);
    game().prefs().SetInt("Score1", 99999);
    Open(Level("0", "3 3 0 0 0 0 0 0 0 0 0\n", 2));
    player.Shoot(player.CellCentre(0, 2));
    player.SettleEnd();
    EXPECT_EQ(player.state(), GameState::WinMenu);
    EXPECT_EQ(game().prefs().GetInt("Level.001.StarsCount", 0), 3);
    EXPECT_EQ(game().prefs().GetInt("Score1", 0), 99999);
}

// The win is in the save file by the time "Level Cleared!" shows: a player
// who quits during the celebration keeps the stars, the best score, the
// life the win gives and the next level open.
TEST_F(LevelTest, AWinIsInTheSaveFileWhenLevelClearedShows) {
    test::TempDir dir;
    const std::string path = dir / "prefs.sqlite";
    ASSERT_TRUE(game().prefs().Open(path));
    Open(Level("0", "3 3 0 0 0 0 0 0 0 0 0\n", 4));
    PlayerProfile::Of(game()).SpendLife(2);  // room for the life the win gives
    const int lives = PlayerProfile::Of(game()).Lives();
    // As the game's loop does: what changed in a frame is written at its end.
    player.scene().onEndOfFrame = [this] { game().prefs().FlushIfDirty(); };
    ASSERT_TRUE(session().Release(AimInto({0, 2}).xy()));
    auto cleared = [&] {
        GameObject* banner = player.scene().Find("Canvas/LevelCleared");
        return banner && banner->activeSelf();
    };
    for (int frame = 0; frame < 600 && !cleared(); ++frame) player.Frames(1);
    ASSERT_TRUE(cleared());
    ASSERT_EQ(model().state(), PlayState::Won);
    Prefs file;  // what a restart would read
    ASSERT_TRUE(file.Open(path));
    EXPECT_EQ(keys::StarsCount(1).Get(file), model().stars());
    EXPECT_GE(model().stars(), 1);
    EXPECT_EQ(keys::Score(1).Get(file), model().score()) << "the bonus of the shots left included";
    EXPECT_EQ(keys::Lifes.Get(file), lives + 1);
    EXPECT_EQ(keys::Won.Get(file), 1);
    file.Close();
    player.SettleEnd();
    EXPECT_EQ(player.state(), GameState::WinMenu);
    EXPECT_EQ(PlayerProfile::Of(game()).Lives(), lives + 1) << "the life is given once";
}

TEST_F(LevelTest, RunningOutOfShotsLeadsToTheContinueOffer) {
    // Reds and stones, one shot: under the stones it pops nothing.
    Open(Level("0", "3 3 8 8 8 8 8 8 8 8 8\n", 1));
    std::vector<std::pair<GameState, double>> seen;
    int id = GameStateStore::Of(game()).OnStatus.Add([&](GameState st) { seen.emplace_back(st, player.scene().frameTime()); });
    player.Shoot(player.CellCentre(0, 5));
    player.Frames(120);
    GameStateStore::Of(game()).OnStatus.Remove(id);
    double outAt = -1, offerAt = -1;
    for (auto& [st, t] : seen) {
        if (st == GameState::OutOfMoves && outAt < 0) outAt = t;
        if (st == GameState::PreFailed && offerAt < 0) offerAt = t;
    }
    ASSERT_GE(outAt, 0);
    EXPECT_NEAR(offerAt - outAt, 1.5, 0.05) << "the offer comes 1.5 s after the shots ran out";
    EXPECT_EQ(player.state(), GameState::PreFailed);
    EXPECT_EQ(Plays(audio(), "OutOfMoves"), 1);
}

TEST_F(LevelTest, ShotsGivenBackBeforeTheCheckEndTheSequenceWithoutTheOffer) {
    Open(Level("0", "3 3 8 8 8 8 8 8 8 8 8\n", 1));
    player.Shoot(player.CellCentre(0, 5));
    ASSERT_EQ(player.state(), GameState::OutOfMoves);
    session().AddShots(1);
    player.Frames(120);
    EXPECT_EQ(player.state(), GameState::OutOfMoves);
}

TEST_F(LevelTest, AllPetsFreedBelowTheFirstStarWinsWithOneStar) {
    // A red pet between reds, stones around: every shot is red.
    Open(Level("2", "8 8 0 11 3 8 8 8 8 8 8\n", 3, "5000/8000/9000"));
    player.Shoot(player.CellCentre(0, 2));
    EXPECT_EQ(model().goalCount(), 1);
    EXPECT_EQ(model().state(), PlayState::Won);
    player.SettleEnd();
    EXPECT_EQ(player.state(), GameState::WinMenu) << "on to the win screen";
    EXPECT_EQ(model().stars(), 1);
    EXPECT_EQ(game().prefs().GetInt("Level.001.StarsCount", 0), 1);
}

TEST_F(LevelTest, StarsBarAndMarkers) {
    test::GameHarness h(Level("0", "1 1 1 1 1 1 1 1 1 1 1\n", 20, "1000/2000/3000"));
    h.Frames(2);
    GameObject* bar = h.scene->Find("Canvas/ProgressBar");
    ASSERT_NE(bar, nullptr);
    float W = bar->GetComponent<UIRect>()->size.x;
    EXPECT_NEAR(bar->Find("Star1")->localPosition().x, W * 33 / 100 - W / 2, 1e-3);
    EXPECT_NEAR(bar->Find("Star2")->localPosition().x, W * 66 / 100 - W / 2, 1e-3);
    auto* progress = ProgressBarScript::In(*h.scene);
    struct Case {
        int score;
        float fill;
    } cases[] = {{0, 0}, {1500, 0.5f}, {2000, 2.f / 3}, {3000, 1}, {4500, 1}, {100, 1.f / 30}};
    for (auto& c : cases) {
        progress->UpdateDisplay(ProgressBarScript::Fill(c.score, 1000, 3000));
        EXPECT_NEAR(progress->value(), c.fill, 1e-4) << c.score;
    }
}

// The largest thresholds a level may give, and a score past 32 bits: the
// markers and the fill are reckoned without overflow.
TEST_F(LevelTest, StarsAtTheLargestThresholds) {
    test::GameHarness h(Level("0", "1 1 1 1 1 1 1 1 1 1 1\n", 20, "50000000/90000000/100000000"));
    h.Frames(2);
    GameObject* bar = h.scene->Find("Canvas/ProgressBar");
    ASSERT_NE(bar, nullptr);
    float W = bar->GetComponent<UIRect>()->size.x;
    EXPECT_NEAR(bar->Find("Star1")->localPosition().x, W * 50 / 100 - W / 2, 1e-3);
    EXPECT_NEAR(bar->Find("Star2")->localPosition().x, W * 90 / 100 - W / 2, 1e-3);
    EXPECT_NEAR(ProgressBarScript::Fill(75'000'000, 50'000'000, 100'000'000), 0.75f, 1e-4);
    ProgressBarScript::In(*h.scene)->UpdateDisplay(ProgressBarScript::Fill(int64_t(5'000'000'000), 50'000'000, 100'000'000));
    EXPECT_NEAR(ProgressBarScript::In(*h.scene)->value(), 1.f, 1e-4);
}

TEST_F(LevelTest, ComboClips) {
    struct Case {
        int combo;
        std::vector<int> clips;
    } cases[] = {{0, {}}, {1, {0}}, {5, {4}}, {6, {4, 3}}, {9, {4, 3}}};
    for (const Case& c : cases) EXPECT_EQ(LevelSession::ComboClips(c.combo), c.clips) << c.combo;
}

TEST_F(LevelTest, TheCountersShowTheLevel) {
    test::GameHarness h(Level("2", "1 9 1 1 1 1 1 1 10 1 1\n", 8));
    h.Frames(240);
    auto text = [&](const char* name) { return h.scene->Find(std::string("Canvas/") + name)->GetComponent<UIText>(); };
    EXPECT_EQ(text("Target")->text, "0/2");
    EXPECT_EQ(text("Level")->text, "1");
    EXPECT_EQ(text("Moves")->text, "8");
    EXPECT_NE(text("Moves")->color(), Color::Red());
    ASSERT_EQ(GameStateStore::Of(h.game).Get(), GameState::Playing);
    h.session().Develop(DevAction::OneShot);
    h.audio.Clear();
    h.Frames(2);
    EXPECT_EQ(text("Moves")->color(), Color::Red());
    EXPECT_TRUE(text("Moves")->outline);
    EXPECT_EQ(Plays(h.audio, "alert"), 1) << "the label pulses with the alert";
    h.Frames(60);
    EXPECT_GE(Plays(h.audio, "alert"), 2) << "and again whenever its pulse has ended";
    h.session().AddShots(9);
    h.audio.Clear();
    h.Frames(60);
    EXPECT_EQ(text("Moves")->text, "10");
    EXPECT_EQ(text("Moves")->color(), Color::Red()) << "nothing turns it back";
    EXPECT_EQ(Plays(h.audio, "alert"), 0);
}

}  // namespace
}  // namespace gp

namespace gp {
namespace {

// The back key pressed for a frame and let go.
void BackKey(test::GameHarness& h) {
    Input::InjectKey(KeyCode::Escape, true);
    h.Frames(1);
    Input::InjectKey(KeyCode::Escape, false);
    h.Frames(1);
}

TEST(Pause, TheBackKeyPausesAndAgainResumesASecondLater) {
    test::GameHarness h("MODE 0\nSIZE 11/20\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 20/500/900\n1 1 1 1 1 1 1 1 1 1 1\n");
    h.Frames(200);
    ASSERT_EQ(GameStateStore::Of(h.game).Get(), GameState::Playing);
    auto press = [&] { BackKey(h); };
    press();
    EXPECT_EQ(GameStateStore::Of(h.game).Get(), GameState::Pause);
    EXPECT_NE(h.scene->Find("Canvas/exitPage"), nullptr) << "the pause page, even the first time in a run";
    EXPECT_EQ(h.scene->Find("Canvas/ratePage"), nullptr) << "never the rating invitation over a level";
    h.Frames(30);
    EXPECT_EQ(GameStateStore::Of(h.game).Get(), GameState::Pause) << "stays paused";
    press();
    EXPECT_EQ(GameStateStore::Of(h.game).Get(), GameState::WaitAfterClose);
    EXPECT_EQ(h.scene->Find("Canvas/exitPage"), nullptr);
    h.Frames(60);
    EXPECT_EQ(GameStateStore::Of(h.game).Get(), GameState::Playing);
}

// Paused while the goal banner is up, the level opens again after the
// pause: the banner is seen, then play (Escape there once skipped the
// banner and the tutorial for good).
TEST(Pause, APauseWhileTheLevelOpensLeavesItsGoalBannerToBeSeenAfter) {
    test::GameHarness h("MODE 0\nSIZE 11/20\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 20/500/900\n1 1 1 1 1 1 1 1 1 1 1\n");
    GameObject* banner = nullptr;
    for (int i = 0; i < 120 && !banner; ++i) {
        h.Frames(1);
        banner = h.scene->Find("Canvas/PrePlayBanner");
    }
    ASSERT_NE(banner, nullptr) << "the goal banner comes up";
    auto back = [&] { BackKey(h); };
    back();
    ASSERT_EQ(GameStateStore::Of(h.game).Get(), GameState::Pause);
    h.Seconds(3);
    EXPECT_EQ(GameStateStore::Of(h.game).Get(), GameState::Pause) << "the banner's end plays nothing on";
    back();
    bool seen = false;
    for (int i = 0; i < 60 * 6 && GameStateStore::Of(h.game).Get() != GameState::Playing; ++i) {
        h.Frames(1);
        seen = seen || h.scene->Find("Canvas/PrePlayBanner") != nullptr;
    }
    EXPECT_TRUE(seen) << "the banner again after the pause";
    EXPECT_EQ(GameStateStore::Of(h.game).Get(), GameState::Playing);
}

// A pause asked for while play is resuming calls the resume off: the level
// stays paused behind its page, however long, and a resume after it again
// takes its full second.
TEST(Pause, APauseDuringTheResumeHoldsUntilItIsClosed) {
    test::GameHarness h("MODE 0\nSIZE 11/20\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 20/500/900\n1 1 1 1 1 1 1 1 1 1 1\n");
    h.Frames(200);
    ASSERT_EQ(GameStateStore::Of(h.game).Get(), GameState::Playing);
    auto back = [&] { BackKey(h); };
    back();  // pause
    back();  // resume: a second to go
    ASSERT_EQ(GameStateStore::Of(h.game).Get(), GameState::WaitAfterClose);
    h.Frames(40);
    back();  // paused again before play went on
    ASSERT_EQ(GameStateStore::Of(h.game).Get(), GameState::Pause);
    h.Frames(180);
    EXPECT_EQ(GameStateStore::Of(h.game).Get(), GameState::Pause) << "the first resume was called off";
    back();
    ASSERT_EQ(GameStateStore::Of(h.game).Get(), GameState::WaitAfterClose);
    h.Frames(50);
    EXPECT_EQ(GameStateStore::Of(h.game).Get(), GameState::WaitAfterClose) << "a full second from this resume";
    h.Frames(20);
    EXPECT_EQ(GameStateStore::Of(h.game).Get(), GameState::Playing);
}

// A level the model has decided cannot be paused, even while its last
// shot's pops are still being shown: neither the back key nor the pause
// button opens the page, and the win goes on to its screen.
TEST_F(LevelTest, ALevelDecidedWhileItsLastShotIsShownCannotBePaused) {
    Open(Level("0", "3 3 0 0 0 0 0 0 0 0 0\n", 4));
    ASSERT_TRUE(session().Release(AimInto({0, 2}).xy()));
    for (int frame = 0; frame < 300 && model().state() != PlayState::Won; ++frame) player.Frames(1);
    ASSERT_EQ(model().state(), PlayState::Won);
    ASSERT_FALSE(LevelHasEnded(player.state())) << "the view is still showing the shot";
    Input::InjectKey(KeyCode::Escape, true);
    player.Frames(1);
    Input::InjectKey(KeyCode::Escape, false);
    player.scene().Find("Canvas/Pause")->GetComponent<UIButton>()->onClick.Invoke();
    player.Frames(1);
    EXPECT_NE(player.state(), GameState::Pause);
    EXPECT_EQ(player.scene().Find("Canvas/exitPage"), nullptr);
    EXPECT_EQ(player.scene().Find("Canvas/ratePage"), nullptr);
    player.SettleEnd();
    EXPECT_EQ(player.state(), GameState::WinMenu);
}

}  // namespace
}  // namespace gp

namespace gp {
namespace {

// Once a level is decided there is nothing to pause: the back key neither
// opens the card nor stops the sequence, and a resume cannot start it over.
TEST_F(LevelTest, AfterTheEndTheBackKeyAndAResumeChangeNothing) {
    struct Case {
        const char* what;
        std::string level;
        ItemColor colour;
        int row, col;
        GameState end;
    };
    const Case cases[] = {
        {"won", Level("0", "3 3 0 0 0 0 0 0 0 0 0\n", 2), ItemColor::RED, 0, 2, GameState::WinMenu},
        {"out of shots", Level("0", "3 3 8 8 8 8 8 8 8 8 8\n", 1), ItemColor::RED, 0, 5, GameState::PreFailed},
    };
    for (const Case& c : cases) {
        ScriptedPlayer p;
        std::string error;
        ASSERT_TRUE(p.Open(1, c.level, error)) << error;
        ASSERT_TRUE(p.WaitReady());
        p.Shoot(p.CellCentre(c.row, c.col));
        ASSERT_TRUE(LevelHasEnded(p.state())) << c.what << ": " << ToString(p.state());
        std::vector<GameState> told;
        int id = GameStateStore::Of(p.context()).OnStatus.Add([&](GameState st) { told.push_back(st); });
        Input::InjectKey(KeyCode::Escape, true);
        p.Frames(1);
        Input::InjectKey(KeyCode::Escape, false);
        p.Frames(1);
        EXPECT_EQ(p.scene().Find("Canvas/ratePage"), nullptr) << c.what << ": no pause page";
        EXPECT_EQ(p.scene().Find("Canvas/exitPage"), nullptr) << c.what << ": no pause page";
        // Its resume button, pressed all the same, resumes nothing.
        p.scene().Find("Canvas")->Find("exitPage")->GetComponent<AnimationManager>()->CloseMenu();
        p.SettleEnd();
        GameStateStore::Of(p.context()).OnStatus.Remove(id);
        EXPECT_EQ(p.state(), c.end) << c.what;
        for (GameState st : told) {
            EXPECT_NE(st, GameState::Pause) << c.what;
            EXPECT_NE(st, GameState::WaitAfterClose) << c.what;
            EXPECT_NE(st, GameState::Playing) << c.what;
        }
        auto& heard = static_cast<RecordingAudioDevice&>(p.context().audio());
        EXPECT_EQ(Plays(heard, c.end == GameState::WinMenu ? "winSound" : "OutOfMoves"), 1) << c.what;
    }
}

}  // namespace
}  // namespace gp

