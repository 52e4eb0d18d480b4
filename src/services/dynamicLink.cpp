#include "services/dynamicLink.h"

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Prefs.h"
#include "platform/Scene.h"
#include "platform/ShareSheet.h"
#include "platform/UIButton.h"
#include "platform/UIText.h"
#include "services/OutsideServices.h"
#include "core/PrefKeys.h"
#include "services/ServiceSettings.h"
#include "core/SoundBase.h"

namespace gp {

namespace {
bool InGameScene(Scene* s) { return s && s->activeSceneName() == "game"; }
}  // namespace

void dynamicLink::OnEnable() {
    if (GameObject* m = menuWin.get(); m && InGameScene(scene())) m->SetActive(false);
}

void dynamicLink::OnDisable() {
    if (gameObject()->pendingDestroy()) return;  // the scene is going, not the page
    if (GameObject* m = menuWin.get(); m && InGameScene(scene())) m->SetActive(true);
    SoundBase::Play(*scene(), "click");
}

// The same link for everyone: the arrival reward does not say who shared.
std::string dynamicLink::createShareUrl() { return ServiceSettings::Of(context()).shareLink(); }

void dynamicLink::SetShareInteractable(bool on) {
    if (GameObject* b = shareBtn.get())
        if (auto* button = b->GetComponent<UIButton>()) button->interactable = on;
}

void dynamicLink::shareLink() {
    context().shareSheet().Share(kSubject, std::string(kShareText) + createShareUrl());
    SetShareInteractable(false);
    // The reward's timer runs on the services' own object: closing the
    // page meanwhile must not lose the gems that sharing has earned.
    Prefs* prefs = &context().prefs();
    OutsideServices::Schedule(*scene(), kShareRewardSeconds, [page = ref<dynamicLink>(), prefs] {
        if (dynamicLink* p = page.get()) {
            p->collectGems();
            if (GameObject* pop = p->collectPop.get()) pop->SetActive(true);
        } else {
            keys::gem.Set(*prefs, keys::gem.Get(*prefs) + kShareGems);
        }
    });
}

void dynamicLink::collectGems() {
    keys::gem.Set(context().prefs(), keys::gem.Get(context().prefs()) + kShareGems);
    if (GameObject* c = collectBtn.get()) c->SetActive(false);
    SetShareInteractable(true);
    if (GameObject* b = shareBtn.get()) b->SetActive(true);
    Hide();
}

void dynamicLink::ShowShareMode() {
    gameObject()->SetActive(true);
}

void dynamicLink::ShowCollectMode(const std::string& text) {
    if (UIText* d = description.get()) d->text = text;
    if (GameObject* c = collectBtn.get()) c->SetActive(true);
    if (GameObject* b = shareBtn.get()) b->SetActive(false);
    gameObject()->SetActive(true);
}

void dynamicLink::Hide() {
    if (gameObject()->activeSelf()) gameObject()->SetActive(false);
}

}  // namespace gp
