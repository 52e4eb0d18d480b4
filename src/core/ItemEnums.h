#pragma once
// The integer enumerations of the item model and of level files, with
// their names as they appear in the item table, level tools and logs.
#include <string>
#include <string_view>

namespace gp {

// Colour of a bubble kind. There is no colour 0; 1..6 are the colours a
// player sees and matches, `random` is replaced by a level colour when a
// bubble is made, `Unbreakable` never matches and is never counted.
enum class ItemColor : int {
    BLUE = 1,
    GREEN = 2,
    RED = 3,
    VIOLET = 4,
    YELLOW = 5,
    ORANGE = 6,
    random = 7,
    Unbreakable = 8,
};

// Behaviour type of a bubble kind.
enum class ItemTypes : int {
    Simple = 0,
    Rotation = 1,
    Cub = 2,
    Extra = 3,
    Breakable = 4,
};

// Power-up carried by a bubble; the order is also the order of the lamps.
enum class Powerups : int {
    NONE = 0,
    FIRE = 1,
    GROW = 2,
    WATER = 3,
    TRIPLE = 4,
};

// How a kind's overlay object combines with the bubble's own picture.
enum class ApplyingPrefabTypes : int {
    Replace = 0,
    Apply = 1,
    Behind = 2,
};

// The goal of a level.
enum class TargetType : int {
    Top = 0,
    Round = 1,
    RescuePets = 2,
};

// The kind of shot limit of a level; levels only know shots.
enum class LIMIT : int {
    MOVES = 0,
};

// True for the six colours a player can match (BLUE..ORANGE).
bool IsPlainColor(ItemColor color);

// The enumeration value's name; a value without a name gives its number
// in decimal (the placeholder row's colour 0 prints as "0").
std::string ToString(ItemColor value);
std::string ToString(ItemTypes value);
std::string ToString(Powerups value);
std::string ToString(ApplyingPrefabTypes value);
std::string ToString(TargetType value);
std::string ToString(LIMIT value);

// Parse a name exactly as ToString writes it (case matters: "random" and
// "BLUE"). Return false and leave `out` alone when the name is unknown.
bool TryParse(std::string_view name, ItemColor& out);
bool TryParse(std::string_view name, ItemTypes& out);
bool TryParse(std::string_view name, Powerups& out);
bool TryParse(std::string_view name, ApplyingPrefabTypes& out);
bool TryParse(std::string_view name, TargetType& out);
bool TryParse(std::string_view name, LIMIT& out);

}  // namespace gp
