// The intro story: Pellina and the king take turns, one line a tap, and
// the last tap closes it for good.
#include <gtest/gtest.h>

#include "platform/Context.h"
#include "platform/UIText.h"
#include "core/PrefKeys.h"
#include "shell/story.h"
#include "support/SceneHarness.h"

namespace gp {
namespace {

TEST(story, LinesAlternateFromPellinaAndTheLastTapEndsIt) {
    test::SceneHarness h;
    // Nothing is stored first, so the game counts as a first run and the menu opens the story by
    // itself.
    h.Open("menu");
    story* talk = h.scene->FindObjectOfType<story>();
    ASSERT_NE(talk, nullptr) << "a first run opens the story";
    const size_t lines = talk->convo.size();
    // Four lines give each speaker at least two turns, enough to see the boxes change over and
    // back.
    ASSERT_GE(lines, 4u);
    for (size_t i = 0; i < lines; ++i) {
        SCOPED_TRACE(i);
        const bool king = i % 2 == 1;
        GameObject* speaking = (king ? talk->kingBox : talk->girlBox).get();
        GameObject* quiet = (king ? talk->girlBox : talk->kingBox).get();
        EXPECT_TRUE(speaking->activeSelf());
        EXPECT_FALSE(quiet->activeSelf());
        EXPECT_EQ((king ? talk->kingText : talk->girlText)->text, talk->convo[i]);
        // Checked before every tap, the last one included: the story counts as told only once it
        // has been tapped through to the end.
        EXPECT_EQ(keys::story.Get(h.game.prefs()), "untold");
        h.Click(h.Ui("story/startConvo"));
    }
    EXPECT_FALSE(h.Shown("story"));
    EXPECT_EQ(keys::story.Get(h.game.prefs()), "told");
}

TEST(story, AToldStoryStaysAway) {
    test::SceneHarness h;
    keys::story.Set(h.game.prefs(), "told");
    h.Open("menu");
    EXPECT_FALSE(h.Shown("story"));
    // The play button shows that the menu did open, so the missing story is not just a scene that
    // failed to load.
    EXPECT_TRUE(h.Shown("Pages/menuPage/Front/PlayMain"));
}

}  // namespace
}  // namespace gp
