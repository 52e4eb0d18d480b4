// The power-up lamps: how the red lamp charges, what a click costs, when a
// click opens the shop instead, and which lamps a level shows.
#include "platform/Context.h"
#include "rules/Lamp.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/UILayout.h"
#include "platform/Log.h"
#include "platform/UIText.h"
#include "core/PrefKeys.h"
#include "model/LevelModel.h"
#include "support/GameHarness.h"
#include "tools/ScriptedPlayer.h"

namespace gp {
namespace {

// Two full rows in three colours under a mode 0 header. The parameter fills the POWERUPS line, one
// switch for each power-up, and by default offers all four.
std::string Level(const std::string& powerups = "1/1/1/1") {
    return "MODE 0\nSIZE 11/20\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 20/5000/9000\nPOWERUPS " + powerups +
           "\n1 2 3 1 2 3 1 2 3 1 2\n2 3 1 2 3 1 2 3 1 2 3\n";
}

// Steps until a bubble waits in the catapult and play is on.
void UntilReady(test::GameHarness& h) {
    // Looks before it steps, so a catapult that is ready costs no frame. After 900 frames, 15
    // seconds of play, it gives up; FAIL leaves this helper and not the test.
    for (int i = 0; i < 900; ++i) {
        if (ScriptedPlayer::ShotPossible(*h.scene)) return;
        h.Frames(1);
    }
    FAIL() << "no bubble came into the catapult";
}

// Null stands for a lamp that the level does not show, which the test of the offered lamps relies
// on.
Lamp* LampOf(test::GameHarness& h, ItemColor c) {
    GameObject* o = h.scene->Find(std::string("Lamps/") + ToString(c));
    return o ? o->GetComponent<Lamp>() : nullptr;
}

// The power-up of the bubble the model has in the catapult.
Powerups CatapultPower(test::GameHarness& h) {
    const LevelModel& m = h.model();
    return m.LauncherCount() ? m.Kind(m.Launcher(0).kind).powerUp : Powerups::NONE;
}

// One shot pops a group of 80 reds: the red lamp shows the charge the
// model gave it, full, with its glow.
TEST(Lamp, TheRedLampShowsTheChargeOfThePopsOfPlay) {
    std::string rows;
    for (int r = 0; r < 7; ++r) rows += "3 3 3 3 3 3 3 3 3 3 3\n";
    rows += "3 3 3 3 0 0 0 0 0 0 0\n";
    test::GameHarness h("MODE 0\nSIZE 11/20\nLIMIT 0/20\nCOLOR LIMIT 3\nSTARS 20/50000/90000\nPOWERUPS 1/1/1/1\n" + rows);
    UntilReady(h);
    Lamp* red = LampOf(h, ItemColor::RED);
    ASSERT_NE(red, nullptr);
    EXPECT_EQ(red->fill(), 0.f);
    ScriptedPlayer player(*h.scene, [&h] { h.Frames(1); });
    player.Shoot(Vector3(h.model().CellWorld({7, 4})));
    EXPECT_TRUE(h.model().Lamp(ItemColor::RED).full);
    EXPECT_EQ(red->fill(), 1.f);
    EXPECT_TRUE(red->light && red->light->activeSelf()) << "it lights up as it fills";
}

TEST(Lamp, UsingAColourLampSpendsOneOfItsStockExceptOnItsFreeLevel) {
    struct Case {
        int level;
        int stockAfter;
        float fillAfter;
    } cases[] = {{5, 0, 0.f}, {60, 1, 1.f}};
    for (const Case& c : cases) {
        test::GameHarness h(Level(), c.level);
        keys::totalWater.Set(h.game.prefs(), 1);
        UntilReady(h);
        Lamp* blue = LampOf(h, ItemColor::BLUE);
        ASSERT_NE(blue, nullptr);
        blue->refillBlue();
        ASSERT_EQ(blue->fill(), 1.f) << "a stock of one fills the lamp";
        blue->OnClick();
        EXPECT_EQ(CatapultPower(h), Powerups::WATER) << "level " << c.level;
        EXPECT_EQ(keys::totalWater.Get(h.game.prefs()), c.stockAfter) << "level " << c.level;
        EXPECT_EQ(blue->fill(), c.fillAfter) << "level " << c.level;
        EXPECT_EQ(blue->quantity->text, std::to_string(c.stockAfter));
    }
}

TEST(Lamp, AClickThatCannotBeUsedOpensTheShopAndKeepsTheCharge) {
    // On level 20 the yellow lamp is full whatever the stock.
    test::GameHarness h(Level(), 20);
    UntilReady(h);
    Lamp* yellow = LampOf(h, ItemColor::YELLOW);
    ASSERT_EQ(yellow->fill(), 1.f);
    yellow->OnClick();
    ASSERT_EQ(CatapultPower(h), Powerups::TRIPLE);
    ASSERT_EQ(h.scene->Find("store"), nullptr) << "the shop is closed";
    yellow->OnClick();
    EXPECT_NE(h.scene->Find("store"), nullptr) << "a power-up bubble takes no second one: the shop opens";
    EXPECT_EQ(yellow->fill(), 1.f) << "the charge stays";
    EXPECT_EQ(CatapultPower(h), Powerups::TRIPLE) << "the bubble keeps its power-up";

    // An empty colour lamp opens the shop too.
    h.scene->Find("store")->SetActive(false);
    Lamp* green = LampOf(h, ItemColor::GREEN);
    ASSERT_EQ(green->fill(), 0.f);
    green->OnClick();
    EXPECT_NE(h.scene->Find("store"), nullptr);
}

TEST(Lamp, AFullLampPressedOnTheScreenMakesTheCatapultBubbleAFireBubble) {
    // On level 10 the red lamp is full from the start.
    test::GameHarness h(Level(), 10);
    UntilReady(h);
    // Press and release over the lamp, as a finger would.
    GameObject* button = h.scene->Find("Lamps/RED");
    ASSERT_NE(button, nullptr);
    Vector2 at;
    UILayout::Walk(*h.scene->Find("Canvas")->GetComponent<Canvas>(), [&](GameObject* g, const UIPlacement& p) {
        if (g == button) at = Canvas::ReferenceToScreen(p.position, Input::screenSize());
    });
    GameObject* top = EventSystem::RaycastTop(*h.scene, at);
    ASSERT_TRUE(top == button || (top && top->IsChildOf(button))) << (top ? top->name : "nothing") << " at " << at.x << "," << at.y;
    Input::InjectMouseMove(at);
    Input::InjectMouseButton(0, true, at);
    h.Frames(1);
    Input::InjectMouseButton(0, false, at);
    h.Frames(1);
    EXPECT_EQ(CatapultPower(h), Powerups::FIRE);
    Ball* drawn = h.session().catapultBall();
    ASSERT_NE(drawn, nullptr);
    EXPECT_EQ(drawn->itemKind(), ItemTable::Of(h.game).GetExtraKind(Powerups::FIRE)) << "the catapult shows it";
    EXPECT_EQ(h.model().state(), PlayState::Aiming) << "ready to shoot";
}

TEST(Lamp, ALevelShowsOnlyTheLampsItOffers) {
    // FIRE / GROW / WATER / TRIPLE: red and blue off.
    test::GameHarness h(Level("0/1/0/1"));
    UntilReady(h);
    EXPECT_EQ(LampOf(h, ItemColor::RED), nullptr);
    EXPECT_EQ(LampOf(h, ItemColor::BLUE), nullptr);
    EXPECT_NE(LampOf(h, ItemColor::GREEN), nullptr);
    EXPECT_NE(LampOf(h, ItemColor::YELLOW), nullptr);
}

TEST(Lamp, ALampWithoutAColourSaysSo) {
    test::GameHarness h(Level());
    // Starts after the harness has loaded the level, so the first captured error comes from the
    // lamp and not from loading.
    LogCapture log;
    // Created switched off, so that the power-up is in place before the component starts.
    // Switching it on and running a frame then brings up the complaint about the colour.
    GameObject* o = h.scene->CreateObject("Nameless", nullptr, false);
    o->AddComponent<Lamp>()->powerup = Powerups::FIRE;
    o->SetActive(true);
    h.Frames(1);
    ASSERT_FALSE(log.Errors().empty());
    EXPECT_NE(log.Errors().front().find("lamp's color not defined"), std::string::npos);
}

}  // namespace
}  // namespace gp
