/*
 * Writes the number and its colour into the text renderer, then lifts the object 0.7 units in 0.9
 * s while a fade, delayed 0.55 s, ends at 0.95 s.
 */
#include "bubbles/ScorePopupText.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/TextRenderer.h"
#include "platform/Tween.h"

namespace gp {

void ScorePopupText::Show(int value, Color color) {
    GameObject* go = gameObject();
    if (auto* t = GetComponent<TextRenderer>()) {
        t->text = std::to_string(value);
        t->SetColor(color);
    }
    Tweens::MoveY(go, go->position().y + 0.7f, 0.9f).SetEase(Ease::OutQuad);
    Tweens::Fade(go, 0, 0.4f).SetDelay(0.55f);
}

}  // namespace gp
