/*
 * Translates the item enumerations to and from text with one table for each. The ToString and
 * TryParse overloads only pick the table, while two shared templates search it: NameOf by value,
 * ValueOf by name. Both directions read the same rows, so a name that was written parses back to
 * its value.
 */
#include "core/ItemEnums.h"

#include <array>
#include <utility>

namespace gp {
namespace {

// N is written by hand with each table. Too small a number does not compile, but too large a one
// pads the table with blank rows, and an empty text would then parse as value 0.
template <class E, size_t N>
using NameTable = std::array<std::pair<E, std::string_view>, N>;

constexpr NameTable<ItemColor, 8> kColors{{
    {ItemColor::BLUE, "BLUE"},
    {ItemColor::GREEN, "GREEN"},
    {ItemColor::RED, "RED"},
    {ItemColor::VIOLET, "VIOLET"},
    {ItemColor::YELLOW, "YELLOW"},
    {ItemColor::ORANGE, "ORANGE"},
    {ItemColor::random, "random"},
    {ItemColor::Unbreakable, "Unbreakable"},
}};
constexpr NameTable<ItemTypes, 5> kTypes{{
    {ItemTypes::Simple, "Simple"},
    {ItemTypes::Rotation, "Rotation"},
    {ItemTypes::Cub, "Cub"},
    {ItemTypes::Extra, "Extra"},
    {ItemTypes::Breakable, "Breakable"},
}};
constexpr NameTable<Powerups, 5> kPowerups{{
    {Powerups::NONE, "NONE"},
    {Powerups::FIRE, "FIRE"},
    {Powerups::GROW, "GROW"},
    {Powerups::WATER, "WATER"},
    {Powerups::TRIPLE, "TRIPLE"},
}};
constexpr NameTable<ApplyingPrefabTypes, 3> kApplying{{
    {ApplyingPrefabTypes::Replace, "Replace"},
    {ApplyingPrefabTypes::Apply, "Apply"},
    {ApplyingPrefabTypes::Behind, "Behind"},
}};
constexpr NameTable<TargetType, 3> kTargets{{
    {TargetType::Top, "Top"},
    {TargetType::Round, "Round"},
    {TargetType::RescuePets, "RescuePets"},
}};
constexpr NameTable<LIMIT, 1> kLimits{{
    {LIMIT::MOVES, "MOVES"},
}};

template <class E, size_t N>
std::string NameOf(const NameTable<E, N>& table, E value) {
    for (auto& [v, name] : table)
        if (v == value) return std::string(name);
    // The number is not a name, so it can't be read back: colour 0 prints as "0", but parsing "0"
    // fails.
    return std::to_string(static_cast<int>(value));
}

template <class E, size_t N>
bool ValueOf(const NameTable<E, N>& table, std::string_view name, E& out) {
    for (auto& [v, n] : table)
        if (n == name) {
            out = v;
            return true;
        }
    return false;
}

}  // namespace

// Relies on the plain colours being consecutive, 1 to 6. Colour 0, random (7) and Unbreakable (8)
// fall outside.
bool IsPlainColor(ItemColor color) {
    int v = static_cast<int>(color);
    return v >= static_cast<int>(ItemColor::BLUE) && v <= static_cast<int>(ItemColor::ORANGE);
}

std::string ToString(ItemColor value) { return NameOf(kColors, value); }
std::string ToString(ItemTypes value) { return NameOf(kTypes, value); }
std::string ToString(Powerups value) { return NameOf(kPowerups, value); }
std::string ToString(ApplyingPrefabTypes value) { return NameOf(kApplying, value); }
std::string ToString(TargetType value) { return NameOf(kTargets, value); }
std::string ToString(LIMIT value) { return NameOf(kLimits, value); }

bool TryParse(std::string_view name, ItemColor& out) { return ValueOf(kColors, name, out); }
bool TryParse(std::string_view name, ItemTypes& out) { return ValueOf(kTypes, name, out); }
bool TryParse(std::string_view name, Powerups& out) { return ValueOf(kPowerups, name, out); }
bool TryParse(std::string_view name, ApplyingPrefabTypes& out) { return ValueOf(kApplying, name, out); }
bool TryParse(std::string_view name, TargetType& out) { return ValueOf(kTargets, name, out); }
bool TryParse(std::string_view name, LIMIT& out) { return ValueOf(kLimits, name, out); }

}  // namespace gp
