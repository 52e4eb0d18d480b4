#pragma once
// The gem shop page: 15 gems of the shown balance ("gem") buy 3 power-up
// bubbles of one kind, and a rewarded video pays 10 gems. Choosing an item
// opens a confirmation with its picture; a trade or a video shows the
// result for 3 seconds, and then the page closes. In the game scene a
// purchase refreshes the matching lamp at once.
//
// An item is known by the last two letters of its picture's name: "CB"
// fills "totalTriple", "LB" "totalWater", "FB" "totalLeaf". A trade with
// no item chosen, or with a picture of no known code, charges nothing.
#include <functional>
#include <optional>
#include <utility>
#include <string>

#include "platform/Component.h"
#include "platform/Vec.h"

namespace gp {

class Lamp;
class UIText;

class store final : public Component {
public:
    static constexpr int kPrice = 15;     // gems per trade
    static constexpr int kAmount = 3;     // bubbles per trade
    static constexpr int kVideoGems = 10;  // what the gem video pays
    static constexpr float kResultSeconds = 3;

    Ref<GameObject> prePurchase;    // the confirmation; has a child image "item"
    Ref<GameObject> afterPurchase;  // the result; a child image "item" and a child text "quantity"
    std::string whichBubble;        // the code of the item chosen last
    // The lamps of the game scene (not set elsewhere).
    Ref<Lamp> triple, water, leaf;
    Ref<UIText> words;  // the page's line under the balance

    // Opens the page for a price the player is `missing` gems short of: its
    // line says how many more are needed (until the page closes).
    void ShowNeed(int missing);

    // What the content that builds the page gives it of the advert
    // controller.
    std::function<void(GameObject* page)> videoForGems;  // marks the video as the shop's and shows it
    std::function<void()> hideBanner, showBanner;

    void prePurchasePop(GameObject* buttonObj);
    void makePurchase();
    void watchVideoForGems();
    void setAfterPurchase(GameObject* buttonObj);
    void showAndHideGemWon();

    // The stock an item code fills, or nullptr for an unknown code.
    static const char* StockKeyFor(const std::string& code);

    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void ShowResult();
    std::optional<std::pair<std::string, Color>> plainWords_;  // the line as it was before ShowNeed
    Routine Close();
};

}  // namespace gp
