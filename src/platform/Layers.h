#pragma once
// Names of the 32 object layers. Content registers the names its scenes use
// ("Default" and whatever the program calls its layers); code turns them into layer numbers
// and query masks. Which layers collide with which is the collision matrix
// of Physics2D.
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace gp {

class LayerMask final {
public:
    static constexpr int kLayerCount = 32;

    // Layer number of a registered name; -1 when no layer has that name.
    static int NameToLayer(std::string_view name);
    // Name of a layer; empty when unnamed or outside 0..31.
    static std::string LayerToName(int layer);
    // Bit mask with the bit of every named layer set; unknown names add
    // nothing (and are reported once in the log).
    static uint32_t GetMask(std::initializer_list<std::string_view> names);
    // Gives a layer a name (an empty name clears it). Layer 0 starts as "Default".
    static void SetLayerName(int layer, std::string name);
    // Back to only "Default" on layer 0 (tests).
    static void ResetNames();
};

}  // namespace gp
