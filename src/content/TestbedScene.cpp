// A small scene that exercises the engine for real before the game's own
// scenes exist: bubbles fall under physics into a box, a label breathes
// on a tween, and a button recolours the bubbles with a click sound.
#include <string>
#include <vector>

#include "content/ContentParts.h"
#include "content/ScreenKit.h"
#include "platform/Context.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/CircleCollider2D.h"
#include "platform/GameObject.h"
#include "platform/Random.h"
#include "platform/Rigidbody2D.h"
#include "platform/Scene.h"
#include "platform/SpriteLibrary.h"
#include "platform/SpriteRenderer.h"
#include "platform/Tween.h"
#include "platform/UIButton.h"
#include "platform/UIImage.h"
#include "platform/UIText.h"
#include "core/SoundBase.h"

namespace gp::content {

namespace {

// Each name is completed to a sprite name with the "ball_" prefix. The `% 6` in Recolour and Spawn
// must match the number of names here, or an index runs past the end.
const char* const kColours[] = {"BLUE", "GREEN", "RED", "VIOLET", "YELLOW", "ORANGE"};

// Drops a new ball every 0.35 seconds from Start on and remembers the balls by Ref, oldest first.
// Every use of a Ref checks it first, so a ball or label that has gone is simply passed over.
class BubbleRain final : public Component {
public:
    int colourShift = 0;
    int clicks = 0;
    Ref<UIText> clickLabel;

    void Start() override { StartCoroutine(Rain()); }

    void Recolour() {
        ++clicks;
        colourShift = (colourShift + 1) % 6;
        for (auto& r : bubbles_)
            if (GameObject* o = r.get())
                if (auto* sr = o->GetComponent<SpriteRenderer>()) {
                    // Spawn uses the same formula, so balls made after a click follow the new
                    // shift. A ball with id 10 and shift 3 gets 13 % 6 = 1, GREEN; the next click
                    // makes the shift 4 and the ball RED.
                    int idx = (int(o->id()) + colourShift) % 6;
                    sr->sprite = SpriteLibrary::Get(std::string("ball_") + kColours[idx]);
                }
        if (UIText* t = clickLabel.get()) t->text = "Colour changes: " + std::to_string(clicks);
        SoundBase::Play(*scene(), "click");
    }

    size_t live() const {
        size_t n = 0;
        for (auto& r : bubbles_)
            if (r) ++n;
        return n;
    }

private:
    // Has no end of its own: the first ball comes at once, and each wait follows a spawn.
    Routine Rain() {
        for (;;) {
            Spawn();
            co_await WaitSeconds(0.35f);
        }
    }
    void Spawn() {
        Scene* s = scene();
        // Made inactive and switched on only at the end, once position, sprite, collider and
        // velocity are all set, so the ball never takes part half built.
        GameObject* o = s->CreateObject("ball", nullptr, false);
        float x = context().gameRandom().Range(-2.4f, 2.4f);
        o->SetPosition({x, 6.5f, 0});
        int idx = (int(o->id()) + colourShift) % 6;
        auto* sr = o->AddComponent<SpriteRenderer>(SpriteLibrary::Get(std::string("ball_") + kColours[idx]));
        sr->sortingLayerName = "Ball";
        o->AddComponent<CircleCollider2D>()->SetRadius(0.32f);
        auto* rb = o->AddComponent<Rigidbody2D>();
        rb->SetVelocity({context().gameRandom().Range(-1.f, 1.f), 0});
        o->SetActive(true);
        bubbles_.push_back(o->ref());
        // At most 48 balls are remembered. The 49th, about 16.8 seconds after the first (48 x
        // 0.35), pushes out the oldest, which sits at the front because new ones go to the back.
        // Its entry is erased even when the ball itself has already gone.
        if (bubbles_.size() > 48) {
            if (GameObject* old = bubbles_.front().get()) s->Destroy(old);
            bubbles_.erase(bubbles_.begin());
        }
    }
    std::vector<Ref<GameObject>> bubbles_;
};

GameObject* Wall(Scene& s, Vector3 pos, Vector2 size) {
    GameObject* o = s.CreateObject("Wall");
    o->SetPosition(pos);
    o->AddComponent<BoxCollider2D>()->SetSize(size);
    auto* sr = o->AddComponent<SpriteRenderer>(SpriteLibrary::Get("bar_back"));
    sr->sortingOrder = 2;
    // bar_back is 600 x 48 pixels; stretch it over the collider.
    float w = 600.f / kBubblePixelsPerUnit, h = 48.f / kBubblePixelsPerUnit;
    o->SetLocalScale({size.x / w, size.y / h, 1});
    // The object's scale stretches the collider too, so its size goes back to that of the unscaled
    // sprite: w times size.x / w is size.x again. With the size set at first, the scale would be
    // applied on top of the wanted width and height.
    o->GetComponent<BoxCollider2D>()->SetSize({w, h});
    return o;
}

}  // namespace

void BuildTestbedScene(Scene& s) {
    EnsurePersistentObjects(s);
    if (SoundBase* sb = SoundBase::In(s); sb && sb->audioSource) sb->audioSource->volume = 1;

    GameObject* cam = s.CreateObject("Main Camera");
    cam->SetPosition({0, 0, -10});
    cam->AddComponent<Camera>()->orthographicSize = 7.2f;
    GameObject* bg = s.CreateObject("Background");
    bg->SetPosition({0, 0, 5});
    bg->AddComponent<SpriteRenderer>(SpriteLibrary::Get("background_testbed"))->sortingLayerName = "Background";

    // The box the bubbles fall into.
    Wall(s, {0, -4.2f, 0}, {6.4f, 0.35f});
    // The side walls run from y -4.2, the middle of the floor, up to 1.0, and the top stays open.
    // Their inner faces are at x 3.025 either side; a ball starts at most 2.4 out with radius
    // 0.32, so it reaches 2.72 and starts clear of them.
    Wall(s, {-3.2f, -1.6f, 0}, {0.35f, 5.2f});
    Wall(s, {3.2f, -1.6f, 0}, {0.35f, 5.2f});

    GameObject* rainObj = s.CreateObject("Rain");
    auto* rain = rainObj->AddComponent<BubbleRain>();

    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* title = ui::Node(s, "Title", canvas, {0, 760}, {900, 160});
    auto* titleText = title->AddComponent<UIText>("Glimmerpop");
    titleText->fontSize = 120;
    titleText->bold = true;
    titleText->outline = true;
    titleText->outlineColor = Color(0.2f, 0.1f, 0.4f, 1);
    titleText->SetColor(Color(1, 0.85f, 0.35f, 1));
    // A slow breath looks smooth at 20 steps a second and lets the other
    // frames go undrawn.
    Tweens::Scale(title, 1.12f, 0.8f).SetEase(Ease::InOutSine).SetLoops(-1, LoopType::Yoyo).SetUpdateRate(20);

    GameObject* label = ui::Node(s, "Clicks", canvas, {0, -700}, {900, 80});
    auto* clickText = label->AddComponent<UIText>("Colour changes: 0");
    clickText->fontSize = 48;
    rain->clickLabel = clickText->ref<UIText>();

    GameObject* button = ui::Stretched(s, "ChangeButton", canvas, {0, -840}, {480, 130}, "button_wide")->gameObject();
    // The listener holds a Ref, not a pointer, so a click after the rain object has gone does
    // nothing.
    button->AddComponent<UIButton>()->onClick.AddListener([r = rain->ref<BubbleRain>()] {
        if (BubbleRain* p = r.get()) p->Recolour();
    });
    GameObject* buttonText = ui::Node(s, "Label", button, {0, 0}, {460, 110});
    auto* bt = buttonText->AddComponent<UIText>("Change colours");
    bt->fontSize = 50;
    bt->bold = true;
}

}  // namespace gp::content
