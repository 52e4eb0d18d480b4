// One session, the same input, through both backends: headless and the
// window (under SDL's dummy video driver, with a clock that stutters like a
// busy machine). The window runs the game on frames of exactly 1/60 s, so
// both end with the same board, score, shots and state.
#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "core/GameStateStore.h"
#include "platform/Context.h"
#include "model/LevelModel.h"

#include "core/ItemTable.h"
#include "core/LevelData.h"
#include "platform/HeadlessBackend.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "platform/RunLoop.h"
#include "platform/SdlWindowBackend.h"
#include "platform/Time.h"
#include "play/LevelSession.h"
#include "rules/GameEvent.h"
#include "rules/MenuManager.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

struct Press {
    int frame;       // 1-based frame the press goes down in
    int x, y;        // screen pixels of a 540 x 960 window
};

// Five shots across the field; each is held for six frames (the aiming
// line follows), dragged a little, then released.
const std::vector<Press> kSession = {
    {150, 270, 300}, {330, 110, 360}, {510, 430, 330}, {690, 200, 260}, {870, 350, 420},
};
constexpr int kFrames = 1100;

struct Outcome {
    std::vector<int> board;  // item codes of the top 30 rows
    int score = 0;
    float shotsLeft = 0;
    float shotsFired = 0;
    GameState state = GameState::Loading;
    // Every 10th frame: the game clock, physics steps, state and where
    // every object stood, folded into one number.
    std::vector<uint64_t> trace;
    bool operator==(const Outcome&) const = default;
};

uint64_t Snapshot(const Scene& scene) {
    uint64_t h = uint64_t(Time::fixedStepCount) * 1000003u + uint64_t(GameStateStore::Of(scene.context()).Get());
    auto mix = [&h](float f) {
        uint32_t bits;
        std::memcpy(&bits, &f, sizeof bits);
        h = (h ^ bits) * 0x100000001B3ull;
    };
    mix(Time::time);
    for (const auto& o : scene.objects()) {
        Vector3 p = o->position();
        mix(p.x);
        mix(p.y);
        mix(o->rotation());
    }
    return h;
}

// Feeds the session to a backend: as SDL events through the window's own
// event path, or injected into Input headless.
using Feed = std::function<void(bool down, bool move, int x, int y)>;

Outcome Play(Backend& backend, const Feed& feed, const std::function<void(int)>& eachFrame = {}) {
    Context game;
    EXPECT_TRUE(test::PrepareHeadless(game, 11));
    RecordingAudioDevice audio(0);
    game.SetAudio(&audio);
    game.prefs().SetInt("OpenLevel", 1);
    Outcome out;
    {
        Scene scene(game);
        scene.physics().screenToWorld = [&scene](Vector2 p) { return Camera::ScreenToWorldMain(scene, p).xy(); };
        scene.LoadSceneNow("game");
        // The session is about the board: level 1's tutorial stays away.
        if (MenuManager* m = MenuManager::In(scene))
            for (auto& screen : m->MenuTutorial) screen = {};
        RunOptions run;
        run.frames = kFrames;
        float atStart = 0;
        run.beforeFrame = [&](int frame) {
            if (frame == 2)
                if (LevelSession* session = LevelSession::In(scene); session && session->Started())
                    atStart = float(session->model().shotsLeft());
            if (frame % 10 == 0) out.trace.push_back(Snapshot(scene));
            if (eachFrame) eachFrame(frame);
            for (const Press& p : kSession) {
                if (frame == p.frame) feed(true, false, p.x, p.y);
                if (frame > p.frame && frame < p.frame + 6) feed(false, true, p.x + (frame - p.frame), p.y);
                if (frame == p.frame + 6) feed(false, false, p.x + 6, p.y);
            }
        };
        EXPECT_TRUE(RunLoop(scene, backend, run));
        LevelSession* session = LevelSession::In(scene);
        const LevelModel* m = session && session->Started() ? &session->model() : nullptr;
        for (int r = 0; m && r < 30; ++r)
            for (int c = 0; c < 11; ++c) out.board.push_back(m->board().At({r, c}).kind);
        out.score = m ? m->score() : 0;
        out.shotsLeft = m ? float(m->shotsLeft()) : 0.f;
        out.shotsFired = atStart - out.shotsLeft;
        out.state = GameStateStore::Of(scene.context()).Get();
    }
    game.SetAudio(nullptr);
    Input::Reset();
    return out;
}

TEST(WindowSession, TheWindowPlaysTheSameGameAsHeadless) {
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    HeadlessBackend headless;
    ASSERT_TRUE(headless.Init(BackendOptions{}));
    const Outcome expected = Play(headless, [](bool down, bool move, int x, int y) {
        if (move)
            Input::InjectMouseMove({float(x), float(y)});
        else
            Input::InjectMouseButton(0, down, {float(x), float(y)});
    });
    ASSERT_EQ(expected.shotsFired, float(kSession.size())) << "every press was a shot";

    SdlWindowBackend window;
    ASSERT_TRUE(window.Init(BackendOptions{}));
    double now = 50;
    window.SetClock({[&] { return now; }, [&](double s) { now += s; }});
    Random stutter(5);
    const Outcome played = Play(
        window,
        [](bool down, bool move, int x, int y) {
            SDL_Event e{};
            if (move) {
                e.type = SDL_MOUSEMOTION;
                e.motion.x = x;
                e.motion.y = y;
            } else {
                e.type = down ? SDL_MOUSEBUTTONDOWN : SDL_MOUSEBUTTONUP;
                e.button.button = SDL_BUTTON_LEFT;
                e.button.x = x;
                e.button.y = y;
            }
            SDL_PushEvent(&e);
        },
        [&](int) { now += stutter.Range(0.f, 0.035f); });  // frames of 0 to 35 ms of work

    EXPECT_EQ(played.board, expected.board);
    EXPECT_EQ(played.score, expected.score);
    EXPECT_EQ(played.shotsFired, expected.shotsFired);
    EXPECT_EQ(played.state, expected.state);
    for (size_t i = 0; i < played.trace.size() && i < expected.trace.size(); ++i)
        if (played.trace[i] != expected.trace[i]) {
            ADD_FAILURE() << "frames part at frame " << (i + 1) * 10;
            break;
        }
    EXPECT_LT(window.presentedFrames(), kFrames) << "frames that fell due together were drawn once";
    EXPECT_GT(window.presentedFrames(), 100);
}

}  // namespace
}  // namespace gp
