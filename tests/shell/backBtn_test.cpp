// The back key on the map: to the menu, unless a pop-up shows.
#include <gtest/gtest.h>

#include "platform/UIRect.h"
#include "progress/scrollDisabler.h"
#include "rules/AnimationManager.h"
#include "support/SceneHarness.h"

namespace gp {
namespace {

// Presses Escape on a map that has run for ten frames, then reads the active scene and whether the
// pop-up is still active. The fixture opens the scene and finds its scrollDisabler, through which
// one test hands over a shop.
class MapBackKey : public ::testing::Test {
protected:
    void SetUp() override {
        h.Open("mapNew");
        h.Frames(10);
        disabler = h.scene->FindObjectOfType<scrollDisabler>();
        // A fatal failure in SetUp makes gtest skip the test body, so the tests can use the
        // pointer unchecked.
        ASSERT_NE(disabler, nullptr);
    }
    test::SceneHarness h;
    scrollDisabler* disabler = nullptr;
};

TEST_F(MapBackKey, WithNoPopUpItGoesBackToTheMenu) {
    h.Key(KeyCode::Escape);
    EXPECT_EQ(h.scene->activeSceneName(), "menu");
}

TEST_F(MapBackKey, WithTheGemShopOpenItDoesNothing) {
    // The shop as the map holds it: a page of the map's canvas.
    GameObject* shop = h.scene->CreateObject("store", h.scene->Find("Canvas"));
    shop->AddComponent<UIRect>(Vector2{1080, 1920});
    disabler->store = shop->ref();
    h.Frames(2);
    h.Key(KeyCode::Escape);
    // Two more frames give a wrong scene change time to show before the name is read.
    h.Frames(2);
    EXPECT_EQ(h.scene->activeSceneName(), "mapNew");
    EXPECT_TRUE(shop->activeSelf()) << "the shop is not this key's to close";
}

TEST_F(MapBackKey, APopUpClosesAloneAndTheNextPressGoesBack) {
    GameObject* lives = h.scene->Find("Canvas")->Find("lifePop");
    lives->GetComponent<AnimationManager>()->ShowMenu(lives);
    h.Seconds(0.5f);
    h.Key(KeyCode::Escape);
    EXPECT_FALSE(lives->activeSelf()) << "the back key closes the pop-up";
    EXPECT_EQ(h.scene->activeSceneName(), "mapNew") << "and only that";
    // No wait comes before this press: the closed pop-up must stop blocking the key at once.
    h.Key(KeyCode::Escape);
    EXPECT_EQ(h.scene->activeSceneName(), "menu");
}

}  // namespace
}  // namespace gp
