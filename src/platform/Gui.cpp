/*
 * Collects the boxes drawn between BeginPass and EndPass; a box outside a pass is dropped.
 */
#include "platform/Gui.h"

namespace gp {
namespace {
struct Pass {
    bool open = false;
    std::vector<Gui::BoxCommand> boxes;
};
Pass& P() {
    static Pass p;
    return p;
}
}  // namespace

void Gui::Box(Rect screenRect, const std::string& text) {
    if (P().open) P().boxes.push_back({screenRect, text});
}

void Gui::BeginPass() {
    P().open = true;
    P().boxes.clear();
}

std::vector<Gui::BoxCommand> Gui::EndPass() {
    P().open = false;
    // Hands the list over by move; BeginPass clears it before new boxes come.
    return std::move(P().boxes);
}

bool Gui::inPass() { return P().open; }

}  // namespace gp
