// Object templates: registration, placement and the wake-up order.
#include <gtest/gtest.h>

#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Templates.h"
#include "platform/Time.h"

namespace gp {
namespace {

// Checks that a template's factory builds a whole object tree first and that Instantiate then
// places and wakes it. The fixture registers one factory; its watching component notes during
// Awake which sibling it could find and where its object stood, and the tests read those notes
// afterwards. The registry is static and shared between tests, so the fixture empties it both
// before and after each one.
class Partner final : public Component {};

// Records what it sees when it wakes.
class Watcher final : public Component {
public:
    void Awake() override {
        sawPartner = GetComponent<Partner>() != nullptr;
        awakePosition = gameObject()->position();
    }
    bool sawPartner = false;
    Vector3 awakePosition;
};

class TemplatesTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        Templates::Clear();
        Templates::Register("Prefabs/TargetStar", [](Scene& s) {
            GameObject* o = s.CreateObject("TargetStar", nullptr, false);
            // The watcher goes on before its partner on purpose: if Awake ran inside AddComponent,
            // sawPartner would stay false.
            o->AddComponent<Watcher>();
            o->AddComponent<Partner>();
            o->SetLocalScale({0.5f, 0.5f, 1});
            s.CreateObject("glow", o);
            return o;
        });
    }
    void TearDown() override { Templates::Clear(); }
    Scene scene;
};

TEST_F(TemplatesTest, InstanceIsPlacedThenWoken) {
    GameObject* o = Templates::Instantiate(scene, "Prefabs/TargetStar", {3, 4, 0}, 30);
    ASSERT_NE(o, nullptr);
    EXPECT_TRUE(o->activeInHierarchy());
    EXPECT_TRUE(o->Find("glow")->activeInHierarchy());
    EXPECT_EQ(o->position(), (Vector3{3, 4, 0}));
    EXPECT_EQ(o->rotation(), 30);
    auto* w = o->GetComponent<Watcher>();
    EXPECT_TRUE(w->sawPartner) << "Awake sees components added after it";
    EXPECT_EQ(w->awakePosition, (Vector3{3, 4, 0})) << "Awake sees the asked-for position";

    GameObject* parent = scene.CreateObject("parent");
    parent->SetLocalPosition({1, 1, 0});
    parent->SetLocalRotation(90);
    parent->SetLocalScale({2, 2, 2});
    // The asked-for position and rotation are world values even under a parent. The offset (2, 3),
    // turned back by 90 degrees and halved, gives local (1.5, -1), and the local rotation is 30 -
    // 90 = -60.
    GameObject* c = Templates::Instantiate(scene, "Prefabs/TargetStar", {3, 4, 0}, 30, parent);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->parent(), parent);
    EXPECT_NEAR(c->position().x, 3, 1e-5);
    EXPECT_NEAR(c->position().y, 4, 1e-5);
    EXPECT_NEAR(c->rotation(), 30, 1e-4);
    EXPECT_EQ(c->localScale(), (Vector3{0.5f, 0.5f, 1})) << "the template's own scale is kept";
}

TEST_F(TemplatesTest, UnknownPathIsNamedInTheError) {
    EXPECT_TRUE(Templates::Has("Prefabs/TargetStar"));
    LogCapture log;
    EXPECT_EQ(Templates::Instantiate(scene, "Prefabs/Missing", {0, 0, 0}), nullptr);
    ASSERT_EQ(log.Errors().size(), 1u);
    EXPECT_NE(log.Errors()[0].find("Prefabs/Missing"), std::string::npos);

    Templates::Clear();
    EXPECT_FALSE(Templates::Has("Prefabs/TargetStar"));
    EXPECT_EQ(Templates::Instantiate(scene, "Prefabs/TargetStar", {0, 0, 0}), nullptr);
    // The scene is new for this test, so zero also shows that neither failed call left a
    // half-built object behind.
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

}  // namespace
}  // namespace gp
