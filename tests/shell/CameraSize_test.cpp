// Fitting the camera of the map and a level to the screen's shape.
#include <gtest/gtest.h>

#include "shell/CameraSize.h"
#include "support/SceneHarness.h"

namespace gp {
namespace {

TEST(CameraSize, TheScenesTakeTheTabledSizeOrKeepTheirOwn) {
    const struct {
        Vector2 screen;
        const char* scene;
        float size;
        float aspect;  // of the view
    } cases[] = {
        {{1080, 1920}, "mapNew", 7.48f, 1080.f / 1920},
        {{1080, 1920}, "game", 7.2f, 1080.f / 1920},
        {{1080, 2280}, "mapNew", 7.2f, 1080.f / 1920},  // r = 2.11: the scene's own, letterboxed
        {{1080, 2280}, "game", 7.2f, 1080.f / 1920},
        {{1080, 2160}, "game", 8.f, 0.5f},  // r = 2.0: the taller view shows more above and below,
                                             // never so much that the goal row meets the top bar
        {{1080, 2340}, "game", 9.f, 1080.f / 2340},  // r = 2.17: the table's own, roomy enough
        {{1080, 2160}, "mapNew", 8.24f, 0.5f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.scene) + " " + std::to_string(int(c.screen.y)));
        test::SceneHarness h(c.screen);
        h.Open(c.scene);
        Camera* camera = Camera::MainOf(h.scene.get());
        ASSERT_NE(camera, nullptr);
        EXPECT_NEAR(camera->orthographicSize, c.size, 1e-5);
        EXPECT_NEAR(camera->aspect, c.aspect, 1e-5);
    }
}

TEST(CameraSize, RatiosAreRoundedToHundredthsAndLookedUp) {
    EXPECT_FLOAT_EQ(CameraSize::RatioOf({1080, 1920}), 1.78f);
    EXPECT_FLOAT_EQ(CameraSize::RatioOf({1080, 2280}), 2.11f);
    EXPECT_FLOAT_EQ(CameraSize::RatioOf({720, 1500}), 2.08f);  // 2.0833
    EXPECT_EQ(CameraSize::RatioOf({0, 100}), 0);
    // The holes of the table: a shape fitted in one scene only.
    EXPECT_EQ(CameraSize::SizeFor(2.09f, "mapNew"), 0);
    EXPECT_FLOAT_EQ(CameraSize::SizeFor(2.09f, "game"), 8.15f);
    EXPECT_FLOAT_EQ(CameraSize::SizeFor(2.07f, "mapNew"), 8.7f);
    EXPECT_EQ(CameraSize::SizeFor(2.07f, "game"), 0);
    EXPECT_EQ(CameraSize::SizeFor(1.78f, "menu"), 0) << "only the map and a level are fitted";
}

}  // namespace
}  // namespace gp
