// The editor's live verdict from the game's own solver, on the editor's
// thread in the game's process: a drawn level found winnable and its win
// played back to the win screen, the frames of the editor going on at
// their pace while the search runs, as the engine's frame clock times
// them, and a change cancelling the search under way.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <thread>

#include "platform/Context.h"
#include "content/Content.h"
#include "core/ItemTable.h"
#include "core/LevelData.h"
#include "editor/EditorSession.h"
#include "platform/FrameClock.h"
#include "platform/HeadlessBackend.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Resources.h"
#include "platform/RunLoop.h"
#include "platform/Scene.h"
#include "support/RunBinary.h"
#include "tools/EditorSolver.h"
#include "support/ModelHarness.h"

namespace gp {
namespace {

// Reds hanging from the top with a red pet among them: won in a shot or two.
const char* kEasy = "paint 0,0 RED\npaint 0,1 RED\npaint 0,2 pet_RED\npaint 0,3 RED\npaint 0,4 RED\n"
                    "paint 1,0 BLUE\npaint 1,1 BLUE\npaint 1,2 BLUE\npaint 1,3 BLUE\nset shots 8\n";

TEST(EditorVerdict, ADrawnLevelIsFoundWinnableAndItsWinPlaysToTheWinScreen) {
    test::TempDir dir;
    dir.Write("script.txt", std::string(kEasy) +
                                "until-verdict winnable 120\n"
                                "press ShowMe\n"
                                "until-scene game 10\n"
                                "until WinMenu 60\n"
                                "wait 3\n"
                                "press MenuComplete/CloseMenu\n"
                                "until-scene editor 10\n");
    auto run = test::RunGlimmerpop(dir, "edit --headless --data-dir '" + (dir / "data") + "' --script '" +
                                            (dir / "script.txt") + "' --report '" + (dir / "report.json") + "'");
    ASSERT_EQ(run.code, 0) << run.err;
    const std::string report = test::ReadAll(dir / "report.json");
    EXPECT_NE(report.find("\"verdict\": {\"state\": \"winnable\""), std::string::npos) << report;
    EXPECT_NE(report.find("\"scene\": \"editor\""), std::string::npos) << report;
    // The watched win is a rehearsal too.
    EXPECT_EQ(report.find("\"Level.001.StarsCount\""), std::string::npos) << report;
}

// The game's solver, held at the start of its first search until
// `release` says so or the search is cancelled, then searching as it does:
// a search under way for as long as a test needs one.
class HeldSolver final : public LevelSolver {
public:
    explicit HeldSolver(std::function<bool()> release) : release_(std::move(release)) {}
    SolveOutcome Solve(const SolveRequest& request, const std::function<bool()>& cancelled,
                       const std::function<void(const SolveProgress&)>& progress) override {
        if (searches_++ == 0) {
            holding = true;
            while (!cancelled() && !release_()) std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        return solver_.Solve(request, cancelled, progress);
    }

    std::atomic<bool> holding{false};  // the first search has begun

private:
    std::function<bool()> release_;
    EditorSolver solver_{test::ShippedItems(), 2};
    int searches_ = 0;
};

TEST(EditorVerdict, TheSearchNeverHoldsUpAFrame) {
    Context game;
    ASSERT_TRUE(ItemTable::Load(game, Resources::AssetsDir()));
    RegisterGameContent();
    // The search is held until 30 frames have run beside it, then searches.
    static std::atomic<bool> framesRan{false};
    framesRan = false;
    LevelSolver::SetFactory(game, [] { return std::make_unique<HeldSolver>([] { return framesRan.load(); }); });
    {
        EditorSession& session = EditorSession::Of(game);
        HeadlessBackend backend;
        ASSERT_TRUE(backend.Init({}));
        Scene scene(game);
        scene.LoadSceneNow("editor");
        FrameDriver driver(scene, backend);
        for (auto [r, c, code] : {std::tuple{0, 0, 3}, {0, 1, 3}, {0, 2, 11}, {0, 3, 3}, {1, 0, 1}, {1, 1, 1}})
            session.editor.Paint(r, c, code);
        // Frames at the game's pace until the verdict is in; the engine's
        // frame clock times each one while the search runs beside them.
        bool searched = false;
        const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        for (;;) {
            ASSERT_TRUE(driver.Step());
            const VerdictState state = session.verdict.current().state;
            if (state == VerdictState::Searching && !searched) {
                searched = true;
                FrameClock::Reset();
            }
            if (searched && FrameClock::frames() > 30) framesRan = true;
            if (state != VerdictState::Searching) break;
            ASSERT_LT(std::chrono::steady_clock::now(), giveUp) << "no verdict";
            std::this_thread::sleep_for(std::chrono::milliseconds(4));
        }
        EXPECT_TRUE(searched);
        EXPECT_EQ(session.verdict.current().state, VerdictState::Winnable) << session.verdict.Detail();
        EXPECT_GT(FrameClock::frames(), 30) << "frames ran while the search did";
        // A frame that waited on the search would take as long as the
        // search; one that merely ran long on a busy machine, or under the
        // sanitizers, takes a few hundredths.
        EXPECT_LT(FrameClock::longestSeconds(), 0.5) << FrameClock::framesOverBudget() << " frames over budget";
        scene.LoadSceneNow("testbed");
    }
    EditorSession::Close(game);
}

TEST(EditorVerdict, ANewChangeCancelsTheSearchUnderWay) {
    auto held = std::make_unique<HeldSolver>([] { return false; });
    const std::atomic<bool>& holding = held->holding;
    EditorVerdict verdict(test::ShippedItems(), std::move(held), 5);
    LevelDocument doc;
    LevelLoadError error;
    ASSERT_TRUE(LevelDocument::FromText("MODE 2\nSIZE 11/12\nLIMIT 0/30\n3 3 11 3 1 1 2 2 4 4 5\n"
                                        "1 2 3 4 5 1 2 3 4 5 1\n2 3 4 5 1 2 3 4 5 1 2\n",
                                        test::ShippedItems(), doc, error));
    double now = 0;
    verdict.Update(doc, 1, now);
    verdict.Update(doc, 1, now += 1);  // settled: the search starts
    ASSERT_EQ(verdict.current().state, VerdictState::Searching);
    for (int i = 0; i < 5000 && !holding; ++i) std::this_thread::sleep_for(std::chrono::milliseconds(2));
    ASSERT_TRUE(holding) << "the search did not begin";
    // The level changes: the old search is dropped, the new one judged.
    doc.SetCode(5, 5, 11);
    verdict.Update(doc, 2, now += 0.1);
    verdict.Update(doc, 2, now += 1);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(180);
    while (verdict.current().state == VerdictState::Searching && std::chrono::steady_clock::now() < giveUp) {
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
        verdict.Update(doc, 2, now += 0.02);
    }
    EXPECT_EQ(verdict.searchesCancelled(), 1u);
    EXPECT_EQ(verdict.current().revision, 2u);
    EXPECT_NE(verdict.current().state, VerdictState::Searching);
    EXPECT_NE(verdict.current().levelText.find("0 0 0 0 0 11 0 0 0 0 0"), std::string::npos);
}

}  // namespace
}  // namespace gp
