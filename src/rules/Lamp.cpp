/*
 * Mirrors one lamp of the level's model on screen and passes clicks back to it. Update polls the
 * model each frame and copies charge and stock into the pictures, so the model stays the authority
 * once the session has started; before that, the stored stock and the level record stand in. A
 * click goes through CanBeUsed and the session's UseLamp, then ApplyPower plays the effects and
 * refillBlue reads the stock again. The red lamp alone has no stock key and has the extra fill
 * effects and container glow.
 */
#include "rules/Lamp.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Context.h"
#include "platform/Animator.h"
#include "platform/Camera.h"
#include "platform/Canvas.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Log.h"
#include "platform/Scene.h"
#include "platform/Tween.h"
#include "platform/UIImage.h"
#include "platform/UIRect.h"
#include "platform/UIText.h"
#include "model/Geometry.h"
#include "model/LevelModel.h"
#include "core/ItemKind.h"
#include "play/LevelSession.h"
#include "core/PrefKeys.h"
#include "rules/GameEvent.h"
#include "core/SoundBase.h"

namespace gp {

namespace {

// Null for RED and for an unset colour; callers take null to mean that the lamp has no stock to
// show or restock.
const keys::IntKey* StockKey(ItemColor color) {
    switch (color) {
        case ItemColor::BLUE: return &keys::totalWater;
        case ItemColor::GREEN: return &keys::totalLeaf;
        case ItemColor::YELLOW: return &keys::totalTriple;
        default: return nullptr;
    }
}

}  // namespace

int Lamp::TutorialLevel(ItemColor color) { return LevelModel::LampFullLevel(color); }

int Lamp::FreeLevel(ItemColor color) { return LevelModel::LampFreeLevel(color); }

LevelSession* Lamp::Session() const { return scene() ? LevelSession::In(*scene()) : nullptr; }

// Without a session the level comes from the saved open level, so the tutorial and level 20 checks
// still have a number to work with.
int Lamp::CurrentLevel() const {
    LevelSession* s = Session();
    return s ? s->currentLevel : keys::OpenLevel.Get(context().prefs(), keys::OpenLevelPlayDefault);
}

// The picture's fill amount wins over fill_ when there is a picture, so a change made directly to
// the picture is seen here too.
float Lamp::fill() const {
    const UIImage* f = fillRect.get();
    return f ? f->fillAmount : fill_;
}

void Lamp::SetFill(float f) {
    fill_ = f;
    if (UIImage* img = fillRect.get()) img->fillAmount = f;
}

void Lamp::Start() {
    SetFill(0);
    // Runs after the reset to 0, because for a red lamp without a started session refillBlue may
    // leave the fill untouched.
    refillBlue();
    if (GameObject* o = light.get()) o->SetActive(false);
    if (GameObject* o = lightningEffect.get()) o->SetActive(false);
    if (colorLamp == ItemColor{}) {
        Log::Error("lamp's color not defined");
        return;
    }
    setUp_ = true;
    if (colorLamp != ItemColor::RED) return;
    const bool late = CurrentLevel() >= 20;
    if (GameObject* o = lampBgIdle.get()) o->SetActive(!late);
    if (GameObject* o = lampBg.get()) o->SetActive(late);
    if (GameObject* border = redLampBorder.get()) {
        const Vector3 s = border->localScale();
        // A slow breath: 20 steps a second are plenty for a border.
        Tweens::Scale(border, s * 1.1f, 1.0f).SetLoops(-1, LoopType::Yoyo).SetUpdateRate(20);
    }
    UpdateContainerGlow();
}

// The lamp shows what the level's model says of it: its charge (the red
// lamp fills with the bubbles popped), its stock, whether the level offers it.
void Lamp::Update() {
    // Powerups::NONE is taken as 0 here, so the first real power-up uses entry 0 of the record. An
    // index outside 0..3 does not hide the lamp before the level has started.
    const int index = int(powerup) - 1;
    LevelSession* session = Session();
    // Before the level is read (or when it cannot be), its file decides.
    const bool offered = session && session->Started() ? session->model().Lamp(colorLamp).shown
                         : session ? !(index >= 0 && index < 4 && session->record().powerups[size_t(index)] == 0)
                                   : false;
    if (!offered) {
        gameObject()->SetActive(false);
        return;
    }
    if (session && session->Started()) {
        const LampStatus status = session->model().Lamp(colorLamp);
        // The charge shown so far, taken before SetFill overwrites it; the red lamp's effects need
        // both values to tell the moment of filling. Going from 0.99 to 1 plays them once, and the
        // next frame finds 1 equal to 1 and skips the block.
        const float before = fill();
        if (status.charge != before) {
            SetFill(status.charge);
            // Filled by the pops of play, not full from the start.
            if (colorLamp == ItemColor::RED && status.charge >= 1 && before < 1 && seen_) {
                if (GameObject* o = light.get()) o->SetActive(true);
                if (Animator* a = anim.get()) a->SetTrigger("Play");
                SoundBase::Play(*scene(), "powerup_fill");
                // On the red lamp's tutorial level the light, trigger and sound still play, but
                // the burst is left out.
                if (CurrentLevel() != TutorialLevel(ItemColor::RED)) ElixirBurst();
            }
            UpdateContainerGlow();
        }
        if (UIText* q = quantity.get(); q && StockKey(colorLamp)) {
            const std::string shown = std::to_string(status.stock);
            // Written only on a change, so the text is not touched every frame.
            if (q->text != shown) q->text = shown;
        }
        // Set after the first pass over a started level, so a charge that is already full on that
        // pass is shown without the filling effects.
        seen_ = true;
    }
    // The lightning reaches from the lamp to the catapult while it shows:
    // its holder turns towards the catapult and its picture stretches to it.
    GameObject* bolt = lightningEffect.get();
    Camera* cam = Camera::MainOf(scene());
    if (!bolt || !bolt->activeSelf() || !cam) return;
    const Vector2 screen = cam->WorldToScreenPoint(Vector3(geometry::kCatapult));
    // The catapult is brought into the canvas's reference units before subtracting, so direction
    // and length are in the same units as the lamp's layout. With d = (300, 400) the holder turns
    // about 53 degrees, the picture becomes 500 wide and its position moves 250 along the holder's
    // own x axis.
    const Vector2 d = Canvas::ScreenToReference(screen, Input::screenSize()) - bolt->position().xy();
    bolt->SetRotation(std::atan2(d.y, d.x) * kRad2Deg);
    if (GameObject* picture = bolt->Find("Bolt"))
        if (auto* rect = picture->GetComponent<UIRect>()) {
            rect->size.x = d.Length();
            picture->SetLocalPosition({d.Length() / 2, 0, 0});
        }
}

// Serves every colour despite its name. The saved stock goes into the model first, since the
// charge read back just after depends on the model being up to date.
void Lamp::refillBlue() {
    const keys::IntKey* key = StockKey(colorLamp);
    LevelSession* session = Session();
    if (key && session && session->Started()) session->Restock(colorLamp, key->Get(context().prefs()));
    if (session && session->Started()) {
        SetFill(session->model().Lamp(colorLamp).charge);
    } else if (key) {
        // With no started level a stocked lamp is simply full or empty: a stock of 3 gives 1, a
        // stock of 0 gives 0.
        SetFill(key->Get(context().prefs()) >= 1 ? 1.f : 0.f);
    }
    if (UIText* q = quantity.get(); q && key) q->text = std::to_string(std::max(0, key->Get(context().prefs())));
    // Comes last so that it overrides whatever fill was set above on this colour's tutorial level.
    if (colorLamp != ItemColor{} && CurrentLevel() == TutorialLevel(colorLamp)) SetFill(1);
}

// The launcher count is checked before Launcher(0) is read, as there may be no bubble there. A
// bubble that is a colorBubble or already carries a power-up refuses the lamp even when it is
// full.
bool Lamp::CanBeUsed() const {
    LevelSession* s = Session();
    if (!s || !s->Started() || GameStateStore::Of(context()).Get() != GameState::Playing) return false;
    const LevelModel& m = s->model();
    if (m.LauncherCount() == 0) return false;
    const LauncherBubble b = m.Launcher(0);
    return m.Lamp(colorLamp).full && !b.colorBubble && m.Kind(b.kind).powerUp == Powerups::NONE;
}

void Lamp::OnClick() {
    SoundBase::Play(*scene(), "click");
    // Recorded before any check, so it also changes on clicks that have no further effect.
    clickedLampColor = colorLamp;
    LevelSession* session = Session();
    // With no bubble in the catapult yet, or two changing places, the tap waits for nothing.
    if (!session || !session->Started() || session->model().LauncherCount() == 0 ||
        session->model().state() == PlayState::Reloading || session->model().InFlight())
        return;
    // A decided level has no shot left to pour a lamp into: the shop does
    // not open over the win or the out-of-shots sequence.
    if (session->model().Ended() || GameStateStore::Of(context()).Get() != GameState::Playing) return;
    if (!CanBeUsed()) {
        openStore();
        return;
    }
    // A non-null result means the lamp was not used, so the click ends in the shop and none of the
    // effects below run.
    if (session->UseLamp(colorLamp) != nullptr) {
        openStore();
        return;
    }
    if (GameObject* o = light.get()) o->SetActive(false);
    if (SoundBase* sb = SoundBase::In(*scene()))
        if (const auto* clips = sb->List("powerup_click")) sb->PlaySoundsRandom(*clips);
    if (GameObject* o = lightningEffect.get()) {
        // Switched off and on again so that lightning still showing from an earlier use starts
        // afresh.
        o->SetActive(false);
        o->SetActive(true);
    }
    ApplyPower();
    refillBlue();
}

void Lamp::ApplyPower() {
    if (LevelSession* session = Session(); session && session->Started())
        SetFill(session->model().Lamp(colorLamp).charge);
    UpdateContainerGlow();
    if (UIImage* glow = fullGlow.get()) {
        GameObject* o = glow->gameObject();
        // A flash still running from the last use would go on scaling and fading this one, and its
        // completion would hide it early, so it is cancelled before the values are reset.
        Tweens::Cancel(o);
        o->SetActive(true);
        o->SetLocalScale({1, 1, 1});
        Color c = glow->color();
        c.a = 1;
        glow->SetColor(c);
        // The flash grows to four times its size in 0.3 seconds, then fades for another 0.3, and
        // is hidden at about 0.6 seconds. The callback holds a reference rather than a pointer,
        // since the object may be gone by then.
        Tweens::Scale(o, 4.0f, 0.3f);
        Tweens::Fade(o, 0, 0.3f).SetDelay(0.3f).OnComplete([r = o->ref()] {
            if (GameObject* g = r.get()) g->SetActive(false);
        });
    }
    // The charge jumps as it is poured into the bubble, and settles back.
    if (UIImage* f = fillRect.get()) {
        GameObject* o = f->gameObject();
        o->SetLocalPosition(o->localPosition() + Vector3{0, 14, 0});
        StartCoroutine(ReturnFill());
    }
}

Routine Lamp::ReturnFill() {
    co_await WaitSeconds(1.5f);
    // Sets the rest position outright instead of subtracting 14, so two uses within 1.5 seconds do
    // not leave the fill raised. The fill picture must therefore rest at the origin of its parent.
    if (UIImage* f = fillRect.get()) f->gameObject()->SetLocalPosition({0, 0, 0});
}

void Lamp::openStore() {
    if (GameObject* s = store.get()) s->SetActive(true);
}

void Lamp::ElixirBurst() { StartCoroutine(ElixirBurstCor()); }

// The blast is looked up under the lamp, the light in the whole scene, and either may be missing.
Routine Lamp::ElixirBurstCor() {
    GameObject* blast = gameObject()->Find("elixirBlast");
    GameObject* burst = scene()->Find("elixirBurstLight");
    if (blast) blast->SetActive(true);
    if (burst) {
        Tweens::Cancel(burst);
        // An earlier burst leaves the images at alpha 0, so they are made opaque again before the
        // new fade.
        for (auto* img : burst->GetComponents<UIImage>()) img->SetColor(Color(1, 1, 1, 1));
        burst->SetLocalScale({1, 1, 1});
        Tweens::Scale(burst, 1.5f, 0.5f);
        Tweens::Fade(burst, 0, 0.5f);
    }
    co_await WaitSeconds(1.0f);
    // Both objects are looked up again after the wait, because pointers taken before it may no
    // longer be valid.
    if (GameObject* b = gameObject()->Find("elixirBlast")) b->SetActive(false);
    if (GameObject* l = scene()->Find("elixirBurstLight"))
        for (auto* img : l->GetComponents<UIImage>()) img->SetColor(Color(1, 1, 1, 0));
}

// Called whenever the charge may have changed. It starts the glow when the charge reaches
// kGlowFrom and stops it when the charge falls below, as after a use.
void Lamp::UpdateContainerGlow() {
    GameObject* glow = containerGlowAnim.get();
    if (!glow || colorLamp != ItemColor::RED) return;
    if (fill() < kGlowFrom) {
        Tweens::Cancel(glow);
        glow->SetActive(false);
        return;
    }
    // An active glow is already pulsing; without this return each further pop would start it again
    // from scale 0.
    if (glow->activeSelf()) return;
    glow->SetActive(true);
    glow->SetLocalScale({0, 0, 1});
    // A cancelled fade leaves the images partly transparent, so alpha goes back to 1 before the
    // new loop.
    for (auto* img : glow->GetComponents<UIImage>()) {
        Color c = img->color();
        c.a = 1;
        img->SetColor(c);
    }
    // It keeps pulsing while the charge stays up: the fade starts over too.
    Tweens::Scale(glow, 1.5f, 1.0f).SetLoops(-1, LoopType::Restart).SetUpdateRate(30);
    Tweens::Fade(glow, 0, 1.5f).SetLoops(-1, LoopType::Restart).SetUpdateRate(30);
}

}  // namespace gp
