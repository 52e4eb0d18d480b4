// The map's camera: a drag moves the view with the finger, a glide after it
// slows by (1 - 10 x frame time) each frame, and the view never leaves the
// bounds; nothing scrolls under a pop-up or from a drag over the screens.
#include "platform/Context.h"
#include "progress/MapCamera.h"

#include <gtest/gtest.h>

#include "core/PrefKeys.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/Input.h"
#include "platform/Random.h"
#include "progress/scrollDisabler.h"
#include "support/MapHarness.h"

namespace gp {
namespace {

bool Inside(test::MapHarness& h) {
    const Vector2 c = h.camera().position(), half = h.camera().HalfView();
    const Bounds2D& b = h.camera().Bounds;
    return c.y - half.y >= b.min().y - 1e-3f && c.y + half.y <= b.max().y + 1e-3f && c.x - half.x >= b.min().x - 1e-3f &&
           c.x + half.x <= b.max().x + 1e-3f;
}

TEST(MapCamera, ADragMovesTheViewWithTheFinger) {
    test::MapHarness h(30);
    h.Show(15);
    const float before = h.camera().position().y;
    // World units per screen pixel in the 540 x 960 window (the view's size
    // is the one CameraSize picks for the window's shape).
    const float perPixel = 2 * Camera::MainOf(h.scene.get())->orthographicSize / 960;
    h.Drag({100, 600}, {0, -150}, 15, 3);
    EXPECT_NEAR(h.camera().position().y, before - 150 * perPixel, 1e-3f)
        << "the finger went up 150 pixels: the valley came up with it, the view went down";
    EXPECT_NEAR(h.camera().deltaV.y, 0, 1e-6f) << "held still before lifting: no glide";
    h.Frames(30);
    EXPECT_NEAR(h.camera().position().y, before - 150 * perPixel, 1e-3f);
}

TEST(MapCamera, AGlideSlowsByItsFactorEachFrameAndStopsAtTheBounds) {
    test::MapHarness h(30);
    h.Show(15);
    h.Drag({100, 300}, {0, 400}, 5);  // a fast flick down the screen: the view glides up the valley
    MapCamera& cam = h.camera();
    const float first = cam.deltaV.y;
    ASSERT_GT(first, 10);
    float v = first;
    for (int f = 0; f < 20; ++f) {
        const float y = cam.position().y;
        h.Frames(1);
        v -= v * (1.f / 60) * MapCamera::kGlideDecay;
        EXPECT_NEAR(cam.deltaV.y, v, 1e-3f * first) << "frame " << f;
        if (cam.position().y < h.camera().Bounds.max().y - cam.HalfView().y - 1e-3f) {
            EXPECT_NEAR(cam.position().y - y, v / MapCamera::kGlideDivisor, 1e-4f);
        }
    }

    // Flings of every speed from all over the valley: never out of bounds.
    Random r(3);
    for (int i = 0; i < 60; ++i) {
        h.Show(1 + r.Range(0, 30));
        const float dy = r.Range(-700.f, 700.f), dx = r.Range(-300.f, 300.f);
        h.Drag({270 + r.Range(-100.f, 100.f), 480}, {dx, dy}, 1 + r.Range(0, 6));
        for (int f = 0; f < 90; ++f) {
            h.Frames(1);
            ASSERT_TRUE(Inside(h)) << "fling " << i << " frame " << f;
        }
    }
}

TEST(MapCamera, NothingScrollsUnderAPopUpOrFromADragOverTheScreens) {
    test::MapHarness h(30);
    h.Show(15);
    const float y = h.camera().position().y;
    GameObject* shop = h.scene->Find("Canvas")->Find("store");
    shop->SetActive(true);
    h.Drag({100, 600}, {0, 200}, 10);
    h.Frames(30);
    EXPECT_EQ(h.camera().position().y, y) << "the shop is open";
    shop->SetActive(false);
    h.Frames(1);
    // The settings button of the top bar: a drag that starts there moves nothing.
    h.Drag({480, 40}, {0, 300}, 10);
    h.Frames(30);
    EXPECT_EQ(h.camera().position().y, y);
}

TEST(MapCamera, AFingerDragsTheMapAsTheMouseDoes) {
    test::MapHarness h(30);
    h.Show(15);
    const float y = h.camera().position().y;
    Input::InjectTouch(0, TouchPhase::Began, {200, 400});
    h.Frames(1);
    for (int i = 1; i <= 10; ++i) {
        Input::InjectTouch(0, TouchPhase::Moved, {200, 400 + 12.f * float(i)});
        h.Frames(1);
    }
    Input::InjectTouch(0, TouchPhase::Ended, {200, 520});
    h.Frames(1);
    EXPECT_NEAR(h.camera().position().y, y + 120 * 2 * Camera::MainOf(h.scene.get())->orthographicSize / 960, 0.02f)
        << "a glide starts as the finger lifts";
    EXPECT_FALSE(h.camera().touched);
    // Two fingers (a pinch) do not drag.
    const float before = h.camera().position().y;
    h.Frames(120);
    const float rested = h.camera().position().y;
    EXPECT_GT(rested, before);
    Input::InjectTouch(0, TouchPhase::Began, {200, 400});
    Input::InjectTouch(1, TouchPhase::Began, {300, 400});
    h.Frames(1);
    Input::InjectTouch(0, TouchPhase::Moved, {200, 600});
    Input::InjectTouch(1, TouchPhase::Moved, {300, 600});
    h.Frames(1);
    EXPECT_EQ(h.camera().position().y, rested);
}

// The map opens on the player's newest level, and on every screen shape
// the game fits (16:9 to the tall phones, a shape it letterboxes, a
// landscape window) that level shows whole between the bar at the top and
// the buttons at the bottom: the first level, one along the road, the last.
TEST(MapCamera, TheNewestLevelIsFramedBetweenTheBarsOnEveryScreen) {
    const Vector2 screens[] = {{540, 960}, {540, 1053}, {540, 1080}, {540, 1112}, {540, 1123},
                               {540, 1170}, {540, 1260}, {1280, 720}, {720, 1280}};
    constexpr int kLevels = 30;
    for (const Vector2 screen : screens) {
        for (const int newest : {1, 6, kLevels}) {
            Input::SetScreenSize(screen);
            test::MapHarness h(kLevels, [newest](Context& game) {
                for (int n = 1; n < newest; ++n) keys::StarsCount(n).Set(game.prefs(), 1);
            });
            h.Frames(2);
            const std::string what = std::to_string(int(screen.x)) + "x" + std::to_string(int(screen.y)) + ", level " +
                                     std::to_string(newest);
            const float perWorld = h.ScreenOf({0, 1, 0}).y - h.ScreenOf({0, 0, 0}).y;  // pixels, negative: y goes down
            const Vector2 at = h.ScreenOf(h.Level(newest)->gameObject()->position());
            const float barTop = Canvas::ReferenceToScreen({0, -620}, screen).y;  // the bottom buttons' top edge
            const float hudFoot = Canvas::ReferenceToScreen({0, 800}, screen).y;  // the top bar's lower edge
            // The level's disc and the stars under it: about a unit below its
            // centre; its disc half a unit above.
            EXPECT_LT(at.y - perWorld * 1.0f, barTop) << what << ": clear of the buttons at the bottom";
            EXPECT_GT(at.y + perWorld * 0.6f, hudFoot) << what << ": clear of the bar at the top";
        }
    }
    Input::SetScreenSize({540, 960});
}

}  // namespace
}  // namespace gp
