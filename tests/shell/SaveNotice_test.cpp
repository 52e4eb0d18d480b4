// The player is told when progress is not reaching the save file, and a
// save that cannot be written is still the player's own: the game starts
// where they were, never as a new player.
#include "shell/SaveNotice.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "core/PrefKeys.h"
#include "platform/Canvas.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/UIRect.h"
#include "platform/Prefs.h"
#include "shell/splash.h"
#include "support/FaultyDisk.h"
#include "support/GameHarness.h"
#include "support/RunBinary.h"
#include "support/SceneHarness.h"
#include "tools/ScriptedPlayer.h"

namespace gp {
namespace {

namespace fs = std::filesystem;
using Disk = test::FaultyDisk::State;

// The save of a player who has heard the story and won level 1.
void MakeSave(const std::string& file) {
    Prefs p;
    ASSERT_TRUE(p.Open(file));
    keys::story.Set(p, "told");
    keys::StarsCount(1).Set(p, 3);
}

TEST(SaveNotice, ASaveThatCannotBeWrittenStartsThePlayersOwnGameAndSaysWhy) {
    struct Case {
        const char* what;
        Disk disk;
        std::function<void(const std::string& file)> make;
        bool newGame;
        std::string says;  // how the notice starts
        std::string ends = "";
    };
    const Case cases[] = {
        {"a read-only folder", Disk::ReadOnly, MakeSave, false, "Progress can't be saved: the save folder is read-only"},
        {"a full disk", Disk::Full, MakeSave, false, "Progress can't be saved: the disk is full"},
        {"a damaged file", Disk::Healthy,
         [](const std::string& file) { std::ofstream(file, std::ios::binary) << std::string(4096, 'x'); }, true,
         "The save file was damaged: it was kept as prefs.sqlite.damaged-", " and a new game began"},
        {"a file SQLite reads but will not write", Disk::Healthy,
         [](const std::string& file) {
             MakeSave(file);
             std::fstream f(file, std::ios::binary | std::ios::in | std::ios::out);
             f.seekp(18);
             f.put(3);  // the format's write version; SQLite writes 1 and 2
         },
         false, "The save file was damaged: it was kept as prefs.sqlite.damaged-",
         " and your progress was copied into a new one"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        test::TempDir dir;
        const std::string file = Prefs::FilePathIn(dir.path().string());
        c.make(file);
        test::FaultyDisk disk(c.disk);
        Context game;
        game.prefs().Open(file);
        test::SceneHarness h(game);
        h.scene->onEndOfFrame = [&game] { game.prefs().FlushIfDirty(); };
        h.Open("splash");
        h.Seconds(splash::kSeconds + 1);
        ASSERT_EQ(h.scene->activeSceneName(), "menu");
        EXPECT_EQ(h.Shown("story"), c.newGame) << "the story plays for a new player only";
        EXPECT_EQ(keys::StarsCount(1).Get(game.prefs()), c.newGame ? 0 : 3);
        const std::string shown = SaveNotice::Shown(*h.scene);
        EXPECT_EQ(shown.rfind(c.says, 0), 0u) << shown;
        EXPECT_TRUE(shown.ends_with(c.ends)) << shown;

        disk.Set(Disk::Healthy);
        h.Seconds(float(Prefs::kRetryFlushes + 10) / 60);
        EXPECT_FALSE(game.prefs().Dirty()) << "written once the disk takes it";
        if (c.disk != Disk::Healthy) {
            EXPECT_EQ(SaveNotice::Shown(*h.scene), SaveNotice::kSavedAgain);
        }
        h.Seconds(SaveNotice::kKeptAsideSeconds);
        EXPECT_EQ(SaveNotice::Shown(*h.scene), "") << "gone once all is well";
    }
}

// Room runs out in the middle of a level: the win shows as ever, the strip
// says it is not saved, and once there is room it reaches the file.
TEST(SaveNotice, AWinOnAFullDiskIsShownAsUnsavedAndWrittenOnceThereIsRoom) {
    test::TempDir dir;
    const std::string file = Prefs::FilePathIn(dir.path().string());
    test::FaultyDisk disk;
    ScriptedPlayer player;
    ASSERT_TRUE(test::PrepareHeadless(player.context()));
    Prefs& prefs = player.context().prefs();
    ASSERT_TRUE(prefs.Open(file));
    std::string error;
    ASSERT_TRUE(player.Open(1, "MODE 0\nSIZE 11/20\nLIMIT 0/4\nCOLOR LIMIT 3\nSTARS 20/500/900\n3 3 0 0 0 0 0 0 0 0 0\n",
                            error))
        << error;
    ASSERT_TRUE(player.WaitReady());
    SaveNotice::Ensure(player.scene());
    player.scene().onEndOfFrame = [&prefs] { prefs.FlushIfDirty(); };
    disk.Set(Disk::Full);
    player.Shoot(player.CellCentre(0, 2));
    player.SettleEnd();
    player.Frames(1);  // the notice reads the store in the frame after a flush
    ASSERT_EQ(player.state(), GameState::WinMenu);
    const int stars = keys::StarsCount(1).Get(prefs);
    ASSERT_GT(stars, 0);
    EXPECT_EQ(SaveNotice::Shown(player.scene()), "Progress can't be saved: the disk is full");
    {
        Prefs onDisk;
        onDisk.Open(file);
        EXPECT_EQ(keys::StarsCount(1).Get(onDisk), 0) << "not written, and not shown as written";
    }

    disk.Set(Disk::Healthy);
    player.Frames(2);
    EXPECT_EQ(SaveNotice::Shown(player.scene()), SaveNotice::kSavedAgain);
    Prefs onDisk;
    ASSERT_TRUE(onDisk.Open(file));
    EXPECT_EQ(keys::StarsCount(1).Get(onDisk), stars);
}

// The strip lies in the banner's band at the bottom of the screen, over any
// banner, and the game lays itself out above it while it shows, banner or
// not: laid out with the game, or over a game laid out on the whole screen,
// it covered the pots of every level and what they show.
TEST(SaveNotice, WhileItShowsTheGameKeepsClearOfItsStrip) {
    test::TempDir dir;
    const std::string file = Prefs::FilePathIn(dir.path().string());
    MakeSave(file);
    test::FaultyDisk disk(Disk::ReadOnly);
    Context game;
    game.prefs().Open(file);
    test::SceneHarness h(game);
    h.scene->onEndOfFrame = [&game] { game.prefs().FlushIfDirty(); };
    h.Open("splash");
    h.Frames(2);
    const SaveNotice* notice = h.scene->Sole<SaveNotice>();
    ASSERT_NE(notice, nullptr);
    ASSERT_NE(SaveNotice::Shown(*h.scene), "");
    const GameObject* strip = notice->gameObject()->Find("Strip");
    ASSERT_NE(strip, nullptr);
    const bool whole = notice->gameObject()->GetComponent<Canvas>()->wholeScreen;
    const float height = strip->GetComponent<UIRect>()->size.y;
    const float top = strip->localPosition().y + height / 2;
    for (const float banner : {0.f, height}) {
        for (const Vector2 screen : {Vector2{540, 960}, Vector2{600, 1000}, Vector2{1080, 2400}}) {
            SCOPED_TRACE((banner > 0 ? "a banner, " : "no banner, ") + std::to_string(int(screen.x)) + "x" +
                         std::to_string(int(screen.y)));
            Canvas::Reserve(banner, 0);
            const Rect area = Canvas::LayoutArea(screen);
            Canvas::Reserve(0, 0);
            const float stripTop = Canvas::ReferenceToScreen({0, top}, screen, whole).y;
            const float stripBottom = Canvas::ReferenceToScreen({0, top - height}, screen, whole).y;
            EXPECT_NEAR(stripTop, area.y + area.height, 0.01f) << "the game ends where the strip starts";
            EXPECT_NEAR(stripBottom, Canvas::ReferenceToScreen({0, -Canvas::kReferenceHeight / 2}, screen, true).y,
                        0.01f)
                << "and it ends where a banner does";
        }
    }

    disk.Set(Disk::Healthy);
    keys::story.Set(game.prefs(), "told again");  // a change, so the store tries again
    h.Seconds(float(Prefs::kRetryFlushes + 10) / 60 + SaveNotice::kPassingSeconds + 1);
    ASSERT_EQ(SaveNotice::Shown(*h.scene), "");
    const Rect area = Canvas::LayoutArea({540, 960});
    EXPECT_EQ(area.y + area.height, 960) << "the strip goes back to the game with the notice";
}

// The whole program: a FIFO where SQLite keeps its journal stopped the
// start for good. Now the run starts where the player was, the notice is up
// from the start, and the session report says nothing reached the file.
TEST(SaveNotice, TheProgramStartsThePlayersGameBesideAnOddFileAndReportsItUnsaved) {
    test::TempDir dir;
    const std::string file = Prefs::FilePathIn(dir / "data");
    fs::create_directories(dir / "data");
    MakeSave(file);
    ASSERT_EQ(mkfifo((file + "-journal").c_str(), 0644), 0);
    auto [run, report] = test::RunScript(dir, "", "menu.txt", "until-scene menu 6\nwait 1\nquit\n");
    ASSERT_EQ(run.code, 0) << run.err;
    EXPECT_EQ(test::ReportValue(report, "story"), "\"told\"");
    EXPECT_EQ(test::ReportValue(report, "Level.001.StarsCount"), "3");
    EXPECT_EQ(test::ReportValue(report, "notice"),
              "\"Progress can't be saved: prefs.sqlite-journal in the save folder is not a regular file\"");
    EXPECT_EQ(test::ReportValue(report, "unsaved"), "true");
    EXPECT_TRUE(fs::is_fifo(file + "-journal")) << "left as it was";
    EXPECT_NE(run.err.find(file + "-journal: is not a regular file"), std::string::npos) << run.err;
}

}  // namespace
}  // namespace gp
