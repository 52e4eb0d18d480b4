/*
 * Fills the booster confirmation from two parallel lists, using IndexOf to turn the booster type
 * into a shared position.
 */
#include "rules/PurchasedMenu.h"

#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/SpriteLibrary.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"

namespace gp {

int PurchasedMenu::IndexOf(BoostType type) {
    switch (type) {
        case BoostType::ColorBallBoost: return 0;
        case BoostType::AimBoost: return 1;
        case BoostType::ExtraSwitchBallsBoost: return 2;
    }
    // Reached only by a value outside the three cases, which then shows the first entry.
    return 0;
}

void PurchasedMenu::SetIconSprite(BoostType type) {
    const size_t i = size_t(IndexOf(type));
    // Each list is checked against its own length, so a missing picture entry does not stop the
    // line of text from being set, and the other way round.
    if (UIImage* img = icon.get(); img && i < sprites.size()) {
        img->sprite = SpriteLibrary::Get(sprites[i]);
        GameObject* o = img->gameObject();
        if (auto* rect = o->GetComponent<UIRect>(); rect && img->sprite)
            rect->size = {float(img->sprite->width()), float(img->sprite->height())};
        o->SetLocalScale({2, 2, 1});
    }
    if (UIText* t = text.get(); t && i < strings.size()) t->text = strings[i];
}

}  // namespace gp
