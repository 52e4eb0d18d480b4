// The one pointer the game aims and presses with, the gamepads merged into
// one, and the back key that Escape and a pad's B both are.
#include <gtest/gtest.h>

#include "platform/Input.h"

namespace gp {
namespace {

// Input is static, so it is reset before each test and again afterwards; otherwise a finger or key
// still held would leak into the next test. The Inject calls queue events, and Input::BeginFrame
// turns them into the state that a frame reads.
class InputTest : public ::testing::Test {
protected:
    void SetUp() override { Input::Reset(); }
    void TearDown() override { Input::Reset(); }
    static const Pointer& P() { return Input::pointer(); }
};

TEST_F(InputTest, TheFirstFingerOwnsThePointerAndASecondIsIgnoredUntilItLifts) {
    Input::InjectTouch(1, TouchPhase::Began, {100, 200});
    Input::InjectTouch(1, TouchPhase::Moved, {110, 210});  // same frame: the press is not lost
    Input::BeginFrame();
    EXPECT_EQ(P().source, PointerSource::Touch);
    EXPECT_TRUE(P().down);
    EXPECT_EQ(P().fingerId, 1);
    EXPECT_EQ(P().position, Vector2(110, 210));
    // The position is already that of the move, while the phase still says Began. A reader that
    // waits for the press would otherwise miss it.
    EXPECT_EQ(Input::GetTouch(0).phase, TouchPhase::Began);

    Input::InjectTouch(2, TouchPhase::Began, {400, 800});
    Input::InjectTouch(2, TouchPhase::Moved, {420, 820});
    Input::InjectMouseButton(0, true, {5, 5});  // a mouse cannot take it from a finger either
    Input::BeginFrame();
    // Finger 1 sent nothing this frame, so the pointer stays with it, and the new presses by
    // finger 2 and the mouse do not raise down.
    EXPECT_FALSE(P().down);
    EXPECT_EQ(P().fingerId, 1);
    EXPECT_EQ(P().position, Vector2(110, 210));
    // Both fingers are still listed as touches; only the pointer is limited to one of them.
    EXPECT_EQ(Input::touchCount(), 2);

    Input::InjectTouch(1, TouchPhase::Ended, {120, 220});
    Input::BeginFrame();
    EXPECT_TRUE(P().up);
    EXPECT_FALSE(P().canceled);
    EXPECT_EQ(P().position, Vector2(120, 220));

    // The second finger, down all along, never becomes the pointer.
    Input::InjectTouch(2, TouchPhase::Ended, {430, 830});
    Input::BeginFrame();
    EXPECT_FALSE(P().up);
    EXPECT_FALSE(P().held);
    // With no owner the pointer keeps the place where the first finger lifted.
    EXPECT_EQ(P().position, Vector2(120, 220));
}

TEST_F(InputTest, APressAndReleaseInOneFrameAreBothSeenOneFrameApart) {
    struct Case {
        const char* what;
        void (*press)();
        void (*release)();
    };
    // Lambdas that capture nothing convert to the plain function pointers of Case.
    const Case cases[] = {
        {"mouse", [] { Input::InjectMouseButton(0, true, {1, 1}); }, [] { Input::InjectMouseButton(0, false, {1, 1}); }},
        {"finger", [] { Input::InjectTouch(4, TouchPhase::Began, {1, 1}); },
         [] { Input::InjectTouch(4, TouchPhase::Ended, {1, 1}); }},
        {"aim", [] { Input::InjectAim(TouchPhase::Began, {1, 1}); }, [] { Input::InjectAim(TouchPhase::Ended, {1, 1}); }},
    };
    for (const Case& c : cases) {
        Input::Reset();
        c.press();
        c.release();
        // Down and up cannot both be shown in one frame, so the release waits in the queue. This
        // frame shows the press and the next one the release.
        Input::BeginFrame();
        EXPECT_TRUE(P().down && P().held && !P().up) << c.what;
        Input::BeginFrame();
        EXPECT_TRUE(P().up && !P().held && !P().down) << c.what;
    }
    // A key or a pad button tapped faster than a frame is held for one.
    Input::Reset();
    Input::InjectKey(KeyCode::Down, true);
    Input::InjectKey(KeyCode::Down, false);
    Input::InjectPadButton(0, PadButton::DpadDown, true);
    Input::InjectPadButton(0, PadButton::DpadDown, false);
    // Events keep their order across devices. Frame one takes the key's press and stops at its
    // release; frame two takes that release and the pad's press, and stops at the pad's release;
    // frame three takes the last one.
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Down) && Input::GetKey(KeyCode::Down));
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Down) && !Input::GetKey(KeyCode::Down));
    EXPECT_TRUE(Input::GetPadButton(PadButton::DpadDown)) << "the pad's tap, queued after the key's, comes a frame later";
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPadButtonUp(PadButton::DpadDown));
}

TEST_F(InputTest, APressSomethingActedOnMovesNothingElse) {
    Input::InjectKey(KeyCode::Return, true);
    Input::InjectPadButton(0, PadButton::A, true);
    Input::BeginFrame();
    // Using a press hides only its down edge for the rest of the frame, so whoever asks later in
    // the same frame does not act on it again.
    Input::UseKeyDown(KeyCode::Return);
    Input::UsePadButtonDown(PadButton::A);
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Return));
    EXPECT_FALSE(Input::GetPadButtonDown(PadButton::A));
    EXPECT_TRUE(Input::GetKey(KeyCode::Return)) << "still held";
}

TEST_F(InputTest, TheKeysAimGivesWayToAMousePressAndOnlyTakesAFreePointer) {
    Input::InjectAim(TouchPhase::Began, {50, 60});
    Input::BeginFrame();
    EXPECT_EQ(P().source, PointerSource::Aim);
    EXPECT_TRUE(P().held);
    Input::InjectMouseMove({300, 300});  // a nudged mouse does not move the aim
    Input::BeginFrame();
    EXPECT_EQ(P().position, Vector2(50, 60));
    EXPECT_EQ(Input::mousePosition(), Vector2(300, 300));

    // A mouse press takes the pointer from the aim, although it could not take it from a finger.
    Input::InjectMouseButton(0, true, {300, 310});
    Input::BeginFrame();
    EXPECT_EQ(P().source, PointerSource::Mouse);
    EXPECT_TRUE(P().down);
    Input::InjectAim(TouchPhase::Ended, {50, 60});  // the aim lost it: its release is nobody's
    Input::InjectAim(TouchPhase::Began, {50, 60});
    // The aim's release must not raise up on a pointer that now belongs to the mouse, and its new
    // press is turned down while the mouse button is held.
    Input::BeginFrame();
    EXPECT_EQ(P().source, PointerSource::Mouse);
    EXPECT_FALSE(P().up);

    Input::InjectMouseButton(0, false, {300, 310});
    // The mouse's release gets a frame of its own, so the pointer is free before the aim presses
    // again.
    Input::BeginFrame();
    Input::InjectAim(TouchPhase::Began, {70, 80});
    Input::BeginFrame();
    Input::InjectAim(TouchPhase::Canceled, {70, 80});
    Input::BeginFrame();
    // A cancel sets up as well as canceled, so code that acts on a release has to look at both.
    EXPECT_TRUE(P().up);
    EXPECT_TRUE(P().canceled) << "a cancel lets go without a release";
}

TEST_F(InputTest, PadsMergeAndAnUnpluggedPadLetsGoOfItsButtons) {
    Input::InjectPadAdded(7);
    Input::InjectPadButton(7, PadButton::A, true);
    Input::InjectPadAxis(7, PadAxis::LeftX, 0.1f);  // inside the dead zone
    Input::InjectPadAxis(8, PadAxis::LeftX, -0.8f);  // a second pad, met first by its axis
    Input::BeginFrame();
    EXPECT_TRUE(Input::padAdded());
    EXPECT_EQ(Input::padCount(), 2);
    EXPECT_TRUE(Input::GetPadButtonDown(PadButton::A));
    // The 0.1 from pad 7 counts as nothing. Were it added in, the result would be -0.7.
    EXPECT_FLOAT_EQ(Input::GetPadAxis(PadAxis::LeftX), -0.8f);
    EXPECT_EQ(Input::lastDevice(), InputDevice::Keys);

    // Pad 8 presses A in the same frame in which pad 7 disappears, so the merged button goes from
    // one holder to the other with no up in between.
    Input::InjectPadButton(8, PadButton::A, true);
    Input::InjectPadRemoved(7);
    Input::BeginFrame();
    EXPECT_TRUE(Input::padRemoved());
    EXPECT_TRUE(Input::GetPadButton(PadButton::A)) << "pad 8 still holds it";
    EXPECT_FALSE(Input::GetPadButtonUp(PadButton::A));
    Input::InjectPadRemoved(8);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetPadButtonUp(PadButton::A));
    // The axis returns to zero too, though pad 8 never sent a centred value before it was removed.
    EXPECT_EQ(Input::GetPadAxis(PadAxis::LeftX), 0.f);
    EXPECT_EQ(Input::padCount(), 0);
}

TEST_F(InputTest, ThePadsBIsTheBackKey) {
    Input::InjectPadButton(0, PadButton::B, true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyDown(KeyCode::Escape));
    // Escape is held as long as either source holds it. A second source joining gives no new down,
    // and B letting go below gives no up; that comes when the key itself is released.
    Input::InjectKey(KeyCode::Escape, true);  // both held: one back key, pressed once
    Input::BeginFrame();
    EXPECT_FALSE(Input::GetKeyDown(KeyCode::Escape));
    Input::InjectPadButton(0, PadButton::B, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKey(KeyCode::Escape));
    Input::InjectKey(KeyCode::Escape, false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::GetKeyUp(KeyCode::Escape));
}

TEST_F(InputTest, TheWindowLosingTheFocusIsSeenForOneFrame) {
    EXPECT_TRUE(Input::windowFocused());
    Input::InjectWindowFocus(false);
    // The repeated event must neither stretch the loss to a second frame nor count as another one.
    Input::InjectWindowFocus(false);
    Input::BeginFrame();
    EXPECT_TRUE(Input::windowFocusLost());
    EXPECT_FALSE(Input::windowFocused());
    Input::BeginFrame();
    EXPECT_FALSE(Input::windowFocusLost());
    Input::InjectWindowFocus(true);
    Input::BeginFrame();
    EXPECT_TRUE(Input::windowFocused());
}

TEST_F(InputTest, KeysAndPadPartsGoByTheirNames) {
    // Each name has to lead back to its own value, so two values sharing a name would fail here.
    // The keys start at 1, leaving out value 0, while buttons and axes start at 0.
    for (int k = 1; k < int(KeyCode::Count); ++k) EXPECT_EQ(KeyCodeNamed(KeyCodeName(KeyCode(k))), KeyCode(k));
    for (int b = 0; b < int(PadButton::Count); ++b)
        EXPECT_EQ(PadButtonNamed(PadButtonName(PadButton(b))), PadButton(b));
    for (int a = 0; a < int(PadAxis::Count); ++a) EXPECT_EQ(PadAxisNamed(PadAxisName(PadAxis(a))), PadAxis(a));
    EXPECT_EQ(KeyCodeNamed("enter"), KeyCode::Return);
    EXPECT_EQ(KeyCodeNamed("1"), KeyCode::Digit1);
    EXPECT_EQ(KeyCodeNamed("f11"), KeyCode::F11);
    EXPECT_EQ(KeyCodeNamed("Left"), KeyCode::None) << "names are lower case";
    // An unknown button name gives Count, one past the last button, whereas an unknown key name
    // gives None. Check for it before using the result as a button.
    EXPECT_EQ(PadButtonNamed("triangle"), PadButton::Count);
}

}  // namespace
}  // namespace gp
