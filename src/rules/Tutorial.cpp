/*
 * Picks the tip for the session's level and fills in its words and picture, leaving the game state
 * as it is; with no tip it sets Playing and hides itself.
 */
#include "rules/Tutorial.h"

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/SpriteLibrary.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "play/LevelSession.h"
#include "rules/GameEvent.h"

namespace gp {

// Level 3 gives tip 2, level 11 gives 8 and level 12 gives -1.
int Tutorial::TipFor(int level) {
    if (level >= 1 && level <= 8) return level - 1;
    switch (level) {
        case 11: return 8;
        case 15: return 9;
        case 17: return 10;
        case 26: return 11;
        case 41: return 12;
        default: return -1;
    }
}

void Tutorial::Start() {
    LevelSession* session = LevelSession::In(*scene());
    // Without a session, level 0 has no tip, so play starts.
    const int k = TipFor(session ? session->currentLevel : 0);
    if (k < 0) {
        GameStateStore::Of(context()).Set(GameState::Playing);
        gameObject()->SetActive(false);
        return;
    }
    // Each list is checked separately, so a short one leaves that part of the panel unchanged.
    if (UIText* t = label.get(); t && size_t(k) < labels.size()) t->text = labels[size_t(k)];
    if (UIImage* p = picture.get(); p && size_t(k) < pictures.size()) p->sprite = SpriteLibrary::Get(pictures[size_t(k)]);
}

}  // namespace gp
