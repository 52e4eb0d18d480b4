// The autoplayer and the lamps: a full red lamp is fired when its blast
// takes more than any plain shot could, and kept when a plain shot does
// better.
#include <gtest/gtest.h>

#include <string>

#include "rules/Lamp.h"
#include "support/OneShotBoards.h"
#include "support/PlayTest.h"
#include "tools/Autoplayer.h"

namespace gp {
namespace {

using test::kNoPairs;
using test::kOneColour;
using test::OneShotLevel;

using AutoplayerLamps = test::PlayTest;

TEST_F(AutoplayerLamps, FiresAFullLampOnlyWhenItBeatsEveryPlainShot) {
    struct Case {
        int colours;
        const char* rows;
        bool fires;
    } cases[] = {{4, kNoPairs, true}, {1, kOneColour, false}};
    for (const Case& c : cases) {
        // On level 10 the red lamp is full from the start.
        Open(OneShotLevel(c.colours, c.rows), 10);
        Lamp* red = player.scene().Find("Lamps/RED")->GetComponent<Lamp>();
        ASSERT_EQ(red->fill(), 1.f);
        int lamps = 0, pops = 0;
        const int id = session().onEvents.Add([&](const std::vector<ModelEvent>& events) {
            for (const ModelEvent& e : events) {
                lamps += e.kind == ModelEvent::Kind::LampUsed;
                pops += e.kind == ModelEvent::Kind::Popped;
            }
        });
        AutoplayWith(player, 10);
        session().onEvents.Remove(id);
        EXPECT_EQ(lamps, c.fires ? 1 : 0) << "colours " << c.colours;
        EXPECT_GE(pops, c.fires ? 8 : 20) << "colours " << c.colours;
    }
}

}  // namespace
}  // namespace gp
