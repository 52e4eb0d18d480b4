// The touch path, the phone's only input: fingers aim and shoot, a second
// finger is ignored while the first aims, taps press buttons, and a touch
// that begins on a button is the button's wherever it ends.
#include <gtest/gtest.h>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "support/PlayTest.h"

namespace gp {
namespace {

const char* kLevel =
    "MODE 0\nSIZE 11/20\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 20/2000/3000\nPOWERUPS 0/0/0/0\n"
    "1 1 2 2 3 3 1 1 2 2 3\n";

class TouchTest : public test::PlayTest {
protected:
    void SetUp() override {
        PlayTest::SetUp();
        Open(kLevel);
    }
    Vector2 Screen(float x, float y) { return Camera::MainOf(&player.scene())->WorldToScreenPoint({x, y, 0}); }
    void Frames(int n) { player.Frames(n); }
    // The direction of the shot in the air, or none.
    const Flight* InFlight() { return model().InFlight() ? &model().flight() : nullptr; }
};

TEST_F(TouchTest, ASecondFingerIsIgnoredWhileTheFirstAims) {
    Input::InjectTouch(1, TouchPhase::Began, Screen(-2, 2));
    Frames(3);
    Input::InjectTouch(2, TouchPhase::Began, Screen(3, 1));
    Frames(2);
    Input::InjectTouch(2, TouchPhase::Moved, Screen(3.5f, 2));
    Frames(2);
    Input::InjectTouch(2, TouchPhase::Ended, Screen(3.5f, 2));
    Frames(2);
    EXPECT_EQ(InFlight(), nullptr) << "lifting the second finger shoots nothing";
    Input::InjectTouch(1, TouchPhase::Moved, Screen(-2.5f, 2));
    Frames(2);
    Input::InjectTouch(1, TouchPhase::Ended, Screen(-2.5f, 2));
    Frames(1);
    ASSERT_NE(InFlight(), nullptr);
    EXPECT_LT(InFlight()->direction.x, 0) << "towards the first finger";
}

TEST_F(TouchTest, ATapPressesAButtonAndATouchBegunOnOneShootsNothing) {
    int clicks = 0;
    GameObject* canvas = player.scene().CreateObject("TestCanvas");
    canvas->AddComponent<Canvas>();
    GameObject* button = player.scene().CreateObject("Help", canvas);
    button->SetLocalPosition({-400, 300, 0});
    button->AddComponent<UIRect>(Vector2{200, 200});
    button->AddComponent<UIImage>();
    button->AddComponent<UIButton>()->onClick.AddListener([&] { ++clicks; });
    const Vector2 onButton = Canvas::ReferenceToScreen({-400, 300}, Input::screenSize());

    Input::InjectTouch(4, TouchPhase::Began, onButton);
    Frames(2);
    Input::InjectTouch(4, TouchPhase::Ended, onButton);
    Frames(2);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(InFlight(), nullptr);

    // Begun on the button, slid into the field and lifted there.
    Input::InjectTouch(5, TouchPhase::Began, onButton);
    Frames(2);
    Input::InjectTouch(5, TouchPhase::Moved, Screen(1, 1));
    Frames(4);
    Input::InjectTouch(5, TouchPhase::Ended, Screen(1, 1));
    Frames(2);
    EXPECT_EQ(InFlight(), nullptr);
    EXPECT_EQ(clicks, 1);
    EXPECT_EQ(model().shotsLeft(), 20);

    // A touch the system takes back (a call, a gesture) is no release either.
    Input::InjectTouch(6, TouchPhase::Began, Screen(1, 1));
    Frames(3);
    Input::InjectTouch(6, TouchPhase::Canceled, Screen(1, 1));
    Frames(2);
    EXPECT_EQ(InFlight(), nullptr);
}

}  // namespace
}  // namespace gp
