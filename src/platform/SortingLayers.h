#pragma once
// The named drawing layers of the world, back to front. World drawables
// name their layer; within a layer the sorting order decides, then the
// order in which objects were made. A name that is not registered sorts
// as "Default".
#include <string>
#include <vector>

namespace gp {

class SortingLayers final {
public:
    // Replaces the list; the first name is drawn first (furthest back).
    static void Set(std::vector<std::string> namesBackToFront);
    static const std::vector<std::string>& names();
    // Position of the layer in the list; unknown names give "Default"'s
    // position (0 when "Default" is not listed either).
    static int Index(const std::string& name);
};

}  // namespace gp
