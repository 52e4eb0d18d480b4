#pragma once
// The life timer: a label that shows the time to the next life ("15:59",
// or "00:15:59" when the refill interval has an hours part) while lives
// are missing, and "   Full" when they are not. The lives come by the
// clock in the profile (rules/PlayerProfile.h), which counts the time the
// player was away as well as the time played; the label only shows it.
#include <string>

#include "platform/Component.h"

namespace gp {

class UIText;

class LIFESAddCounter final : public Component {
public:
    UIText* text = nullptr;  // the label on the same object

    // What the label shows for `seconds` left.
    static std::string FormatRemaining(float seconds, bool withHours);
    // The same for the profile's countdown, by the refill interval's parts.
    static std::string Remaining(const Scene& scene);

    void Start() override;
    void Update() override;
};

}  // namespace gp
