#pragma once
// The game-wide settings object: the item table and a few tunables. One
// lives for the whole run, made from the template "LevelEditorBase".
#include <vector>

#include "core/ItemKind.h"
#include "platform/Component.h"

namespace gp {

class ItemTable;

class LevelEditorBase final : public Component {
public:
    static LevelEditorBase* THIS;

    // The item table (owned by ItemTable::Current()).
    const std::vector<ItemKind>& items() const;
    bool showPopupScores = true;  // floating score texts over popped bubbles
    int CapOfLife = 5;
    float TotalTimeForRestLifeHours = 0;
    float TotalTimeForRestLifeMin = 15;
    float TotalTimeForRestLifeSec = 60;
    int CostIfRefill = 12;
    int FirstGems = 20;
    int FailedCost = 0;
    int ExtraFailedMoves = 5;

    void Awake() override;
    void OnDestroy() override;
};

}  // namespace gp
