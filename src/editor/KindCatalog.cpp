/*
 * Builds the palette from the item table, one PaintKind per row, once in the constructor. NameOf
 * makes the script name and LabelOf the wording for players, both from the row's own fields. The
 * constructor then makes repeated names distinct, since Find returns the first match. Lookups scan
 * the finished list, and the pointers they return point into it, so they last only as long as the
 * catalog's list.
 */
#include "editor/KindCatalog.h"

#include <cctype>
#include <set>

#include "core/ItemTable.h"
#include "core/TextTools.h"

namespace gp {

namespace {

std::string Capitalised(std::string word) {
    for (size_t i = 0; i < word.size(); ++i)
        word[i] = char(i == 0 ? std::toupper(static_cast<unsigned char>(word[i]))
                              : std::tolower(static_cast<unsigned char>(word[i])));
    return word;
}

// Layers of a shell: itself and the shells of its colour it opens into.
int Layers(const ItemTable& table, const ItemKind& kind) {
    int layers = 1;
    const ItemKind* k = &kind;
    // The guard ends the walk even if rows open into each other in a circle; a chain without
    // repeats cannot be longer than the table.
    for (int guard = 0; guard < table.Count(); ++guard) {
        const ItemKind* next = k->appearBallAfterDestroyNum > 0 ? table.At(k->appearBallAfterDestroyNum) : nullptr;
        // A red shell opening into a red shell that opens into a plain red ball counts 2: the ball
        // is not Breakable, so the walk stops there.
        if (!next || next->itemType != ItemTypes::Breakable || next->color != kind.color) break;
        ++layers;
        k = next;
    }
    return layers;
}

// The first rule that fits wins. A plain-coloured Simple row with a tag is kept from taking the
// bare colour name and goes on to its picture; type and colour together are the last resort.
std::string NameOf(const ItemKind& k) {
    if (k.itemType == ItemTypes::Simple && IsPlainColor(k.color) && k.tag.empty()) return ToString(k.color);
    if (k.itemType == ItemTypes::Cub) return "pet_" + ToString(k.color);
    if (!k.sprite.empty()) return k.sprite;
    return ToString(k.itemType) + "_" + ToString(k.color);
}

// Tags come before the item type, so a tagged row gets its own label whatever its type. `colour`
// is empty for anything but a plain colour, and the cases below use that to choose between
// wordings.
std::string LabelOf(const ItemTable& table, const ItemKind& k) {
    const std::string colour = IsPlainColor(k.color) ? Capitalised(ToString(k.color)) : "";
    if (k.tag == "light") return "Light";
    if (k.tag == "cloud") return "Cloud";
    if (k.tag == "black_hole") return "Black hole";
    switch (k.itemType) {
        case ItemTypes::Simple:
            if (!colour.empty()) return colour;
            if (k.color == ItemColor::random) return "Any colour";
            return "Stone";
        case ItemTypes::Cub: return colour + " pet";
        case ItemTypes::Extra: return Capitalised(ToString(k.powerUp)) + " bubble";
        case ItemTypes::Rotation: return "Centre";
        case ItemTypes::Breakable: {
            if (colour.empty()) return k.appearBallAfterDestroyNum > 0 ? "Clear shell" : "Glass shell";
            const int layers = Layers(table, k);
            if (layers == 1) return colour + " shell";
            if (layers == 2) return colour + " double shell";
            return colour + " shell of " + std::to_string(layers) + " layers";
        }
    }
    // Types without a case above show their script name.
    return NameOf(k);
}

}  // namespace

KindCatalog::KindCatalog(const ItemTable& table) {
    std::set<std::string> taken;
    for (int code = 1; code < table.Count(); ++code) {
        const ItemKind& k = *table.At(code);
        PaintKind p;
        p.code = code;
        p.name = NameOf(k);
        // insert reports false for a name already taken. If rows 12 and 40 are both "wheel", row
        // 12 keeps the name and row 40 becomes "wheel#40".
        if (!taken.insert(p.name).second) {
            p.name += "#" + std::to_string(code);
            taken.insert(p.name);
        }
        p.label = LabelOf(table, k);
        p.sprite = k.sprite;
        // With Replace, the overlay stays empty and overlayBehind false.
        if (k.applyingPrefab != ApplyingPrefabTypes::Replace) {
            p.overlay = k.prefab;
            p.overlayBehind = k.applyingPrefab == ApplyingPrefabTypes::Behind;
        }
        kinds_.push_back(std::move(p));
    }
}

const PaintKind* KindCatalog::ForCode(int code) const {
    for (const PaintKind& k : kinds_)
        if (k.code == code) return &k;
    return nullptr;
}

const PaintKind* KindCatalog::Find(const std::string& nameOrCode) const {
    // Names are tried before numbers, so a kind whose name is all digits would be found by that
    // name first.
    for (const PaintKind& k : kinds_)
        if (k.name == nameOrCode) return &k;
    if (auto code = ParseInt(nameOrCode)) return ForCode(*code);
    return nullptr;
}

std::string KindCatalog::NameList() const {
    std::string out;
    for (const PaintKind& k : kinds_) out += (out.empty() ? "" : ", ") + k.name;
    return out;
}

}  // namespace gp
