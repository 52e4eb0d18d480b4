// A level played to its win through a session script by each of the
// desktop's other inputs alone: the keyboard, a gamepad, a finger. Red
// groups sit at both ends of the top row; a shot at each clears it. Each
// script waits out the goal banner, which still covers the field for a
// moment once play has begun.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/GameStateStore.h"
#include "platform/Input.h"
#include "support/GameHarness.h"
#include "tools/SessionScript.h"

namespace gp {
namespace {

const char* kLevel =
    "MODE 0\nSIZE 11/20\nLIMIT 0/6\nCOLOR LIMIT 1\nSTARS 20/2000/3000\nPOWERUPS 0/0/0/0\n"
    "3 3 3 0 0 0 0 0 3 3 3\n";

// Plays `script` on the level from its first frame; the state it ends in.
GameState Play(const std::string& script) {
    test::GameHarness h(kLevel);
    std::vector<ScriptStep> steps;
    std::string error;
    EXPECT_TRUE(ParseSessionScript(script, "play.txt", steps, error)) << error;
    SessionRunner runner(
        *h.scene, "play.txt",
        [&] {
            Input::BeginFrame();
            h.scene->Tick(1.f / 60);
        },
        nullptr, nullptr);
    EXPECT_TRUE(runner.Run(steps, error)) << error;
    return GameStateStore::Of(h.game).Get();
}

TEST(PlaySession, AKeyboardAloneWinsTheLevel) {
    EXPECT_EQ(Play("until Playing 30\nwait 3\n"
                   "key right 0.6\nkey space\nwait 4\n"  // about 20 degrees right
                   "key left 0.9\nkey up\n"              // about 24 degrees left
                   "until WinMenu 30\n"),
              GameState::WinMenu);
}

TEST(PlaySession, AGamepadAloneWinsTheLevel) {
    EXPECT_EQ(Play("until Playing 30\nwait 3\n"
                   "pad-axis leftx 0.8 0.3\npad a\nwait 4\n"
                   "pad-axis leftx -0.8 0.6\npad dpleft\npad a\n"
                   "until WinMenu 30\n"),
              GameState::WinMenu);
}

TEST(PlaySession, AFingerAloneWinsTheLevel) {
    EXPECT_EQ(Play("until Playing 30\nwait 3\n"
                   "drag 540,1300 749,960\nwait 4\n"
                   "drag 540,1300 354,960\n"
                   "until WinMenu 30\n"),
              GameState::WinMenu);
}

}  // namespace
}  // namespace gp
