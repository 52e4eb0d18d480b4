// The win screen's count: the stars earned pop in one by one (the middle
// one ends larger) with a knock each, and the score counts up by 500.
#include <gtest/gtest.h>

#include "platform/Tween.h"
#include "platform/UIText.h"
#include "rules/MenuComplete.h"
#include "support/GameHarness.h"

namespace gp {
namespace {

int Hits(const RecordingAudioDevice& audio) {
    int n = 0;
    for (auto& p : audio.Played())
        if (p.clip == "hit") ++n;
    return n;
}

TEST(MenuComplete, TheStarsEarnedPopInAndTheScoreCountsUp) {
    // The stars follow the score against the thresholds 1000, 5000 and 9000.
    const struct {
        int stars, score;
        std::vector<std::string> shown;
    } cases[] = {{1, 1234, {"0", "500", "1000", "1234"}},
                 {0, 0, {"0"}},
                 {3, 9100, {"0", "500", "1000", "1500", "2000", "2500", "3000", "3500", "4000", "4500", "5000", "5500",
                            "6000", "6500", "7000", "7500", "8000", "8500", "9000", "9100"}}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stars);
        test::GameHarness h("MODE 0\nSIZE 11/20\nLIMIT 0/10\nCOLOR LIMIT 3\nSTARS 1000/5000/9000\n1 1 2 2 3 3 1 1 2 2 3\n",
                            9);
        GameObject* win = h.scene->Find("Canvas")->Find("MenuComplete");
        auto* count = win->GetComponent<MenuComplete>();
        h.Frames(1);
        win->SetActive(true);
        count->earnedScore = c.score;
        count->earnedStars = c.stars;
        for (auto& s : count->stars) EXPECT_FALSE(s->activeSelf()) << "hidden as the screen opens";
        h.audio.Clear();
        // The count starts as the screen's opening animation ends; the
        // score goes one step a frame. The texts it shows, each once:
        std::vector<std::string> seen{count->score->text};
        for (int i = 0; i < 120; ++i) {
            h.Frames(1);
            if (seen.back() != count->score->text) seen.push_back(count->score->text);
        }
        EXPECT_EQ(seen, c.shown);
        for (int i = 0; i < 3; ++i) EXPECT_EQ(count->stars[size_t(i)]->activeSelf(), i < c.stars) << i;
        EXPECT_EQ(Hits(h.audio), c.stars);
        if (c.stars >= 1) {
            EXPECT_FLOAT_EQ(count->stars[0]->localScale().x, 1.2f);
        }
        if (c.stars == 3) {
            EXPECT_FLOAT_EQ(count->stars[1]->localScale().x, 1.6f) << "the middle star ends larger";
            EXPECT_FLOAT_EQ(count->stars[2]->localScale().x, 1.2f);
        }
        EXPECT_TRUE(Tweens::IsTweening(count->glow.get())) << "the glow pulses while the screen is open";
        win->SetActive(false);
        h.Seconds(2);
        EXPECT_FALSE(Tweens::IsTweening(count->glow.get())) << "and stops once it has gone";
    }
}

}  // namespace
}  // namespace gp
