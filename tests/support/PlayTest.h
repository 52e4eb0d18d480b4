#pragma once
// A fixture for end-to-end tests: a level opened headless through the
// scripted player, ready for its first shot.
#include <gtest/gtest.h>

#include <string>

#include "bubbles/Ball.h"
#include "bubbles/ColorManager.h"
#include "play/mainscript.h"
#include "platform/RecordingAudioDevice.h"
#include "support/GameHarness.h"
#include "tools/ScriptedPlayer.h"

namespace gp::test {

class PlayTest : public ::testing::Test {
protected:
    void SetUp() override { ASSERT_TRUE(PrepareHeadless()); }
    // Opens `text` as level 1 and steps until a bubble can be shot.
    void Open(const std::string& text) {
        std::string error;
        ASSERT_TRUE(player.Open(1, text, error)) << error;
        ASSERT_TRUE(player.WaitReady()) << ToString(player.state());
    }
    Ball* Catapult() { return mainscript::Instance()->lauchingBall.get(); }
    // Gives the catapult bubble a colour.
    void Load(ItemColor c) {
        Ball* b = Catapult();
        ASSERT_NE(b, nullptr);
        b->GetComponent<ColorManager>()->SetColor(c);
    }
    RecordingAudioDevice& audio() { return static_cast<RecordingAudioDevice&>(AudioDevice::Current()); }
    ScriptedPlayer player;
};

}  // namespace gp::test
