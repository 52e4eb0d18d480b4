#pragma once
// One bubble kind: everything a bubble takes from the item table. Rows are
// owned by their ItemTable; bubbles keep pointers to rows, never copies.
#include <cstdint>
#include <string>

#include "core/ItemEnums.h"

namespace gp {

class ItemTable;

struct ItemKind final {
    // Name of the procedurally drawn picture ("ball_RED", "shell2_BLUE", ...).
    std::string sprite;
    ItemColor color{};
    ItemTypes itemType = ItemTypes::Simple;
    Powerups powerUp = Powerups::NONE;
    // Path of the overlay object template; empty for none.
    std::string prefab;
    ApplyingPrefabTypes applyingPrefab = ApplyingPrefabTypes::Replace;
    // Path of the effect template made when a bubble leaves this kind; empty for none.
    std::string onDestroyEffect;
    // Table index of the kind this one opens into; 0 means no successor.
    int32_t appearBallAfterDestroyNum = 0;
    // Points for popping a bubble of this kind.
    int32_t score = 20;
    // Tag carried by the bubble object of this kind ("light", "cloud",
    // "black_hole"); empty leaves the bubble template's own tag.
    std::string tag;

    ItemKind() = default;
    ItemKind(std::string sprite_, ItemColor color_, ItemTypes itemType_);

    // The row this kind opens into, looked up in `table` (the one it is a
    // row of). Null when the kind has no successor or the index lies
    // outside the table; a checked table never has the latter.
    const ItemKind* GetNextBallAfterDestroy(const ItemTable& table) const;
};

}  // namespace gp
