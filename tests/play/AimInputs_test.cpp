// Every way to aim gives the same shot: a sweep of directions, each shot
// once with the mouse, once with the keys and once with a finger, from the
// same level and seed; all three land in the same cell. The shots are of a
// colour the board lacks, so each stays where it lands.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "model/LevelModel.h"
#include "platform/Camera.h"
#include "platform/Input.h"
#include "play/KeyAim.h"
#include "support/PlayTest.h"

namespace gp {
namespace {

const char* kLevel =
    "MODE 0\nSIZE 11/20\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 20/2000/3000\nPOWERUPS 0/0/0/0\n"
    "1 1 2 2 3 3 1 1 2 2 3\n"
    "2 3 3 1 1 2 2 3 3 1 0\n"
    "3 1 0 0 2 0 0 1 0 3 3\n";

class AimInputsTest : public test::PlayTest {
protected:
    KeyAim* Keys() { return player.scene().Find("AimingLine")->GetComponent<KeyAim>(); }
    Vector2 Screen(Vector2 world) { return Camera::MainOf(&player.scene())->WorldToScreenPoint({world.x, world.y, 0}); }
    void Frames(int n) { player.Frames(n); }
    void Tap(KeyCode k) {
        Input::InjectKey(k, true);
        Frames(1);
        Input::InjectKey(k, false);
        Frames(1);
    }
    // Fires with `fire`, then waits for the shot to rest: its cell.
    std::pair<int, int> Landing(const std::function<void()>& fire) {
        std::pair<int, int> at{-1, -1};
        const int id = session().onEvents.Add([&at](const std::vector<ModelEvent>& events) {
            for (const ModelEvent& e : events)
                if (e.kind == ModelEvent::Kind::ShotLanded) at = {e.cell.row, e.cell.col};
        });
        fire();
        for (int i = 0; i < 60 * 10 && (model().shotsFired() == 0 || session().ShotOnItsWay()); ++i) Frames(1);
        session().onEvents.Remove(id);
        EXPECT_EQ(model().shotsFired(), 1) << "no shot went";
        return at;
    }
};

TEST_F(AimInputsTest, MouseKeysAndFingerShotsAlongOneLineLandInOneCell) {
    const float angles[] = {-45, -32.5f, -20, -9.5f, -3, 0, 4.5f, 12, 24.5f, 37, 48};
    for (float degrees : angles) {
        SCOPED_TRACE("aim " + std::to_string(degrees) + " degrees");
        Open(kLevel);
        const Vector2 at = Keys()->AimPoint(degrees);
        ShotResult mouse = player.Shoot({at.x, at.y, 0});

        Open(kLevel);
        auto keys = Landing([&] {
            const KeyCode turn = degrees < 0 ? KeyCode::Left : KeyCode::Right;
            for (int i = 0; i < int(std::lround(std::fabs(degrees) / KeyAim::kTapDegrees)); ++i) Tap(turn);
            EXPECT_FLOAT_EQ(Keys()->angle, degrees);
            Tap(KeyCode::Space);
        });

        Open(kLevel);
        auto finger = Landing([&] {
            Input::InjectTouch(3, TouchPhase::Began, Screen(at));
            Frames(6);
            Input::InjectTouch(3, TouchPhase::Ended, Screen(at));
            Frames(1);
        });

        ASSERT_GE(mouse.row, 0);
        EXPECT_EQ(keys, std::pair(mouse.row, mouse.col));
        EXPECT_EQ(finger, std::pair(mouse.row, mouse.col));
    }
}

}  // namespace
}  // namespace gp
