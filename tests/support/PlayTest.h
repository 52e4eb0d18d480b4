#pragma once
// A fixture for end-to-end tests: a level opened headless through the
// scripted player, ready for its first shot.
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "bubbles/Ball.h"
#include "model/Geometry.h"
#include "model/LevelModel.h"
#include "platform/Context.h"
#include "platform/RecordingAudioDevice.h"
#include "play/LevelSession.h"
#include "support/GameHarness.h"
#include "tools/ScriptedPlayer.h"

namespace gp::test {

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(PrepareHeadless(player.context())); }
    // Opens `text` as level 1 and steps until a bubble can be shot.
    void Open(const std::string& text, int level = 1) {
        std::string error;
        ASSERT_TRUE(player.Open(level, text, error)) << error;
        ASSERT_TRUE(player.WaitReady()) << ToString(player.state());
    }
    LevelSession& session() { return *player.Session(); }
    const LevelModel& model() { return *player.model(); }
    // The bubble drawn in the catapult.
    Ball* Catapult() { return session().catapultBall(); }
    // The item-table index the model has in a cell.
    int CodeAt(int r, int c) { return model().board().At({r, c}).kind; }
    // An aim whose shot the model says comes to rest in `cell`.
    Vector3 AimInto(CellRef cell) {
        const LevelModel& m = model();
        const Vector2 from = geometry::kCatapult, centre = m.CellWorld(cell);
        const float direct = std::atan2(centre.y - from.y, centre.x - from.x);
        for (int k = 0; k <= 2000; ++k) {
            const float a = direct + (k % 2 ? 1.f : -1.f) * float((k + 1) / 2) * 0.0005f;
            const Vector2 aim = from + Vector2{std::cos(a), std::sin(a)} * 6.f;
            if (m.CanRelease(aim) && m.Preview(aim).rest == cell) return Vector3(aim);
        }
        ADD_FAILURE() << "no aim rests in " << cell.row << "," << cell.col;
        return Vector3(centre);
    }
    RecordingAudioDevice& audio() { return static_cast<RecordingAudioDevice&>(player.context().audio()); }
    Context& game() { return player.context(); }
    ScriptedPlayer player;
};

}  // namespace gp::test
