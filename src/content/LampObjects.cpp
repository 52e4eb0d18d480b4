// The four power-up lamps beside the launcher, and the shop page a lamp
// opens when it cannot be used. Each lamp is a button named after its
// colour under "Lamps" ("Lamps/RED" ...), so scripts press it by name.
#include <string>

#include "content/ContentParts.h"
#include "content/ScreenKit.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Scene.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "bubbles/EffectParts.h"
#include "rules/AnimationManager.h"
#include "rules/Lamp.h"
#include "rules/menuAnim.h"

namespace gp::content {

namespace {

using ui::Node;
using ui::Text;

UIImage* Image(Scene& s, const std::string& name, GameObject* parent, Vector2 pos, Vector2 size,
               const std::string& sprite, Color tint = Color::White()) {
    UIImage* img = ui::Stretched(s, name, parent, pos, size, sprite);
    img->raycastTarget = false;
    img->SetColor(tint);
    return img;
}

struct LampLook {
    ItemColor colour;
    Powerups power;
    const char* icon;
    Color liquid;
    Vector2 at;  // reference units on the level canvas
};

// Right of the launcher, two by two, above the pots.
const LampLook kLamps[] = {
    {ItemColor::RED, Powerups::FIRE, "power_FIRE", Color(1, 0.32f, 0.2f, 1), {292, -545}},
    {ItemColor::BLUE, Powerups::WATER, "power_WATER", Color(0.25f, 0.65f, 1, 1), {448, -545}},
    {ItemColor::GREEN, Powerups::GROW, "power_GROW", Color(0.35f, 0.9f, 0.3f, 1), {292, -705}},
    {ItemColor::YELLOW, Powerups::TRIPLE, "power_TRIPLE", Color(1, 0.85f, 0.2f, 1), {448, -705}},
};
// Clear of the booster's extra bubble, which queues right of the next one.
constexpr float kLampSize = 140;

Lamp* BuildLamp(Scene& s, GameObject* row, const LampLook& look, GameObject* store) {
    const bool red = look.colour == ItemColor::RED;
    GameObject* glow = nullptr;
    if (red) {
        // Behind the lamp, so it is drawn first.
        glow = Image(s, "containerGlowAnim", row, look.at, {kLampSize * 1.25f, kLampSize * 1.25f}, "spark",
                     Color(1, 0.35f, 0.15f, 1))
                   ->gameObject();
        glow->SetActive(false);
    }
    // The glow of a lamp that filled up, behind it like the container's.
    GameObject* light = Image(s, "light", row, look.at, {kLampSize * 1.7f, kLampSize * 1.7f}, "spark",
                              Color(look.liquid.r, look.liquid.g, look.liquid.b, 0.9f))
                            ->gameObject();
    // The lamp's back takes its clicks.
    GameObject* o = ui::Stretched(s, ToString(look.colour), row, look.at, {kLampSize, kLampSize}, "lamp_back")
                        ->gameObject();
    auto* lamp = o->AddComponent<Lamp>();
    lamp->colorLamp = look.colour;
    lamp->powerup = look.power;
    lamp->store = store ? store->ref() : Ref<GameObject>();
    if (red) {
        // Before level 20 the red lamp sits on a quieter back.
        lamp->lampBgIdle = Image(s, "lampBgIdle", o, {0, 0}, {kLampSize, kLampSize}, "lamp_back",
                                 Color(0.7f, 0.7f, 0.8f, 1))
                               ->gameObject()
                               ->ref();
        lamp->lampBg = Image(s, "lampBg", o, {0, 0}, {kLampSize, kLampSize}, "lamp_back", Color(1, 0.8f, 0.8f, 1))
                           ->gameObject()
                           ->ref();
        lamp->containerGlowAnim = glow->ref();
    }
    UIImage* liquid = Image(s, "Fill", o, {0, 0}, {kLampSize, kLampSize}, "lamp_liquid", look.liquid);
    liquid->fillMethod = UIImage::FillMethod::Vertical;
    liquid->fillAmount = 0;
    lamp->fillRect = liquid->ref<UIImage>();
    Image(s, "Glass", o, {0, 0}, {kLampSize, kLampSize}, "lamp_glass");
    Image(s, "Icon", o, {0, 0}, {kLampSize * 0.5f, kLampSize * 0.5f}, look.icon);
    if (red) {
        GameObject* border = Image(s, "redLampBorder", o, {0, 0}, {kLampSize * 1.12f, kLampSize * 1.12f},
                                   "lamp_border")
                                 ->gameObject();
        lamp->redLampBorder = border->ref();
        // A ring of light running out from the lamp as it fills.
        GameObject* burst = Image(s, "elixirBlast", o, {0, 0}, {kLampSize * 1.2f, kLampSize * 1.2f},
                                  "explosion_ring", Color(1, 0.8f, 0.4f, 1))
                                ->gameObject();
        auto* f = burst->AddComponent<ScaleFade>();
        f->fromScale = 0.7f;
        f->toScale = 2.2f;
        f->seconds = 0.8f;
        burst->SetActive(false);
    }
    lamp->light = light->ref();
    UIImage* flash = Image(s, "fullGlow", o, {0, 0}, {kLampSize, kLampSize}, "spark");
    flash->gameObject()->SetActive(false);
    lamp->fullGlow = flash->ref<UIImage>();
    if (!red) {
        GameObject* badge = Image(s, "Badge", o, {52, -52}, {58, 58}, "lamp_badge")->gameObject();
        lamp->quantity = Text(s, "quantity", badge, {0, 2}, {58, 50}, "0", 34)->ref<UIText>();
    }
    // The lightning's holder turns to the launcher; the picture stretches to it.
    GameObject* bolt = Node(s, "lightningEffect", o, {0, 0}, {10, 10});
    Image(s, "Bolt", bolt, {0, 0}, {200, 70}, "bolt");
    auto* fade = bolt->AddComponent<ScaleFade>();
    fade->fromScale = 1;
    fade->toScale = 1;
    fade->seconds = 0.5f;
    fade->flickers = 3;
    bolt->AddComponent<HideAfter>()->seconds = 0.6f;
    lamp->lightningEffect = bolt->ref();
    o->AddComponent<UIButton>()->onClick.AddListener([r = lamp->ref<Lamp>()] {
        if (Lamp* l = r.get()) l->OnClick();
    });
    return lamp;
}

}  // namespace

void BuildLamps(Scene& s, GameObject* canvas, GameObject* store) {
    GameObject* row = Node(s, "Lamps", canvas, {0, 0}, {10, 10});
    for (const LampLook& look : kLamps) BuildLamp(s, row, look, store);
    // The red lamp's burst of light when it fills, over the whole corner.
    UIImage* light = Image(s, "elixirBurstLight", canvas, kLamps[0].at, {kLampSize * 1.6f, kLampSize * 1.6f},
                           "spark", Color(1, 1, 1, 0));
    (void)light;
}

}  // namespace gp::content
