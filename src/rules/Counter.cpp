/*
 * Rewrites one label's text on each update, choosing the source by the name of the object it sits
 * on: the level session, the player's profile, the preferences or the level's settings. Renaming
 * the object therefore changes what it shows, and a name not matched here leaves the text alone.
 * Update also sets the flag that OnGUI reads to draw its message box.
 */
#include "rules/Counter.h"

#include <cmath>
#include <string>

#include "core/LevelData.h"
#include "core/LevelEditorBase.h"
#include "platform/Context.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Gui.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Rect.h"
#include "platform/Tween.h"
#include "platform/UIText.h"
#include "play/LevelSession.h"
#include "core/PrefKeys.h"
#include "rules/GameEvent.h"
#include "rules/LevelOrigin.h"
#include "rules/PlayerProfile.h"
#include "core/SoundBase.h"

namespace gp {


UIText* Counter::label() const { return GetComponent<UIText>(); }

// Makes the label throb and sounds the alert. The animator and its clip are built on the first
// call and reused afterwards.
void Counter::PulseMoves() {
    auto* anim = GetComponent<Animator>();
    if (!anim) {
        anim = gameObject()->AddComponent<Animator>();
        anim->AddClip("pulse", [](GameObject* o) {
            // Two yoyo loops of 0.25 s, up to 1.25 times the size and back, make up the 0.5 s
            // returned below.
            Tweens::Scale(o, 1.25f, 0.25f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
            return 0.5f;
        });
    }
    // Update calls this on each pass while shots are low, so the check keeps the pulse and its
    // sound from restarting before the last one has ended.
    if (!anim->IsPlaying()) {
        anim->Play("pulse");
        SoundBase::Play(*scene(), "alert");
    }
}

void Counter::Update() {
    UIText* t = label();
    if (!t) return;
    const std::string& n = gameObject()->name;
    LevelSession* session = scene() ? LevelSession::In(*scene()) : nullptr;
    // A session that has not started counts as none, so the branches below use their values for a
    // level not yet in play.
    if (session && !session->Started()) session = nullptr;
    if (n == "Moves") {
        const LevelSession* read = LevelSession::In(*scene());
        // Before the start the number comes from the level's record, so the label already shows
        // the full supply; after it, from the model's remaining shots.
        const int shots = session ? session->model().shotsLeft() : read ? read->record().shots : 0;
        t->text = std::to_string(shots);
        if (shots <= 5 && GameStateStore::Of(context()).Get() == GameState::Playing) {
            t->SetColor(Color::Red());
            t->outline = true;
            PulseMoves();
        }
    } else if (n == "Scores" || n == "Score") {
        t->text = std::to_string(session ? session->shownScore() : 0);
    } else if (n == "Level") {
        const std::string& name = LevelOrigin::Of(context()).levelName;
        // A named level shows its name; otherwise the number of the last chosen level is shown.
        t->text = name.empty() ? std::to_string(keys::OpenLevel.Get(context().prefs())) : name;
    } else if (n == "Target") {
        if (session) {
            t->text = std::to_string(session->model().goalCount()) + "/" + std::to_string(session->model().goalTotal());
            dispMsg = false;
        } else {
            dispMsg = true;
        }
    } else if (n == "Lifes") {
        t->text = std::to_string(PlayerProfile::Of(context()).Lives());
    } else if (n == "Gems") {
        t->text = std::to_string(PlayerProfile::Of(context()).Gems());
    } else if (n == "PriceRefill") {
        // Without level settings in the scene the label falls back to 12, as the extra moves below
        // fall back to 5.
        t->text = std::to_string(LevelEditorBase::In(*scene()) ? LevelEditorBase::In(*scene())->CostIfRefill : 12);
    } else if (n == "FailedExtraMoves") {
        t->text = "+" + std::to_string(LevelEditorBase::In(*scene()) ? LevelEditorBase::In(*scene())->ExtraFailedMoves : 5);
    }
}

void Counter::OnGUI() {
    if (!dispMsg) return;
    Vector2 screen = Input::screenSize();
    Gui::Box(Rect{5, screen.y / 2 - 5, screen.x - 10, 30}, "Please add some cubs to the level!");
}

}  // namespace gp
