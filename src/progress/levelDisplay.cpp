/*
 * Copies the stored OpenLevel number into the UIText on its own object, and does nothing when
 * there is none.
 */
#include "progress/levelDisplay.h"

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/UIText.h"
#include "core/PrefKeys.h"

namespace gp {

void levelDisplay::Refresh() {
    if (auto* t = GetComponent<UIText>()) t->text = std::to_string(keys::OpenLevel.Get(context().prefs()));
}

void levelDisplay::Start() { Refresh(); }
void levelDisplay::OnEnable() { Refresh(); }

}  // namespace gp
