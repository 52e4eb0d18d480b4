/*
 * Keeps one table of 32 names for the whole process, where a layer's number is its index and its
 * mask bit is 1 shifted by that number. Masks are plain numbers worked out at the call, so names
 * have to be set before a mask is built from them.
 */
#include "platform/Layers.h"

#include <array>

#include "platform/Log.h"

namespace gp {
namespace {
std::array<std::string, LayerMask::kLayerCount> InitialNames() {
    std::array<std::string, LayerMask::kLayerCount> names;
    names[0] = "Default";
    return names;
}
std::array<std::string, LayerMask::kLayerCount>& Names() {
    static std::array<std::string, LayerMask::kLayerCount> names = InitialNames();
    return names;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
    if (name.empty()) return -1;
    const auto& names = Names();
    // Names are not kept unique; the lowest layer with the name wins.
    for (int i = 0; i < kLayerCount; ++i)
        if (names[size_t(i)] == name) return i;
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) return {};
    return Names()[size_t(layer)];
}

uint32_t LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    uint32_t mask = 0;
    for (std::string_view n : names) {
        int layer = NameToLayer(n);
        if (layer >= 0) {
            // Unsigned, so that layer 31 gives 0x80000000.
            mask |= 1u << layer;
            continue;
        }
        // A misspelt layer name silently empties a query; say so, but only once.
        Log::ErrorOnce("layer " + std::string(n), "no layer named \"" + std::string(n) + "\"");
    }
    return mask;
}

void LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("layer " + std::to_string(layer) + " outside 0..31 cannot be named \"" + name + "\"");
        return;
    }
    Names()[size_t(layer)] = std::move(name);
}

void LayerMask::ResetNames() { Names() = InitialNames(); }

}  // namespace gp
