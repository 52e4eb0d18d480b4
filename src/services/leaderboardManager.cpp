/*
 * Signs the player in to the leaderboard service, reports the stored totalStar and opens the
 * service's screen. showLeaderBoard tries to report first, then either opens the screen or starts
 * a sign-in and stops there, so the screen has to be asked for again once signed in. The sign-in
 * buttons follow the result of Authenticate. LeadboardManager stands apart: it hides its image and
 * destroys its list's objects when disabled.
 */
#include "services/leaderboardManager.h"

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/LeaderboardService.h"
#include "platform/Log.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/UIImage.h"
#include "core/PrefKeys.h"
#include "services/ServiceSettings.h"

namespace gp {

void leaderboardManager::ShowSignInButtons(bool show) {
    for (auto* b : {connectBtn1.get(), connectBtn2.get()})
        if (b) b->SetActive(show);
}

void leaderboardManager::Start() {
    if (context().leaderboard().IsAuthenticated()) ShowSignInButtons(false);
}

void leaderboardManager::signIn() {
    LeaderboardService& service = context().leaderboard();
    service.Activate();
    // The callback holds a Ref, so an answer that comes after this component is gone is only
    // logged.
    service.Authenticate([self = ref<leaderboardManager>()](bool success) {
        Log::Message(success ? "(Tarrybird) Signed in!" : "(Tarrybird) Sign-in failed...");
        if (leaderboardManager* m = self.get()) m->ShowSignInButtons(!success);
    });
}

void leaderboardManager::submitScore() {
    LeaderboardService& service = context().leaderboard();
    if (!service.IsAuthenticated()) return;
    const int64_t score = keys::totalStar.Get(context().prefs());
    service.ReportScore(score, ServiceSettings::Of(context()).leaderboardId(), [](bool success) {
        Log::Message(std::string("(Tarrybird) Leaderboard update success: ") + (success ? "True" : "False"));
    });
}

void leaderboardManager::showLeaderBoard() {
    submitScore();
    LeaderboardService& service = context().leaderboard();
    if (!service.IsAuthenticated()) {
        signIn();
        return;
    }
    service.ShowLeaderboard(ServiceSettings::Of(context()).leaderboardId());
    isLeaderboardOpened = true;
}

void leaderboardManager::OnApplicationFocus(bool hasFocus) {
    if (hasFocus && isLeaderboardOpened) isLeaderboardOpened = false;
}

void LeadboardManager::OnEnable() {
    if (auto* img = gameObject()->GetComponent<UIImage>()) img->SetEnabled(false);
}

void LeadboardManager::OnDisable() { ResetLeadboard(); }

void LeadboardManager::ResetLeadboard() {
    // An entry whose object is already gone gives null and is skipped; clearing the list then
    // drops the dead references.
    for (auto& entry : playerIconsList)
        if (GameObject* o = entry.get()) scene()->Destroy(o);
    playerIconsList.clear();
}

}  // namespace gp
