#pragma once
#include <cstdint>
// The score bar: fills with the score towards three stars, with markers
// "Star1" and "Star2" at the first two thresholds.
#include "platform/Component.h"

namespace gp {

class UIImage;

class ProgressBarScript final : public Component {
public:
    // The scene's score bar; null when it has none.
    static ProgressBarScript* In(const Scene& scene);
    Ref<UIImage> slider;   // the bar; its fill amount is the bar's value
    float maxWidth = 1;    // the value of a full bar

    // Shows the fraction x of a full bar.
    void UpdateDisplay(float x);
    // The share of the bar a score fills, full at the third star's score.
    static float Fill(int64_t score, int star1, int star3);
    float value() const;

    void Awake() override;
    void Update() override;
    void Start() override;
    void OnDestroy() override;
};

}  // namespace gp
