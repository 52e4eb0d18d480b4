#pragma once
// The share page: in share mode it invites the player to share the game's
// link; once the share sheet has taken it, the sharer gets 5 gems 5
// seconds later, at most once a calendar day (a share that could not be
// handed over pays nothing). In collect mode it gives 5 gems to a player
// who arrived through such a link: the gems and the mark that the arrival
// reward is taken are stored together when Collect is pressed, so a page
// closed before that offers the reward again. collectGems returns it to
// share mode and closes it.
//
// While it is shown in the game scene the level-complete menu (menuWin)
// is hidden; closing it there shows the menu again.
#include <string>

#include "platform/Component.h"

namespace gp {

class Context;
class GameObject;
class UIText;

class dynamicLink final : public Component {
public:
    Ref<GameObject> collectBtn;
    Ref<GameObject> shareBtn;
    Ref<UIText> description;
    Ref<GameObject> collectPop;
    Ref<GameObject> menuWin;

    static constexpr int kShareGems = 5;
    static constexpr float kShareRewardSeconds = 5;
    static constexpr const char* kSubject = "Reward Share";
    static constexpr const char* kShareText = "Hi, I'm playing Glimmerpop, Join me and earn rewards!!";
    static constexpr const char* kArrivalText = "You received a reward \n 5 Gems";
    static constexpr const char* kCollectText = "You got 5 free Gems";

    void OnEnable() override;
    void OnDisable() override;

    // The share button: the share sheet gets the text and the link; the
    // button rests until the reward, which comes 5 seconds later.
    void shareLink();
    // The collect button: +5 "gem" (and, for an arrival, its mark, saved
    // with them); back to share mode; the page closes.
    void collectGems();
    std::string createShareUrl();

    // The page's modes, as the menus open it.
    void ShowShareMode();
    void ShowCollectMode(const std::string& text);
    // Collect mode for the arrival reward of a link.
    void ShowArrival();
    // Closes the page (its close button).
    void Hide();

    // Pays the sharer's reward, unless a share paid it on this calendar day
    // already (or on a later one: a clock set back waits); true when paid.
    static bool PayShareReward(Context& context);

private:
    void SetShareInteractable(bool on);
    bool arrival_ = false;  // collect mode for a link's arrival reward
};

}  // namespace gp
