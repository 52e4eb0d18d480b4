// The palette comes from the item table as it is: every row but the empty
// one, each with a name a script can use, a table grown by a row included.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>

#include "core/ItemTable.h"
#include "editor/KindCatalog.h"
#include "platform/Resources.h"

namespace gp {
namespace {

TEST(KindCatalog, NamesEveryRowOfTheTableOnce) {
    ItemTable table;
    ItemTableError error;
    ASSERT_TRUE(ItemTable::LoadDir(Resources::AssetsDir(), table, error)) << error.ToString();
    KindCatalog catalog(table);
    ASSERT_EQ(int(catalog.kinds().size()), table.Count() - 1);
    std::set<std::string> names;
    for (const PaintKind& k : catalog.kinds()) {
        EXPECT_TRUE(names.insert(k.name).second) << k.name;
        EXPECT_FALSE(k.label.empty()) << k.name;
        EXPECT_EQ(catalog.Find(k.name), &k);
        EXPECT_EQ(catalog.Find(std::to_string(k.code)), &k);
    }
    const std::pair<const char*, const char*> shipped[] = {
        {"RED", "Red"},          {"pet_RED", "Red pet"},        {"stone", "Stone"},
        {"shell2_BLUE", "Blue double shell"}, {"power_WATER", "Water bubble"}, {"wheel", "Centre"},
        {"black_hole", "Black hole"}, {"ball_random", "Any colour"}};
    for (auto [name, label] : shipped) {
        const PaintKind* k = catalog.Find(name);
        ASSERT_NE(k, nullptr) << name;
        EXPECT_EQ(k->label, label);
    }
    EXPECT_EQ(catalog.Find("pet_RED")->overlay, "Prefabs/PetInBubble");
    EXPECT_EQ(catalog.Find("0"), nullptr);
    EXPECT_EQ(catalog.Find("purple"), nullptr);
}

TEST(KindCatalog, ARowAddedToTheTableJoinsThePalette) {
    std::ifstream f(Resources::AssetsDir() + "/items.txt");
    std::stringstream text;
    text << f.rdbuf();
    // A second red pet (same picture, same type): told apart by its index.
    std::string grown = text.str() + "37 ball_RED RED Cub NONE Prefabs/PetInBubble Apply - 0 20 -\n";
    ItemTable table;
    ItemTableError error;
    ASSERT_TRUE(ItemTable::Parse(grown, "items.txt", table, error)) << error.ToString();
    KindCatalog catalog(table);
    ASSERT_NE(catalog.Find("pet_RED#37"), nullptr);
    EXPECT_EQ(catalog.Find("pet_RED#37")->code, 37);
    EXPECT_EQ(catalog.Find("pet_RED")->code, 11);
}

}  // namespace
}  // namespace gp
