// Applying a kind to a bubble: picture, overlay, leaving effect, collider.
#include <gtest/gtest.h>

#include "bubbles/Ball.h"
#include "bubbles/ColorManager.h"
#include "content/Content.h"
#include "core/ItemTable.h"
#include "core/LevelData.h"
#include "platform/BoxCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Resources.h"
#include "platform/Scene.h"
#include "platform/SpriteRenderer.h"
#include "platform/Templates.h"
#include "platform/Time.h"

namespace gp {
namespace {

// A small table: 1-6 plain, 7 a kind whose overlay replaces the picture,
// 8 a kind that leaves an effect behind, 9 a kind with an overlay in front.
const char* kTable =
    "0 - - Simple NONE - Replace - 0 20 -\n"
    "1 ball_BLUE BLUE Simple NONE - Replace - 0 20 -\n"
    "2 ball_GREEN GREEN Simple NONE - Replace - 0 20 -\n"
    "3 ball_RED RED Simple NONE - Replace - 0 20 -\n"
    "4 ball_VIOLET VIOLET Simple NONE - Replace - 0 20 -\n"
    "5 ball_YELLOW YELLOW Simple NONE - Replace - 0 20 -\n"
    "6 ball_ORANGE ORANGE Simple NONE - Replace - 0 20 -\n"
    "7 ball_VIOLET VIOLET Simple NONE Prefabs/PetInBubble Replace - 0 20 -\n"
    "8 shell1_RED RED Breakable NONE - Replace Effects/ShellBreak 3 20 -\n"
    "9 ball_YELLOW YELLOW Cub NONE Prefabs/PetInBubble Apply - 0 20 -\n"
    "10 power_FIRE random Extra FIRE - Replace - 0 20 -\n"
    "11 power_GROW random Extra GROW - Replace - 0 20 -\n"
    "12 power_WATER random Extra WATER - Replace - 0 20 -\n"
    "13 power_TRIPLE random Extra TRIPLE - Replace - 0 20 -\n";

// Tests one bubble in a bare scene, without the level harness, so a change seen in the scene comes
// from the calls the test makes or from the frames it ticks.
class BallKindTest : public ::testing::Test {
protected:
    // The order matters: content is registered and the small table loaded before the bubble is
    // instantiated by name, and the scene is made current first because Instantiate is not told
    // which scene to use.
    void SetUp() override {
        Time::Reset();
        RegisterGameContent();
        ItemTableError error;
        ASSERT_TRUE(ItemTable::LoadCurrentFromString(kTable, &error)) << error.ToString();
        Scene::SetCurrent(&scene);
        GameObject* o = Templates::Instantiate("Prefabs/ball_hd", {1, 2, 0});
        ball = o->GetComponent<Ball>();
    }
    // The table is shared by the whole process, so the one from the assets is put back for the
    // tests that follow.
    void TearDown() override { ItemTable::LoadCurrent(Resources::AssetsDir()); }
    // The rows of kTable are numbered from 0 without gaps, so the index is also the number at the
    // start of the row.
    const ItemKind* Kind(int i) { return ItemTable::Current().At(i); }
    // Objects already marked for destruction are left out, so a removed overlay does not count
    // even while it is still in the scene's list.
    int Count(const std::string& name) {
        int n = 0;
        for (auto& o : scene.objects())
            if (o->name == name && !o->pendingDestroy()) ++n;
        return n;
    }
    Scene scene;
    // Belongs to the scene, not to the fixture; once the scene has destroyed the bubble this
    // pointer must not be used.
    Ball* ball = nullptr;
};

TEST_F(BallKindTest, OverlayIsAddedOnceAndColliderComesBack) {
    ball->SetItemKind(Kind(9));
    ball->box()->SetEnabled(false);
    ball->SetDestroyed(false);
    // Applying the same kind again must skip just the making of the overlay. A return at that
    // point would leave out the later steps, and a second overlay would raise both counts below to
    // 2.
    ball->SetItemKind(Kind(9));
    EXPECT_EQ(ball->prefabList.size(), 1u);
    EXPECT_EQ(Count("PetInBubble"), 1);
    EXPECT_TRUE(ball->box()->enabled()) << "steps after the overlay still run";
    auto* overlay = ball->prefabList[0]->GetComponent<SpriteRenderer>();
    EXPECT_EQ(overlay->sortingOrder, ball->sprite()->sortingOrder + 20) << "Apply draws in front";
    EXPECT_EQ(ball->prefabList[0]->parent(), ball->gameObject());
}

TEST_F(BallKindTest, ReplaceHidesThePictureAndAPlainKindShowsItAgain) {
    ball->SetItemKind(Kind(7));
    EXPECT_FALSE(ball->sprite()->enabled());
    // Kind 7 switched the renderer off. The overlay is taken away and a frame run first, so what
    // follows shows that the plain kind itself switches the picture on again.
    ball->DestroyPrefabs();
    scene.Tick(1.f / 60);
    ball->SetItemKind(Kind(1));
    EXPECT_TRUE(ball->sprite()->enabled());
    EXPECT_EQ(ball->color(), ItemColor::BLUE);
}

TEST_F(BallKindTest, LeavingAKindMakesItsEffectOnceAtTheChange) {
    ball->SetItemKind(Kind(8));
    EXPECT_EQ(Count("ShellBreak"), 0) << "a fresh bubble had no kind to leave";
    ball->SetItemKind(Kind(3));
    EXPECT_EQ(Count("ShellBreak"), 1);
    // Kind 3 has no effect in its row, so leaving it adds nothing and the count stays at the one
    // made by the change from 8 to 3.
    ball->SetItemKind(Kind(2));
    EXPECT_EQ(Count("ShellBreak"), 1);
    GameObject* fx = nullptr;
    for (auto& o : scene.objects())
        if (o->name == "ShellBreak") fx = o.get();
    ASSERT_NE(fx, nullptr);
    // The effect must appear where the bubble stands, at (1, 2) as placed in SetUp, and not at the
    // origin.
    EXPECT_NEAR(fx->position().x, 1, 1e-5);
    EXPECT_NEAR(fx->position().y, 2, 1e-5);
}

TEST_F(BallKindTest, EmptyKindIsIgnored) {
    ball->SetItemKind(Kind(2));
    ball->SetItemKind(nullptr);
    EXPECT_EQ(ball->color(), ItemColor::GREEN);
}

TEST_F(BallKindTest, ColorManagerRecolours) {
    // With a single entry the random choice has one possible result, so the test needs no fixed
    // seed.
    LevelData::colorsDict = {{0, ItemColor::RED}};
    // Starts from a violet kind with an overlay, so both the new colour and the loss of the
    // overlay can be seen.
    ball->SetItemKind(Kind(7));
    auto* cm = ball->GetComponent<ColorManager>();
    cm->ChangeRandomColor();
    EXPECT_EQ(ball->color(), ItemColor::RED) << "a one-colour level always gives that colour";
    scene.Tick(1.f / 60);
    EXPECT_EQ(Count("PetInBubble"), 0) << "the overlays went first";
    cm->SetColor(ItemColor::GREEN);
    EXPECT_EQ(cm->BallType, ItemColor::GREEN);
    EXPECT_EQ(ball->color(), ItemColor::GREEN);
}

TEST_F(BallKindTest, FallenBubblesLeaveOnlyWithoutAParent) {
    ball->SetEnabled(false);  // a resting bubble: only the recolouring component acts
    GameObject* holder = scene.CreateObject("holder");
    ball->gameObject()->SetParent(holder, true);
    ball->gameObject()->SetPosition({0, -17, 0});
    // The Ref turns false when the object is destroyed, so it can be asked after the tick; reading
    // through the raw ball pointer then would be undefined.
    Ref<GameObject> r = ball->gameObject()->ref();
    scene.Tick(1.f / 60);
    EXPECT_TRUE(r) << "still attached";
    // The height is not set again: losing the parent is the one change between the frame the
    // bubble survives and the frame that removes it.
    ball->gameObject()->SetParent(nullptr, true);
    scene.Tick(1.f / 60);
    EXPECT_FALSE(r);
}

}  // namespace
}  // namespace gp
