#pragma once
// The game-wide settings object: the item table and a few tunables. A game
// keeps one for its whole run (its scene's sole LevelEditorBase), made from
// the template "LevelEditorBase".
#include <vector>

#include "core/ItemKind.h"
#include "platform/Component.h"

namespace gp {

class ItemTable;

class LevelEditorBase final : public Component {
public:
    // The scene's settings object; null before one is made.
    static LevelEditorBase* In(const Scene& scene);

    // The item table (the game's, ItemTable::Of).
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
