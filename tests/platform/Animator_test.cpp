// Animator parameters, the reactions on them and clip timing.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/Animator.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Time.h"
#include "platform/Tween.h"

namespace gp {
namespace {

// The scene makes the object that holds the animator, so anim is a borrowed pointer, good only
// while scene lives. GoogleTest builds a new fixture for each test, so triggers, flags and clips
// never carry over from one to the next.
class AnimatorTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Time is reached through static calls, so it is reset before a test starts counting
        // frames.
        Time::Reset();
        anim = scene.CreateObject("girlAnim")->AddComponent<Animator>();
    }
    Scene scene;
    Animator* anim = nullptr;
};

TEST_F(AnimatorTest, TriggerIsConsumedByItsReaction) {
    anim->SetTrigger("touch");
    EXPECT_TRUE(anim->HasTrigger("touch")) << "no reaction yet: the trigger waits";
    anim->ResetTrigger("touch");
    EXPECT_FALSE(anim->HasTrigger("touch"));

    int played = 0;
    anim->SetTrigger("Play");
    // The reaction runs inside OnTrigger itself, before it returns, because the trigger set one
    // line earlier is still waiting.
    anim->OnTrigger("Play", [&] { ++played; });
    EXPECT_EQ(played, 1) << "a waiting trigger runs its reaction once one is registered";
    EXPECT_FALSE(anim->HasTrigger("Play"));
    anim->SetTrigger("Play");
    EXPECT_EQ(played, 2) << "runs at once";
    EXPECT_FALSE(anim->HasTrigger("Play"));
    EXPECT_FALSE(anim->HasTrigger("release"));
}

TEST_F(AnimatorTest, FlagsKeepValuesAndBoolReactionsSeeChanges) {
    std::vector<bool> seen;
    // Four writes (false, true, true, false) give two calls: the reaction runs when the value
    // differs from the one held, not on each SetBool.
    anim->OnBool("idle", [&](bool v) { seen.push_back(v); });
    anim->SetBool("idle", false);  // unset already reads false
    anim->SetBool("idle", true);
    anim->SetBool("idle", true);
    anim->SetBool("idle", false);
    EXPECT_EQ(seen, (std::vector<bool>{true, false}));
    EXPECT_FALSE(anim->GetBool("idle"));

    EXPECT_EQ(anim->GetInteger("state"), 0);
    EXPECT_EQ(anim->GetFloat("speed"), 0);
    anim->SetInteger("state", 3);
    anim->SetFloat("speed", 1.5f);
    EXPECT_EQ(anim->GetInteger("state"), 3);
    EXPECT_EQ(anim->GetFloat("speed"), 1.5f);
}

TEST_F(AnimatorTest, ClipPlaysForTheLengthItReturns) {
    // A clip is a function that starts its tweens on the object it is given and returns its length
    // in seconds. The animator times the clip by that return value, so it has to match the tweens:
    // here both are 0.5.
    anim->AddClip("release", [](GameObject* o) {
        Tweens::Scale(o, 2, 0.5f);
        return 0.5f;
    });
    anim->AddClip("idle", [](GameObject*) { return 1.f; });
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(anim->currentClip(), "");

    anim->Play("release");
    EXPECT_EQ(anim->currentClip(), "release");
    // A frame is 1/60 s, so 29 frames leave the clip just short of its 0.5 s and the 30th ends it
    // in that same frame.
    scene.RunFrames(29);  // 0.483 s
    EXPECT_TRUE(anim->IsPlaying());
    EXPECT_TRUE(anim->IsPlaying("release"));
    EXPECT_FALSE(anim->IsPlaying("idle"));
    scene.RunFrames(1);  // 0.5 s
    EXPECT_FALSE(anim->IsPlaying());
    EXPECT_EQ(anim->gameObject()->localScale().x, 2) << "the clip's tween ran on the animator's object";
    // The name stays after the clip has ended, so IsPlaying is what tells a running clip from a
    // finished one.
    EXPECT_EQ(anim->currentClip(), "release");

    anim->Play("idle");
    anim->Play("release");
    EXPECT_TRUE(anim->IsPlaying("release")) << "a new clip replaces the current one";
    EXPECT_FALSE(anim->IsPlaying("idle"));

    LogCapture log;
    // An unknown name is logged together with the object's name, and the current clip is left as
    // it was.
    anim->Play("jump");
    EXPECT_TRUE(log.Contains("\"jump\"")) << "an unknown clip is named";
    EXPECT_TRUE(log.Contains("girlAnim"));
    EXPECT_EQ(anim->currentClip(), "release");
}

}  // namespace
}  // namespace gp
