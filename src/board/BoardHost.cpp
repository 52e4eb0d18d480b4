/*
 * Storage for the shared host pointer, null until one registers, and the colour map.
 */
#include "board/BoardHost.h"

namespace gp {

BoardHost* BoardHost::host_ = nullptr;
std::map<int, ItemColor> BoardHost::colorsDict;

}  // namespace gp
