/*
 * Pays a reward level's prize when its pop-up is enabled and shows the same picture and amount.
 * Two guards stop a second payment: shown_ for this object, and the stored mark for the level
 * across later games. The win screen is hidden on opening and brought back on closing, except
 * while the scene unloads.
 */
#include "progress/reward.h"

#include "core/Balances.h"
#include "core/PrefKeys.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "play/LevelSession.h"
#include "rules/MenuManager.h"

namespace gp {

void reward::OnEnable() {
    if (GameObject* m = menuWin.get()) m->SetActive(false);
    if (!shown_) Grant();
    shown_ = true;
}

void reward::OnDisable() {
    if (scene()->unloading()) return;
    if (GameObject* m = menuWin.get()) m->SetActive(true);
}

void reward::Take(size_t entry, int amount) {
    UIImage* from = entry < rewardList.size() ? rewardList[entry].get() : nullptr;
    if (UIImage* img = rewardImg.get(); img && from) {
        img->sprite = from->sprite;
        auto* to = img->GetComponent<UIRect>();
        auto* size = from->GetComponent<UIRect>();
        // Size and scale are copied along with the sprite, so each template keeps its own
        // proportions in the shared image.
        if (to && size) to->size = size->size;
        img->gameObject()->SetLocalScale(from->gameObject()->localScale());
    }
    if (UIText* q = quantity.get()) q->text = std::to_string(amount);
}

void reward::Grant() {
    LevelSession* session = LevelSession::In(*scene());
    const int level = session ? session->currentLevel : 0;
    const keys::StringKey granted = keys::reward(level);
    Prefs& prefs = context().prefs();
    // Only the exact text "false" lets the reward through; the mark set at the end of this method
    // makes a later win of the level stop here.
    if (!MenuManager::RewardLevel(level) || granted.Get(prefs) != "false") return;
    // The reward, its goods and its mark, saved together as the pop-up shows them.
    if (level == 40) {
        Take(0, 50);
        AddToBalance(prefs, keys::gem, 50);
    } else {
        // k picks both the template picture and the stock, so rewardList and the choice below must
        // keep the same order.
        const int k = context().gameRandom().Range(1, 4);
        Take(size_t(k), 5);
        AddToBalance(prefs, k == 1 ? keys::totalTriple : k == 2 ? keys::totalLeaf : keys::totalWater, 5);
    }
    granted.Set(prefs, "true");
    prefs.Save();
}

}  // namespace gp
