// An object moved to its place for the camera's size.
#include <gtest/gtest.h>

#include "shell/ResolutionAdjuster.h"
#include "support/SceneHarness.h"

namespace gp {
namespace {

TEST(ResolutionAdjuster, TheFirstEntryForTheCamerasSizeMovesTheObject) {
    // At 7.9 the first of two entries wins, at 9 an entry with a default position moves the object
    // to the origin, and at 7.2, which has no entry, it stays at 5, 5.
    const struct {
        float cameraSize;
        Vector3 at;
    } cases[] = {{7.9f, {1, 2, 0}}, {9, {0, 0, 0}}, {7.2f, {5, 5, 0}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cameraSize);
        test::SceneHarness h;
        GameObject* cam = h.scene->CreateObject("Main Camera");
        cam->AddComponent<Camera>()->orthographicSize = c.cameraSize;
        // The object starts inactive so that its storage can be filled before activation lets the
        // component run.
        GameObject* o = h.scene->CreateObject("Pots", nullptr, false);
        o->SetLocalPosition({5, 5, 0});
        auto* fit = o->AddComponent<ResolutionAdjuster>();
        fit->storage = std::make_shared<RatioPosScriptable>();
        fit->storage->Save({o->ref(), "Pots", {{7.8f, {9, 9, 0}}, {7.9f, {1, 2, 0}}, {7.9f, {3, 3, 0}}, {9, {}}}});
        // Same object, new record: the 7.8 entry is gone.
        fit->storage->Save({o->ref(), "Pots", {{7.9f, {1, 2, 0}}, {7.9f, {3, 3, 0}}, {9, {}}}});
        EXPECT_EQ(fit->storage->list.size(), 1u) << "a record replaces the object's earlier one";
        o->SetActive(true);
        h.Frames(1);
        EXPECT_EQ(o->localPosition(), c.at);
    }
}

}  // namespace
}  // namespace gp
