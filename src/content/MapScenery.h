#pragma once
// The valley under the levels of the map (see MapScenery.cpp).
#include "platform/Component.h"

namespace gp {
class LineRenderer;
class Scene;
}  // namespace gp

namespace gp::content {

struct MapLayout;
class MapCulling;

// Builds the ground, road, rivers and scenery for `layout`; every group of
// it goes into `culling`.
void BuildMapScenery(Scene& scene, const MapLayout& layout, MapCulling& culling);

// The river's water flows (its picture slides along it a few steps a second).
class RiverFlow final : public Component {
public:
    Ref<LineRenderer> line;
    void Update() override;

private:
    float clock_ = 0;
};

}  // namespace gp::content
