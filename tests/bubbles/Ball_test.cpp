// A bubble as drawn: applying a kind (picture, overlay, leaving effect), and
// what becomes of one that falls.
#include <gtest/gtest.h>

#include "bubbles/Ball.h"
#include "model/LevelModel.h"
#include "play/LevelSession.h"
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

// Fixture that gives each test its own scene holding one bubble at (1, 2), with kinds taken from
// kTable instead of the game's asset table. Tests change the bubble through SetItemKind and then
// look at both the bubble and the scene's object list.
class BallKindTest : public ::testing::Test {
protected:
    void SetUp() override {
        Time::Reset();
        RegisterGameContent();
        ItemTableError error;
        // The table goes in before the bubble is created. If it fails to load, the fatal failure
        // ends SetUp and gtest skips the test body, so no test runs with a null ball.
        ASSERT_TRUE(ItemTable::LoadFromString(scene.context(), kTable, &error)) << error.ToString();
        GameObject* o = Templates::Instantiate(scene, "Prefabs/Ball", {1, 2, 0});
        ball = o->GetComponent<Ball>();
    }
    // Loads the table from the assets directory again, so the context is not left holding the
    // small test table.
    void TearDown() override { ItemTable::Load(scene.context(), Resources::AssetsDir()); }
    // The rows of kTable are numbered from 0 without gaps, so the index matches the row's first
    // number: Kind(8) is the breakable shell. Keep that numbering when adding rows.
    const ItemKind* Kind(int i) { return ItemTable::Of(scene.context()).At(i); }
    // Objects already marked for destruction are skipped, so a count is right even before a tick
    // has removed them.
    int Count(const std::string& name) {
        int n = 0;
        for (auto& o : scene.objects())
            if (o->name == name && !o->pendingDestroy()) ++n;
        return n;
    }
    Scene scene;
    // Not owned: the scene holds the object, and the pointer dangles once the bubble is destroyed.
    Ball* ball = nullptr;
};

TEST_F(BallKindTest, OverlayIsAddedOnce) {
    ball->SetItemKind(Kind(9));
    ball->SetItemKind(Kind(9));
    // The list and the scene are checked separately, since a second overlay could be missing from
    // the list and still be left in the scene.
    EXPECT_EQ(ball->prefabList.size(), 1u);
    EXPECT_EQ(Count("PetInBubble"), 1);
    auto* overlay = ball->prefabList[0]->GetComponent<SpriteRenderer>();
    EXPECT_EQ(overlay->sortingOrder, ball->sprite()->sortingOrder + 20) << "Apply draws in front";
    EXPECT_EQ(ball->prefabList[0]->parent(), ball->gameObject());
}

TEST_F(BallKindTest, ReplaceHidesThePictureAndAPlainKindShowsItAgain) {
    ball->SetItemKind(Kind(7));
    EXPECT_FALSE(ball->sprite()->enabled());
    ball->SetItemKind(Kind(1));
    scene.Tick(1.f / 60);
    EXPECT_EQ(Count("PetInBubble"), 0) << "a kind without the overlay takes it away";
    EXPECT_TRUE(ball->sprite()->enabled());
    EXPECT_EQ(ball->color(), ItemColor::BLUE);
}

TEST_F(BallKindTest, LeavingAKindMakesItsEffectOnceAtTheChange) {
    ball->SetItemKind(Kind(8));
    EXPECT_EQ(Count("ShellBreak"), 0) << "a fresh bubble had no kind to leave";
    // Goes 8 to 3 to 2. Only row 8 names an effect, so the first change makes one ShellBreak and
    // the second adds none.
    ball->SetItemKind(Kind(3));
    EXPECT_EQ(Count("ShellBreak"), 1);
    ball->SetItemKind(Kind(2));
    EXPECT_EQ(Count("ShellBreak"), 1);
    GameObject* fx = nullptr;
    for (auto& o : scene.objects())
        if (o->name == "ShellBreak") fx = o.get();
    ASSERT_NE(fx, nullptr);
    // The effect appears where the bubble stands, at the (1, 2) given in SetUp.
    EXPECT_NEAR(fx->position().x, 1, 1e-5);
    EXPECT_NEAR(fx->position().y, 2, 1e-5);
}

TEST_F(BallKindTest, EmptyKindIsIgnored) {
    ball->SetItemKind(Kind(2));
    ball->SetItemKind(nullptr);
    EXPECT_EQ(ball->color(), ItemColor::GREEN);
}

// A falling bubble leaves the field, bursts in a pot for its points, and
// one that misses the pots is gone below the view.
TEST_F(BallKindTest, AFallingBubbleBurstsInAPotOrGoesBelowTheView) {
    ball->SetItemKind(Kind(1));
    // The bubble gets a parent first, so that the null parent after Fall proves it was detached.
    GameObject* holder = scene.CreateObject("holder");
    ball->gameObject()->SetParent(holder, true);
    ball->Fall(1.f, 200);
    EXPECT_TRUE(ball->falling);
    EXPECT_EQ(ball->gameObject()->parent(), nullptr) << "it leaves the field";
    // The Ref turns false when its object is destroyed, which the raw pointer cannot show. After
    // the tick below, ball must not be used.
    Ref<GameObject> r = ball->gameObject()->ref();
    ball->Burst();
    scene.Tick(1.f / 60);
    EXPECT_FALSE(r) << "burst";

    Ball* other = Templates::Instantiate(scene, "Prefabs/Ball", {0, -15.9f, 0})->GetComponent<Ball>();
    other->SetItemKind(Kind(2));
    other->Fall(0, 200);
    Ref<GameObject> o = other->gameObject()->ref();
    // Allows up to 30 ticks, half a second, and stops as soon as the bubble is gone.
    for (int i = 0; i < 30 && o; ++i) scene.Tick(1.f / 60);
    EXPECT_FALSE(o) << "gone below the view";
}

}  // namespace
}  // namespace gp
