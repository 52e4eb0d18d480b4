#pragma once
// The main menu's sliding page. A swipe of more than 50 units to the left
// slides it to its second half (local x 1712), one to the right back to
// its first (3386); a shorter drag is no swipe. Units are those of the
// screen canvas (a 1080-wide upright screen), so a swipe is the same
// gesture on every screen size; the mouse swipes as a finger does. The
// page also holds the menu's back key: the rating invitation, once a run
// until the player rates, and the exit question otherwise.
#include "platform/Component.h"
#include "platform/Vec.h"

namespace gp {

class menuPage final : public Component {
public:
    Vector2 fp, lp;  // first and last touch points, canvas units
    bool animating = false;
    Ref<GameObject> exitPage, ratePage, sharePage;

    static constexpr float kSwipe = 50;       // canvas units
    static constexpr float kLeftX = 1712;     // after a swipe to the left
    static constexpr float kRightX = 3386;    // after a swipe to the right
    static constexpr float kSlideSeconds = 0.3f;

    void Start() override;     // logs where it stands; the analytics login
    void OnEnable() override;  // a newcomer through a share link gets the arrival reward
    void Update() override;

    // The privacy-policy page (a setting) in the browser.
    void openCustomerCare();
    // Slides to one half, as a swipe does (the page's arrows).
    void SlideTo(float x);
    // The back key's page: the rating invitation or the exit question.
    void ShowBackPage();

private:
    bool Covered() const;
    void Track();
    void Swiped();
    bool tracking_ = false;
};

}  // namespace gp
