/*
 * Builds one bubble kind and looks up the kind it opens into; a successor index of 0 or below
 * gives null.
 */
#include "core/ItemKind.h"

#include <utility>

#include "core/ItemTable.h"

namespace gp {

ItemKind::ItemKind(std::string sprite_, ItemColor color_, ItemTypes itemType_)
    : sprite(std::move(sprite_)), color(color_), itemType(itemType_) {}

const ItemKind* ItemKind::GetNextBallAfterDestroy(const ItemTable& table) const {
    if (appearBallAfterDestroyNum <= 0) return nullptr;
    return table.At(appearBallAfterDestroyNum);
}

}  // namespace gp
