#pragma once
// The immediate-mode pass: components call these from OnGUI(), which the
// renderer runs for every enabled component of active objects after it has
// drawn the world and the canvases. What is asked for is drawn on top of
// everything, that frame only. Calls outside the pass draw nothing.
#include <string>
#include <vector>

#include "platform/Rect.h"

namespace gp {

class Gui final {
public:
    // A translucent dark rounded box with the text centred in white.
    // `screenRect` is in screen pixels, origin top-left.
    static void Box(Rect screenRect, const std::string& text);

    // The renderer's side of the pass.
    struct BoxCommand {
        Rect rect;
        std::string text;
    };
    static void BeginPass();
    static std::vector<BoxCommand> EndPass();
    static bool inPass();
};

}  // namespace gp
