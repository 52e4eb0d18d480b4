#pragma once
// The share page: in share mode it invites the player to share the game's
// link (5 gems for the sharer, 5 seconds later, whether or not anything
// was sent); in collect mode it gives 5 gems to a player who arrived
// through such a link. collectGems returns it to share mode and closes it.
//
// While it is shown in the game scene the level-complete menu (menuWin)
// is hidden; closing it there shows the menu again.
#include <string>

#include "platform/Component.h"

namespace gp {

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
    // +5 "gem"; back to share mode; the page closes.
    void collectGems();
    std::string createShareUrl();

    // The page's two modes, as the menus open it.
    void ShowShareMode();
    void ShowCollectMode(const std::string& text);
    // Closes the page (its close button).
    void Hide();

private:
    void SetShareInteractable(bool on);
};

}  // namespace gp
