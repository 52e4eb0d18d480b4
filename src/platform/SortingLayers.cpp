/*
 * Keeps one process-wide list of layer names, furthest back first, and turns a name into its
 * position by a linear search.
 */
#include "platform/SortingLayers.h"

#include <algorithm>

namespace gp {
namespace {
std::vector<std::string>& Names() {
    static std::vector<std::string> names{"Default"};
    return names;
}
}  // namespace

void SortingLayers::Set(std::vector<std::string> namesBackToFront) {
    Names() = std::move(namesBackToFront);
    // Index falls back to 0, which must be a real position, so the list never stays empty.
    if (Names().empty()) Names().push_back("Default");
}

const std::vector<std::string>& SortingLayers::names() { return Names(); }

int SortingLayers::Index(const std::string& name) {
    const auto& n = Names();
    auto it = std::find(n.begin(), n.end(), name);
    if (it != n.end()) return int(it - n.begin());
    it = std::find(n.begin(), n.end(), "Default");
    return it != n.end() ? int(it - n.begin()) : 0;
}

}  // namespace gp
