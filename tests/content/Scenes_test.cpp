// The scenes as a player meets them: the test-bed renders, a broken level
// ends on an error screen instead of a crash.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <set>
#include <string>

#include <unistd.h>

#include "platform/HeadlessBackend.h"
#include "platform/Log.h"
#include "platform/RunLoop.h"
#include "platform/UIText.h"
#include "rules/Counter.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

TEST(Scenes, TestbedScreenshotIsARealPicture) {
    // SDL reads this when its video starts, so it has to be set before the backend's Init. The
    // dummy driver lets the test run on a machine with no display.
    setenv("SDL_VIDEODRIVER", "dummy", 1);
    test::GameHarness h;  // content registered; the game scene is replaced below
    h.scene->LoadSceneNow("testbed");
    HeadlessBackend backend;
    BackendOptions bo;
    bo.offscreen = true;
    ASSERT_TRUE(backend.Init(bo));
    // Named after the process: test runs of other checkouts share the folder.
    auto path = std::filesystem::temp_directory_path() / ("glimmerpop_testbed_" + std::to_string(getpid()) + ".png");
    RunOptions ro;
    ro.frames = 90;
    ro.screenshotPath = path.string();
    ASSERT_TRUE(RunLoop(*h.scene, backend, ro));

    cairo_surface_t* png = cairo_image_surface_create_from_png(path.c_str());
    // Cairo returns a surface in an error state, not null, when the file is missing or unreadable,
    // so the status is what tells.
    ASSERT_EQ(cairo_surface_status(png), CAIRO_STATUS_SUCCESS);
    EXPECT_EQ(cairo_image_surface_get_width(png), 540);
    EXPECT_EQ(cairo_image_surface_get_height(png), 960);
    std::set<uint32_t> colours;
    auto* data = cairo_image_surface_get_data(png);
    // A row may be padded beyond its 540 * 4 bytes of pixels, so rows are stepped by the stride.
    // Taking every seventh pixel each way still samples 78 by 138 points.
    int stride = cairo_image_surface_get_stride(png);
    for (int y = 0; y < 960; y += 7)
        for (int x = 0; x < 540; x += 7) colours.insert(*reinterpret_cast<uint32_t*>(data + y * stride + x * 4));
    EXPECT_GT(colours.size(), 50u) << "not one flat colour";
    cairo_surface_destroy(png);
    std::filesystem::remove(path);
}

TEST(Scenes, ABrokenLevelShowsItsErrorAndKeepsRunning) {
    struct Case {
        std::string level;
        std::string where, what;
    } cases[] = {
        {"MODE 2\nSIZE 11/x\n1 1 1\n", "Levels/1:2: ", "\"x\""},
        {"MODE 0\nSIZE 11/6\n" + std::string(900000, '1') + "\n", "Levels/1:3: ", "\xE2\x80\xA6\""},
        {"SIZE 11/6\n1 1 1 1 1 1 1 1 1 1 1\n", "Levels/1:1: ", "no \"MODE \" line"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.where + c.what);
        // The capture is made before the harness so that faults logged while the level loads are
        // counted too.
        LogCapture log;
        test::GameHarness h(c.level, 1, 7, {}, /*mustLoad=*/false);
        h.Frames(10);
        GameObject* message = h.scene->Find("ErrorCanvas/Panel/Message");
        ASSERT_NE(message, nullptr) << "the player is told";
        const UIText* label = message->GetComponent<UIText>();
        // rfind with position 0 can match only at the start, so this asks that the message begins
        // with the place.
        EXPECT_EQ(label->text.rfind(c.where, 0), 0u) << label->text;
        EXPECT_NE(label->text.find(c.what), std::string::npos) << label->text;
        // The 900000-digit token gives this its point: quoted whole it would swamp the panel, so
        // it must come out cut short, ending in an ellipsis.
        EXPECT_LT(label->text.size(), 400u) << "a message the panel can hold";
        EXPECT_LT(label->color().r + label->color().g + label->color().b, 1.f) << "dark text on the light panel";
        ASSERT_EQ(log.Errors().size(), 1u) << "the fault is logged once";
        EXPECT_EQ(log.Errors()[0].rfind(c.where, 0), 0u);
        // A level that fails to load must leave no balls in the scene, not even those of rows that
        // were sound.
        EXPECT_EQ(h.scene->FindGameObjectsWithTag("Ball").size(), 0u);
        // A counter passes if it is disabled or has dispMsg off; only both together would bring up
        // a message box.
        for (const Counter* counter : h.scene->FindObjectsOfType<Counter>())
            EXPECT_FALSE(counter->enabled() && counter->dispMsg) << "no message box over the panel";
    }
}

}  // namespace
}  // namespace gp
