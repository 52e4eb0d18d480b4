#pragma once
// A label of the level screen; what it shows is chosen by its object's
// name: "Moves", "Scores"/"Score", "Level", "Target", "Lifes", "Gems" (the
// wallet), "PriceRefill", "FailedExtraMoves".
#include <functional>
#include <string>

#include "platform/Component.h"

namespace gp {

class UIText;

class Counter final : public Component {
public:
    UIText* label() const;
    bool dispMsg = false;  // the goal cannot be counted: a message box says so

    void Update() override;
    void OnGUI() override;

private:
    void PulseMoves();
};

}  // namespace gp
