#include "content/Content.h"
#include "content/ContentParts.h"
#include "platform/Layers.h"
#include "platform/Physics2D.h"
#include "platform/SortingLayers.h"

namespace gp::content {

// Which layers meet. Shots (NewBall) meet resting bubbles, cells and the
// borders; falling bubbles meet the pots, the walls and each other; a
// popped bubble on its way out (Default) meets nothing of the board.
void RegisterLayers() {
    LayerMask::SetLayerName(layers::Default, "Default");
    LayerMask::SetLayerName(layers::UI, "UI");
    LayerMask::SetLayerName(layers::Border, "Border");
    LayerMask::SetLayerName(layers::Ball, "Ball");
    LayerMask::SetLayerName(layers::Mesh, "Mesh");
    LayerMask::SetLayerName(layers::Falling, "Falling");
    LayerMask::SetLayerName(layers::Pot, "Pot");
    LayerMask::SetLayerName(layers::NewBall, "NewBall");
    for (int a = 0; a < 32; ++a)
        for (int b = 0; b < 32; ++b) Physics2D::SetLayerCollision(a, b, false);
    auto meet = [](int a, int b) { Physics2D::SetLayerCollision(a, b, true); };
    meet(layers::Default, layers::Default);
    meet(layers::NewBall, layers::Ball);
    meet(layers::NewBall, layers::Mesh);
    meet(layers::NewBall, layers::Border);
    meet(layers::Falling, layers::Pot);
    meet(layers::Falling, layers::Border);
    meet(layers::Falling, layers::Falling);
    SortingLayers::Set({"Background", "Default", "Ball", "Effects", "Front"});
}

}  // namespace gp::content
