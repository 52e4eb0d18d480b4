/*
 * Shows the lines of convo one per call, alternating between two speech boxes, and stores that the
 * story is told when a call finds none left.
 */
#include "shell/story.h"

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/UIText.h"
#include "core/PrefKeys.h"
#include "core/SoundBase.h"

namespace gp {

void story::Start() { startConvo(); }

void story::startConvo() {
    if (keys::story.Get(context().prefs()) != "untold") {
        gameObject()->SetActive(false);
        return;
    }
    // convoID is -1 until a line has been shown, so the call from Start makes no click.
    if (convoID >= 0) SoundBase::Play(*scene(), "click");
    if (convoID + 1 < int(convo.size())) {
        ++convoID;
    } else {
        gameObject()->SetActive(false);
        keys::story.Set(context().prefs(), "told");
    }
    // Still -1 here when convo is empty, so there is no line to index.
    if (convoID < 0) return;
    const std::string& line = convo[size_t(convoID)];
    GameObject* showing = (kingNow ? kingBox : girlBox).get();
    GameObject* quiet = (kingNow ? girlBox : kingBox).get();
    if (UIText* t = (kingNow ? kingText : girlText).get()) t->text = line;
    if (showing) showing->SetActive(true);
    if (quiet) quiet->SetActive(false);
    kingNow = !kingNow;
}

}  // namespace gp
