#pragma once
// One level on the map: a clickable object (it needs a collider) named
// "Level" followed by its number. It shows its best stars, in one of two
// styles: three separate stars, or one picture per star count (solid);
// a locked level shows its lock and no stars. While clicks are on, it
// grows a little under the pointer, shrinks while pressed, and a release
// over it chooses it. A press that turns into a drag of the map chooses
// nothing.
#include <string>

#include "platform/Component.h"
#include "platform/Vec.h"

namespace gp {

enum class StarsType;

class MapLevel final : public Component {
public:
    // How far the pointer may travel between press and release for the
    // release to still count as a tap (reference units of the 1080 x 1920 screen).
    static constexpr float kTapSlop = 28;

    Vector3 _originalScale{1, 1, 1};
    bool _isScaled = false;
    float OverScale = 1.05f;
    float ClickScale = 0.95f;
    int Number = 0;  // 1-based
    bool IsLocked = false;
    Ref<GameObject> Lock;
    Ref<GameObject> PathPivot;  // the path point where the character stands
    std::string SceneName;      // loaded when the character arrives here, if set
    int StarsCount = 0;
    Ref<GameObject> StarsHoster, Star1, Star2, Star3;
    Ref<GameObject> SolidStarsHoster, SolidStars0, SolidStars1, SolidStars2, SolidStars3;
    Ref<GameObject> levelCircle;  // the pulsing ring at the current level
    Ref<GameObject> iconAnim;     // the marker at the current level

    void UpdateState(int starsCount, bool isLocked);
    // Shows n stars and adds n to the stored "totalStar".
    void UpdateStars(int starsCount);
    void UpdateStarsType(StarsType type);

    void Awake() override;
    void OnDisable() override;
    void OnPointerEnter() override;
    void OnPointerExit() override;
    void OnPointerDown() override;
    void OnPointerUp() override;

private:
    friend class LevelsMap;
    void RestoreScale();
    Vector3 ringRestScale_{1, 1, 1};  // the ring's scale before the map first pulsed it
    bool ringRestKnown_ = false;
    Vector2 pressedAt_;  // screen pixels
    bool pressed_ = false;
};

}  // namespace gp
