#pragma once
// The kinds a player can paint, taken from the item table as it is (rows
// 1 on; row 0 is the empty cell): what each is called in session scripts,
// what the palette says about it, and the picture it is drawn with. Names
// come from the rows' own fields, so kinds added to the table show up in
// the palette without a word here.
//   plain colours      their colour: RED, BLUE ...
//   pets               pet_RED ...
//   everything else    the row's picture: stone, shell1_RED, power_FIRE, wheel ...
// A name two rows would share gets "#index" on the later one.
#include <string>
#include <vector>

#include "core/ItemEnums.h"

namespace gp {

class ItemTable;

struct PaintKind {
    int code = 0;           // the row of the item table
    std::string name;       // for scripts: "RED", "pet_RED", "stone"
    std::string label;      // for players: "Red", "Red pet", "Stone"
    std::string sprite;     // the picture of the row
    std::string overlay;    // the template drawn with it ("Prefabs/PetInBubble"), may be empty
    bool overlayBehind = false;  // the overlay is drawn behind the picture
};

class KindCatalog final {
public:
    explicit KindCatalog(const ItemTable& table);

    const std::vector<PaintKind>& kinds() const { return kinds_; }
    // The kind of a code; null for 0 and codes outside the table.
    const PaintKind* ForCode(int code) const;
    // A name, or a table index in decimal; null when neither.
    const PaintKind* Find(const std::string& nameOrCode) const;
    // Every name, for messages ("RED, BLUE, ... stone").
    std::string NameList() const;

private:
    std::vector<PaintKind> kinds_;
};

}  // namespace gp
