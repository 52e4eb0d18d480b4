/*
 * Fills a shop screen with one booster's picture, words and price, and keeps the purchase as a
 * callback until the buy button is pressed. SetBoost has to run before BuyBoost, because it stores
 * both the booster whose price is looked up and the callback. This code only compares the price
 * with the wallet; taking the gems is left to the callback.
 */
#include "rules/BoostShop.h"

#include <string>

#include "platform/GameObject.h"
#include "platform/Sprite.h"
#include "platform/SpriteLibrary.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "rules/AnimationManager.h"
#include "rules/MenuManager.h"
#include "rules/PlayerProfile.h"
#include "core/SoundBase.h"

namespace gp {

namespace {
template <class T>
const T* At(const std::vector<T>& list, BoostType type) {
    // The enum value is the index, so each list must follow the order of BoostType; a list that is
    // too short gives null instead of a read past its end.
    const size_t i = size_t(type);
    return i < list.size() ? &list[i] : nullptr;
}
}  // namespace

int BoostShop::Price(BoostType type) const {
    const int* p = At(prices, type);
    return p ? *p : 0;
}

void BoostShop::SetBoost(BoostType type, std::function<void(int)> onBought) {
    SoundBase::Play(*scene(), "click");
    gameObject()->SetActive(true);
    boostType = type;
    if (UIImage* img = icon.get())
        if (const std::string* name = At(icons, type)) {
            img->sprite = SpriteLibrary::Get(*name);
            // The rect takes the sprite's own width and height, so pictures of different sizes
            // keep their proportions.
            if (auto* rect = img->GetComponent<UIRect>(); rect && img->sprite)
                rect->size = {float(img->sprite->width()), float(img->sprite->height())};
        }
    if (UIText* t = title.get())
        if (const std::string* s = At(titles, type)) t->text = *s;
    if (UIText* t = description.get())
        if (const std::string* s = At(descriptions, type)) t->text = *s;
    if (UIText* t = price.get()) t->text = std::to_string(Price(type));
    buySuccess = std::move(onBought);
}

void BoostShop::BuyBoost() {
    SoundBase::Play(*scene(), "click");
    const int cost = Price(boostType);
    if (!PlayerProfile::Of(context()).CanAfford(cost)) {
        // Only the shortfall is passed on: a price of 30 with 12 gems held asks for 18.
        if (MenuManager* m = MenuManager::In(*scene())) m->ShowCurrencyShop(cost - PlayerProfile::Of(context()).Gems());
        return;
    }
    if (buySuccess) buySuccess(cost);
    if (auto* manager = GetComponent<AnimationManager>())
        manager->CloseMenu();
    else
        gameObject()->SetActive(false);
}

}  // namespace gp
