/*
 * Picks one entry of `images` at random each time the object is enabled and puts it on the
 * object's own UIImage as a sprite, or, without one, in a child UIText as a word. It then switches
 * the burst on, pops the object up to full size and starts HideLater, which switches both off.
 */
#include "rules/Perfect.h"

#include "platform/Context.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "platform/Sprite.h"
#include "platform/Tween.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"

namespace gp {

void Perfect::OnEnable() {
    if (!images.empty()) {
        const std::string& pick = images[size_t(context().gameRandom().Range(0, int(images.size())))];
        if (auto* img = GetComponent<UIImage>()) {
            img->sprite = SpriteLibrary::Get(pick);
            // The rect takes the new sprite's own size, so pictures of different proportions are
            // not stretched into the last one's frame.
            if (auto* rect = GetComponent<UIRect>(); rect && img->sprite)
                rect->size = {float(img->sprite->width()), float(img->sprite->height())};
        } else if (auto* text = gameObject()->GetComponentInChildren<UIText>()) {
            text->text = pick;
        }
    }
    if (GameObject* canvas = scene()->Find("Canvas"))
        if (GameObject* burst = canvas->Find("letterBurst")) burst->SetActive(true);
    // The scale is reset on each showing, since the last one left it at 1 and the pop would not be
    // seen.
    gameObject()->SetLocalScale({0.3f, 0.3f, 1});
    Tweens::Scale(gameObject(), 1.f, 0.35f).SetEase(Ease::OutBack);
    StartCoroutine(HideLater());
}

Routine Perfect::HideLater() {
    co_await WaitSeconds(2.0f);
    if (GameObject* canvas = scene()->Find("Canvas"))
        if (GameObject* burst = canvas->Find("letterBurst")) burst->SetActive(false);
    gameObject()->SetActive(false);
}

}  // namespace gp
