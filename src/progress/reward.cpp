#include "progress/reward.h"

#include "core/PrefKeys.h"
#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "play/LevelSession.h"

namespace gp {

void reward::OnEnable() {
    if (GameObject* m = menuWin.get()) m->SetActive(false);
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
        if (to && size) to->size = size->size;
        img->gameObject()->SetLocalScale(from->gameObject()->localScale());
    }
    if (UIText* q = quantity.get()) q->text = std::to_string(amount);
}

void reward::Start() {
    LevelSession* session = LevelSession::In(*scene());
    const int level = session ? session->currentLevel : 0;
    const keys::StringKey granted = keys::reward(level);
    if (level == 40 && granted.Get(context().prefs()) == "false") {
        Take(0, 50);
        keys::gem.Set(context().prefs(), keys::gem.Get(context().prefs()) + 50);
    } else if ((level == 100 && granted.Get(context().prefs()) == "false") || (level > 130 && level % 20 == 0)) {
        const int k = context().gameRandom().Range(1, 4);
        Take(size_t(k), 5);
        const keys::IntKey& stock = k == 1 ? keys::totalTriple : k == 2 ? keys::totalLeaf : keys::totalWater;
        stock.Set(context().prefs(), stock.Get(context().prefs()) + 5);
    } else {
        return;
    }
    granted.Set(context().prefs(), "true");
}

}  // namespace gp
