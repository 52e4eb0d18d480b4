/*
 * Rewrites a label's text on every update from live game data, picking the source by the object's
 * name. Nothing is pushed to it, so a changed balance or score shows at the next update. The
 * "Target" label also sets a flag that OnGUI reads to draw a message box when the level has no
 * goal.
 */
#include "rules/Counter.h"

#include <cmath>
#include <string>

#include "core/LevelData.h"
#include "core/LevelEditorBase.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Gui.h"
#include "platform/Input.h"
#include "platform/Prefs.h"
#include "platform/Rect.h"
#include "platform/Tween.h"
#include "platform/UIText.h"
#include "play/mainscript.h"
#include "core/PrefKeys.h"
#include "rules/GameEvent.h"
#include "rules/PlayerProfile.h"
#include "core/SoundBase.h"

namespace gp {

std::string Counter::levelName;

namespace {
// Whole numbers print without decimals, the rest with the shortest form.
std::string Number(float v) {
    if (std::floor(v) == v) return std::to_string(int64_t(v));
    // For 2.5 this yields "2.500000", and dropping the trailing zeros leaves "2.5".
    std::string s = std::to_string(v);
    while (!s.empty() && s.back() == '0') s.pop_back();
    return s;
}
}  // namespace

UIText* Counter::label() const { return GetComponent<UIText>(); }

void Counter::PulseMoves() {
    auto* anim = GetComponent<Animator>();
    // The animator is built at the first low count. Its clip grows the label to 1.25 in 0.25
    // seconds and shrinks it back in as long, hence the length of 0.5.
    if (!anim) {
        anim = gameObject()->AddComponent<Animator>();
        anim->AddClip("pulse", [](GameObject* o) {
            Tweens::Scale(o, 1.25f, 0.25f).SetEase(Ease::OutQuad).SetLoops(2, LoopType::Yoyo);
            return 0.5f;
        });
    }
    // Update asks again on each pass, so without this test the pulse would restart constantly and
    // the alert would sound each time.
    if (!anim->IsPlaying()) {
        anim->Play("pulse");
        SoundBase::Play("alert");
    }
}

void Counter::Update() {
    UIText* t = label();
    if (!t) return;
    const std::string& n = gameObject()->name;
    if (n == "Moves") {
        t->text = Number(LevelData::LimitAmount());
        // The warning starts at 5 moves, not at 6, and only while the level is being played.
        if (LevelData::LimitAmount() <= 5 && GameEvent::GameStatus() == GameState::Playing) {
            t->SetColor(Color::Red());
            t->outline = true;
            PulseMoves();
        }
    } else if (n == "Scores" || n == "Score") {
        t->text = std::to_string(mainscript::score);
    } else if (n == "Level") {
        t->text = levelName.empty() ? std::to_string(keys::OpenLevel.Get()) : levelName;
    } else if (n == "Target") {
        if (LevelData::targetManager && LevelData::targetManager->target) {
            t->text = std::to_string(LevelData::GetTargetCount()) + "/" + std::to_string(LevelData::GetTotalTargetCount());
            dispMsg = false;
        } else {
            dispMsg = true;
        }
    } else if (n == "Lifes") {
        t->text = std::to_string(PlayerProfile::Current() ? PlayerProfile::Current()->GetLife() : 0);
    } else if (n == "ProfileGems") {
        t->text = std::to_string(PlayerProfile::Current() ? PlayerProfile::Current()->ProfileGems() : 0);
    } else if (n == "Gems") {
        t->text = std::to_string(keys::gem.Get());
    } else if (n == "PriceRefill") {
        // Without level settings the price reads 12.
        t->text = std::to_string(LevelEditorBase::THIS ? LevelEditorBase::THIS->CostIfRefill : 12);
    } else if (n == "FailedExtraMoves") {
        // The fallback of 5 equals the one AnimationManager::Play uses, so the label and the moves
        // granted agree.
        t->text = "+" + std::to_string(LevelEditorBase::THIS ? LevelEditorBase::THIS->ExtraFailedMoves : 5);
    }
}

void Counter::OnGUI() {
    if (!dispMsg) return;
    Vector2 screen = Input::screenSize();
    // On an 800 by 600 screen the box starts at 5, 295 and is 790 wide and 30 high.
    Gui::Box(Rect{5, screen.y / 2 - 5, screen.x - 10, 30}, "Please add some cubs to the level!");
}

}  // namespace gp
