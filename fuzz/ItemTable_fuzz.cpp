// The item table reader on any bytes: it never crashes or hangs, a refused
// table names its file, a line of it and a readable reason, and an accepted
// table holds what bubble making and opening rely on.
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/ItemTable.h"
#include "fuzz/FuzzSupport.h"

using namespace gp;
using fuzz::Require;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    return 0;
}

namespace {

// Row 0 is checked first because the walk over successors below takes 0 as the end of a chain.
void CheckUsable(const ItemTable& table) {
    const int count = table.Count();
    Require(count >= 1, "a table has its placeholder row");
    const ItemKind& zero = *table.At(0);
    Require(zero.sprite.empty() && zero.appearBallAfterDestroyNum == 0, "row 0 is the placeholder");
    for (int c = int(ItemColor::BLUE); c <= int(ItemColor::ORANGE); ++c)
        Require(table.GetPlainKind(ItemColor(c)) != nullptr, "every colour has a plain kind");
    for (Powerups p : {Powerups::FIRE, Powerups::GROW, Powerups::WATER, Powerups::TRIPLE})
        Require(table.GetExtraKind(p) != nullptr, "every power-up has an Extra row");
    for (int i = 0; i < count; ++i) {
        const ItemKind& k = *table.At(i);
        Require(k.score >= 0 && k.score <= ItemTable::kMaxScore, "scores are bounded");
        Require(k.appearBallAfterDestroyNum >= 0 && k.appearBallAfterDestroyNum < count, "successors lie in the table");
        int at = i;
        // A chain that ends visits no row twice, so it takes fewer steps than there are rows. In a
        // table of 3 rows where 1 leads to 2 and 2 back to 1, the walk reaches step 4 and the
        // check fails instead of looping for ever.
        for (int steps = 0; at != 0; ++steps) {
            Require(steps <= count, "no chain of successors runs in a circle");
            at = table.At(at)->appearBallAfterDestroyNum;
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    // A new table for each input: the check after a refusal expects a count of 0, which holds only
    // if Parse wrote no rows before it gave up.
    ItemTable table;
    ItemTableError error;
    if (ItemTable::Parse(text, "items.txt", table, error)) {
        CheckUsable(table);
        return 0;
    }
    Require(table.Count() == 0, "a refused table is left unchanged");
    Require(error.file == "items.txt", "the error names the file");
    Require(!error.message.empty(), "a refused table says why");
    Require(error.line >= 0 && error.line <= fuzz::LineCount(text), "the error names a line of the file",
            std::to_string(error.line));
    Require(error.ToString().size() <= 1024, "the message stays readable", std::to_string(error.ToString().size()));
    return 0;
}
