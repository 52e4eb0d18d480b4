// The focus ring on the screens a level opens and ends with: on the
// pre-level, win and game-over screens the arrows reach every button the
// screen offers, and nothing behind the screen.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/GameStateStore.h"
#include "platform/Input.h"
#include "platform/UIButton.h"
#include "platform/UIFocus.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

const char* kLevel = "MODE 0\nSIZE 11/20\nLIMIT 0/10\nCOLOR LIMIT 3\nSTARS 20/500/900\nPOWERUPS 0/0/0/0\n1 1 2 2 3 3 1 1 2 2 3\n";

class ScreenFocusTest : public ::testing::Test {
protected:
    void TearDown() override {
        h.reset();
        Input::Reset();
    }
    void Key(KeyCode k) {
        Input::InjectKey(k, true);
        h->Frames(1);
        Input::InjectKey(k, false);
        h->Frames(1);
    }
    // Every button of `screen` a click could reach, found by walking the
    // arrows from where the ring starts; the candidates that are not the
    // screen's are named with a "!".
    void ExpectEveryButtonReached(const std::string& screen) {
        GameObject* root = h->scene->Find(screen);
        ASSERT_NE(root, nullptr) << screen << " is not showing";
        Key(KeyCode::Down);  // shows the ring
        std::set<std::string> offered, behind;
        for (const auto& c : UIFocus::Candidates(*h->scene, Input::screenSize()))
            (c.object->IsChildOf(root) ? offered : behind).insert(c.object->name);
        EXPECT_TRUE(behind.empty()) << "reachable behind " << screen << ": " << *behind.begin();
        std::map<std::string, int> buttons;
        for (UIButton* b : h->scene->FindObjectsOfType<UIButton>())
            if (b->gameObject()->IsChildOf(root) && b->interactable) ++buttons[b->gameObject()->name];
        ASSERT_GE(offered.size(), 2u) << screen;
        EXPECT_EQ(offered.size(), buttons.size()) << screen << ": some button of the screen cannot be reached";

        std::set<GameObject*> reached{UIFocus::focused(*h->scene)};
        std::vector<GameObject*> todo{UIFocus::focused(*h->scene)};
        while (!todo.empty()) {
            GameObject* from = todo.back();
            todo.pop_back();
            for (KeyCode k : {KeyCode::Up, KeyCode::Down, KeyCode::Left, KeyCode::Right}) {
                UIFocus::Focus(from);
                Key(k);
                if (reached.insert(UIFocus::focused(*h->scene)).second) todo.push_back(UIFocus::focused(*h->scene));
            }
        }
        std::set<std::string> names;
        for (GameObject* o : reached) names.insert(o->name);
        EXPECT_EQ(names, offered) << screen;
    }
    std::unique_ptr<test::GameHarness> h;
};

TEST_F(ScreenFocusTest, TheArrowsReachEveryButtonOfTheWinAndGameOverScreens) {
    for (GameState end : {GameState::WinMenu, GameState::GameOver}) {
        h.reset();
        h = std::make_unique<test::GameHarness>(kLevel, 9);
        h->Frames(200);
        ASSERT_EQ(GameStateStore::Of(h->game).Get(), GameState::Playing);
        GameStateStore::Of(h->game).Set(end);
        h->Seconds(4);  // the win screen comes 2 s later, then its parts pop in
        ExpectEveryButtonReached(end == GameState::WinMenu ? "MenuComplete" : "MenuGameOver");
    }
}

TEST_F(ScreenFocusTest, TheArrowsReachEveryButtonOfThePreLevelScreenAndNotTheMapBehindIt) {
    h = std::make_unique<test::GameHarness>(kLevel, 1);
    h->scene->LoadSceneNow("mapNew");
    h->Frames(60);
    GameStateStore::Of(h->game).Set(GameState::PlayMenu);
    h->Seconds(1);
    ExpectEveryButtonReached("MenuPlay");
}

}  // namespace
}  // namespace gp
