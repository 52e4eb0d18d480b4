#pragma once
// The menu's leaderboard: sign-in, the score (the stored "totalStar") and
// the service's leaderboard screen, under the settings' leaderboardId.
#include <vector>

#include "platform/Component.h"

namespace gp {

class GameObject;

class leaderboardManager final : public Component {
public:
    bool isLeaderboardOpened = false;  // shown, and the game has not had focus back since
    Ref<GameObject> connectBtn1;
    Ref<GameObject> connectBtn2;

    void Start() override;  // an authenticated user needs no sign-in buttons

    void connectClicked() { signIn(); }
    void signIn();
    // Reports "totalStar" when signed in; skipped silently otherwise.
    void submitScore();
    // Submits, then shows the screen, or signs in first when not signed in.
    void showLeaderBoard();
    void removeLeaderBoard() {}
    // The application has lost or regained focus.
    void OnApplicationFocus(bool hasFocus);

private:
    void ShowSignInButtons(bool show);
};

// An older leaderboard list; nothing in the game fills it.
class LeadboardManager final : public Component {
public:
    Ref<GameObject> entryTemplate;
    std::vector<Ref<GameObject>> playerIconsList;
    Ref<GameObject> button;

    void OnEnable() override;   // hides its own image
    void OnDisable() override;  // ResetLeadboard
    void ResetLeadboard();
};

}  // namespace gp
