/*
 * Shows a level's stars and lock as the map dictates, and turns pointer events into a choice of
 * that level. A press records `pressed_` and `pressedAt_`, and the release uses them to decide
 * whether to call LevelsMap::OnLevelSelected. `_isScaled` notes that there is a pointer scale to
 * undo.
 */
#include "progress/MapLevel.h"

#include "core/PrefKeys.h"
#include "core/SoundBase.h"
#include "platform/Context.h"
#include "platform/Canvas.h"
#include "platform/EventSystem.h"
#include "platform/GameObject.h"
#include "platform/Input.h"
#include "platform/Tween.h"
#include "progress/LevelsMap.h"

namespace gp {

namespace {
void Show(const Ref<GameObject>& r, bool on) {
    // An unset or vanished object is skipped, so a level may carry the pictures of just one star
    // style.
    if (GameObject* o = r.get()) o->SetActive(on);
}
}  // namespace

// Hover and press scales both multiply this value, so pressing a hovered level gives 0.95 of it
// and the two never compound.
void MapLevel::Awake() { _originalScale = gameObject()->localScale(); }

void MapLevel::UpdateState(int starsCount, bool isLocked) {
    StarsCount = starsCount;
    // The pictures show none for a locked level, while StarsCount keeps the number passed in.
    UpdateStars(isLocked ? 0 : starsCount);
    IsLocked = isLocked;
    Show(Lock, isLocked);
}

void MapLevel::UpdateStars(int starsCount) {
    Show(Star1, starsCount > 0);
    Show(Star2, starsCount > 1);
    Show(Star3, starsCount > 2);
    Show(SolidStars0, starsCount == 0);
    Show(SolidStars1, starsCount == 1);
    Show(SolidStars2, starsCount == 2);
    Show(SolidStars3, starsCount == 3);
    // Each call adds again, so a rebuild has to zero the total first, as UpdateMapLevels does.
    keys::totalStar.Set(context().prefs(), keys::totalStar.Get(context().prefs()) + starsCount);
}

void MapLevel::UpdateStarsType(StarsType type) {
    Show(StarsHoster, type == StarsType::Separated);
    Show(SolidStarsHoster, type == StarsType::Solid);
}

void MapLevel::RestoreScale() {
    if (!_isScaled) return;
    gameObject()->SetLocalScale(_originalScale);
    _isScaled = false;
}

void MapLevel::OnDisable() {
    // A level hidden in mid-press gets no release, and would otherwise come back scaled and still
    // pressed.
    RestoreScale();
    pressed_ = false;
}

void MapLevel::OnPointerEnter() {
    if (!LevelsMap::GetIsClickEnabled(*scene()) || EventSystem::IsPointerOverGameObject(*scene())) return;
    gameObject()->SetLocalScale(_originalScale * OverScale);
    _isScaled = true;
}

void MapLevel::OnPointerExit() {
    if (!LevelsMap::GetIsClickEnabled(*scene())) return;
    RestoreScale();
}

void MapLevel::OnPointerDown() {
    // A press on a screen over the map belongs to the screen.
    if (!LevelsMap::GetIsClickEnabled(*scene()) || EventSystem::IsPointerOverGameObject(*scene())) return;
    gameObject()->SetLocalScale(_originalScale * ClickScale);
    _isScaled = true;
    pressed_ = true;
    pressedAt_ = Input::mousePosition();
    SoundBase::Play(*scene(), "click");
}

void MapLevel::OnPointerUp() {
    if (!LevelsMap::GetIsClickEnabled(*scene())) return;
    RestoreScale();
    // Copied and cleared before the checks, so no early return leaves a stale press behind.
    const bool wasPressed = pressed_;
    pressed_ = false;
    if (!wasPressed || EventSystem::IsPointerOverGameObject(*scene())) return;
    // The finger dragged the map and the level came along under it.
    const float travelled = Vector2::Distance(pressedAt_, Input::mousePosition()) / Canvas::ScaleFor(Input::screenSize());
    // At a scale of 0.5, 10 pixels count as 20 units and pass as a tap; 20 pixels count as 40 and
    // do not.
    if (travelled > kTapSlop) return;
    if (IsLocked)
        if (GameObject* lock = Lock.get(); lock && !Tweens::IsTweening(lock)) {
            // The lock shakes for four swings of 0.07 s. A tap during the shake doesn't start
            // another, and the callback sets the lock straight if it still exists.
            lock->SetLocalRotation(0);
            Tweens::Rotate(lock, 14, 0.07f).SetLoops(4, LoopType::Yoyo).OnComplete([r = Lock] {
                if (GameObject* l = r.get()) l->SetLocalRotation(0);
            });
        }
    LevelsMap::OnLevelSelected(*scene(), Number);
}

}  // namespace gp
