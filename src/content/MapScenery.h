#pragma once
// The valley under the levels of the map (see MapScenery.cpp).
namespace gp {
class Scene;
}  // namespace gp

namespace gp::content {

struct MapLayout;
class MapCulling;

// Builds the ground, road, rivers and scenery for `layout`; every group of
// it goes into `culling`.
void BuildMapScenery(Scene& scene, const MapLayout& layout, MapCulling& culling);

}  // namespace gp::content
