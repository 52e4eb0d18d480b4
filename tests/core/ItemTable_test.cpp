/*
 * Checks how the item table is parsed, refused and looked up, first on a small table built here
 * and then on the shipped one. The small table is a list of rows that Text joins under a comment
 * line; a test can replace one row and expect an error naming the file, line, field and value.
 * Other tests cover loading from disk, a byte order mark, line endings and the table a Context
 * holds. The last group loads the shipped items.txt afresh for each test and checks the kinds,
 * successor chains and pictures in it.
 */
#include "core/ItemTable.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "TestAssets.h"
#include "platform/Resources.h"
#include "platform/Context.h"

namespace gp {
namespace {

// A small valid table. Row i sits on line i + 2 (one comment line first).
std::vector<std::string> BaseRows() {
    // The columns are index, sprite, colour, item type, power-up, prefab, applying mode, destroy
    // effect, successor, score and tag. Each plain colour has a Simple row and each power-up an
    // Extra row, since a table without one is refused. RED is there on purpose three times over: a
    // pet in row 1 before the plain kind in row 4, and a second Simple row 8 after it. Rows 14, 13
    // and 4 form a successor chain.
    return {
        "0 - - Simple NONE - Replace - 0 20 -",
        "1 ball_RED RED Cub NONE Prefabs/PetInBubble Apply - 0 20 -",
        "2 ball_BLUE BLUE Simple NONE - Replace - 0 20 -",
        "3 ball_GREEN GREEN Simple NONE - Replace - 0 20 -",
        "4 ball_RED RED Simple NONE - Replace - 0 20 -",
        "5 ball_VIOLET VIOLET Simple NONE - Replace - 0 20 -",
        "6 ball_YELLOW YELLOW Simple NONE - Replace - 0 20 -",
        "7 ball_ORANGE ORANGE Simple NONE - Replace - 0 20 -",
        "8 ball_RED RED Simple NONE - Replace - 0 30 -",
        "9 power_FIRE random Extra FIRE - Replace - 0 20 -",
        "10 power_GROW random Extra GROW - Replace - 0 20 -",
        "11 power_WATER random Extra WATER - Replace - 0 20 -",
        "12 power_TRIPLE random Extra TRIPLE - Replace - 0 20 -",
        "13 shell1_RED RED Breakable NONE - Replace Effects/ShellBreak 4 20 -",
        "14 shell2_RED RED Breakable NONE - Behind Effects/ShellBreak 13 25 cloud   # trailing comment",
    };
}

std::string Text(const std::vector<std::string>& rows) {
    std::string text = "# test table\n";
    for (auto& r : rows) text += r + "\n";
    return text;
}

TEST(ItemTableTest, ReadsEveryColumnAndAnswersLookups) {
    ItemTable table;
    ItemTableError error;
    ASSERT_TRUE(ItemTable::Parse(Text(BaseRows()), "items.txt", table, error)) << error.ToString();
    ASSERT_EQ(table.Count(), 15);

    // Row 14 has a value in every column but the power-up and the prefab, and a trailing comment
    // that must not end up in the tag. Its prefab is given as "-", which reads as an empty string.
    const ItemKind& shell2 = *table.At(14);
    EXPECT_EQ(shell2.sprite, "shell2_RED");
    EXPECT_EQ(shell2.color, ItemColor::RED);
    EXPECT_EQ(shell2.itemType, ItemTypes::Breakable);
    EXPECT_EQ(shell2.powerUp, Powerups::NONE);
    EXPECT_EQ(shell2.prefab, "");
    EXPECT_EQ(shell2.applyingPrefab, ApplyingPrefabTypes::Behind);
    EXPECT_EQ(shell2.onDestroyEffect, "Effects/ShellBreak");
    EXPECT_EQ(shell2.appearBallAfterDestroyNum, 13);
    EXPECT_EQ(shell2.score, 25);
    EXPECT_EQ(shell2.tag, "cloud");
    EXPECT_EQ(table.At(1)->prefab, "Prefabs/PetInBubble");

    // The plain kind is the first Simple row of the colour, not the pet before it.
    EXPECT_EQ(table.IndexOf(table.GetPlainKind(ItemColor::RED)), 4);
    // Unbreakable is a colour without a plain kind and NONE a power-up without an extra kind; both
    // lookups answer null rather than some first row.
    EXPECT_EQ(table.GetPlainKind(ItemColor::Unbreakable), nullptr);
    EXPECT_EQ(table.IndexOf(table.GetExtraKind(Powerups::WATER)), 11);
    EXPECT_EQ(table.GetExtraKind(Powerups::NONE), nullptr);
    EXPECT_EQ(table.At(15), nullptr);
    EXPECT_EQ(table.At(-1), nullptr);
    // A kind that lives outside the table has no index, even though it is a valid object.
    ItemKind loose;
    EXPECT_EQ(table.IndexOf(&loose), -1);

    // Follows the chain 14 to 13 to 4. Row 4 has successor 0, which means that nothing appears, so
    // the lookup gives null and not the placeholder in row 0.
    EXPECT_EQ(table.IndexOf(shell2.GetNextBallAfterDestroy(table)), 13);
    EXPECT_EQ(table.IndexOf(table.At(13)->GetNextBallAfterDestroy(table)), 4);
    EXPECT_EQ(table.At(4)->GetNextBallAfterDestroy(table), nullptr);
}

TEST(ItemTableTest, ConstructorsStartFromScoreTwenty) {
    ItemKind empty;
    EXPECT_EQ(empty.sprite, "");
    // Compared as a number: 0 lies outside the codes 1 to 6 of the plain colours.
    EXPECT_EQ(static_cast<int>(empty.color), 0);
    EXPECT_EQ(empty.appearBallAfterDestroyNum, 0);
    EXPECT_EQ(empty.score, 20);
    ItemKind kind("ball_GREEN", ItemColor::GREEN, ItemTypes::Cub);
    EXPECT_EQ(kind.sprite, "ball_GREEN");
    EXPECT_EQ(kind.color, ItemColor::GREEN);
    EXPECT_EQ(kind.itemType, ItemTypes::Cub);
    EXPECT_EQ(kind.score, 20);
}

// The table belongs to the Context, so loading one into game must not change what another Context
// sees. The error argument may be left out, as in the first load.
TEST(ItemTableTest, AGamesTableServesSuccessorLookups) {
    Context game;
    ASSERT_TRUE(ItemTable::LoadFromString(game, Text(BaseRows())));
    const ItemTable& current = ItemTable::Of(game);
    EXPECT_EQ(current.IndexOf(current.At(14)->GetNextBallAfterDestroy(current)), 13);
    // A refused table leaves the game's one in place.
    ItemTableError error;
    // A lone placeholder row lacks the plain and extra kinds, so it is refused. The count must
    // still be 15, the size of the table loaded before.
    EXPECT_FALSE(ItemTable::LoadFromString(game, "0 - - Simple NONE - Replace - 0 20 -\n", &error));
    EXPECT_EQ(ItemTable::Of(game).Count(), 15);
    Context fresh;
    EXPECT_GT(ItemTable::Of(fresh).Count(), 15) << "a game given none has the shipped table";
}

// One faulty row and the error it must cause. The row is put into an otherwise valid table, so
// nothing else can be the reason for the refusal.
struct BadTable {
    // Becomes part of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    int row;  // the row replaced
    std::string replacement;
    int line;             // expected line, 0 for the table as a whole
    std::string field;
    std::string part;     // expected in the message
};

class ItemTableRejects : public testing::TestWithParam<BadTable> {};

TEST_P(ItemTableRejects, NamesLineFieldAndValue) {
    const BadTable& c = GetParam();
    auto rows = BaseRows();
    // Replaces the row in place and leaves the count and the order alone, so the other rows keep
    // their lines and successors.
    rows[static_cast<size_t>(c.row)] = c.replacement;
    ItemTable table;
    ItemTableError error;
    ASSERT_FALSE(ItemTable::Parse(Text(rows), "items.txt", table, error));
    EXPECT_EQ(error.file, "items.txt");
    EXPECT_EQ(error.line, c.line) << error.ToString();
    EXPECT_EQ(error.field, c.field) << error.ToString();
    // Looks only for the telling part, so the rest of the message can be reworded freely.
    EXPECT_NE(error.message.find(c.part), std::string::npos) << error.ToString();
    // The table was empty before the call, and a refused parse must not leave the rows read so far
    // in it.
    EXPECT_EQ(table.Count(), 0);
}

INSTANTIATE_TEST_SUITE_P(
    , ItemTableRejects,
    testing::Values(
        BadTable{"UnknownColour", 2, "2 ball_BLUE PURPLE Simple NONE - Replace - 0 20 -", 4, "color", "\"PURPLE\""},
        BadTable{"ColourLeftOut", 2, "2 ball_BLUE - Simple NONE - Replace - 0 20 -", 4, "color", "\"-\""},
        BadTable{"UnknownType", 2, "2 ball_BLUE BLUE Plain NONE - Replace - 0 20 -", 4, "itemType", "\"Plain\""},
        BadTable{"UnknownPowerUp", 9, "9 power_FIRE random Extra BOMB - Replace - 0 20 -", 11, "powerUp", "\"BOMB\""},
        BadTable{"UnknownApplying", 1, "1 ball_RED RED Cub NONE Prefabs/Pet Over - 0 20 -", 3, "applyingPrefab", "\"Over\""},
        BadTable{"ScoreNotInteger", 3, "3 ball_GREEN GREEN Simple NONE - Replace - 0 2x -", 5, "score", "\"2x\""},
        BadTable{"ScoreTooLarge", 3, "3 ball_GREEN GREEN Simple NONE - Replace - 0 2147483647 -", 5, "score",
                 "2147483647 is outside 0..100000"},
        BadTable{"ScoreNegative", 3, "3 ball_GREEN GREEN Simple NONE - Replace - 0 -20 -", 5, "score", "-20 is outside"},
        BadTable{"SuccessorNotInteger", 13, "13 shell1_RED RED Breakable NONE - Replace - four 20 -", 15, "successor", "\"four\""},
        BadTable{"UnknownTag", 3, "3 ball_GREEN GREEN Simple NONE - Replace - 0 20 clowd", 5, "tag", "\"clowd\""},
        BadTable{"ColumnMissing", 3, "3 ball_GREEN GREEN Simple NONE - Replace - 0 20", 5, "tag", "missing"},
        BadTable{"ColumnTooMany", 3, "3 ball_GREEN GREEN Simple NONE - Replace - 0 20 - extra", 5, "tag", "\"extra\""},
        BadTable{"RowOutOfOrder", 3, "7 ball_GREEN GREEN Simple NONE - Replace - 0 20 -", 5, "index", "\"7\""},
        BadTable{"NoPicture", 3, "3 - GREEN Simple NONE - Replace - 0 20 -", 5, "sprite", "picture"},
        BadTable{"PlaceholderWithPicture", 0, "0 ball_RED - Simple NONE - Replace - 0 20 -", 2, "sprite", "placeholder"},
        BadTable{"PlaceholderWithSuccessor", 0, "0 - - Simple NONE - Replace - 4 20 -", 2, "successor", "placeholder"},
        BadTable{"SuccessorOutsideTable", 13, "13 shell1_RED RED Breakable NONE - Replace - 40 20 -", 15, "successor", "40"},
        BadTable{"NegativeSuccessor", 13, "13 shell1_RED RED Breakable NONE - Replace - -1 20 -", 15, "successor", "-1"},
        BadTable{"SuccessorCycle", 13, "13 shell1_RED RED Breakable NONE - Replace - 14 20 -", 15, "successor", "back into itself"},
        BadTable{"SuccessorOfItself", 4, "4 ball_RED RED Simple NONE - Replace - 4 20 -", 6, "successor", "back into itself"},
        BadTable{"NoPlainKind", 3, "3 ball_GREEN GREEN Cub NONE - Replace - 0 20 -", 0, "color", "GREEN"},
        BadTable{"NoExtraKind", 12, "12 power_TRIPLE random Simple NONE - Replace - 0 20 -", 0, "powerUp", "TRIPLE"}),
    [](const testing::TestParamInfo<BadTable>& info) { return std::string(info.param.name); });

TEST(ItemTableTest, EmptyTextHasNoPlaceholder) {
    ItemTable table;
    ItemTableError error;
    // Comment lines and blank lines are no rows, so this text is refused for lacking row 0.
    ASSERT_FALSE(ItemTable::Parse("# only a comment\n\n", "items.txt", table, error));
    EXPECT_EQ(error.field, "index");
    EXPECT_NE(error.message.find("row 0"), std::string::npos);
}

TEST(ItemTableTest, ErrorTextNamesFileLineAndField) {
    auto rows = BaseRows();
    rows[2] = "2 ball_BLUE PURPLE Simple NONE - Replace - 0 20 -";
    ItemTable table;
    ItemTableError error;
    ASSERT_FALSE(ItemTable::Parse(Text(rows), "assets/items.txt", table, error));
    // rfind with position 0 matches only at the start, so this is a prefix test; what follows the
    // quoted value is left open.
    EXPECT_EQ(error.ToString().rfind("assets/items.txt:4: color: \"PURPLE\"", 0), 0u) << error.ToString();
    ASSERT_FALSE(ItemTable::LoadFile("/nonexistent/items.txt", table, error));
    EXPECT_EQ(error.ToString(), "/nonexistent/items.txt: cannot be opened: No such file or directory");
}

// Only a regular file of a sane size is read: a directory or a device
// named as the table is a clear error, never an exception or an endless read.
TEST(ItemTableTest, ReadsOnlyRegularFilesOfASaneSize) {
    ItemTable table;
    ItemTableError error;
    std::string dir = testing::TempDir();
    ASSERT_FALSE(ItemTable::LoadFile(dir, table, error));
    EXPECT_EQ(error.ToString(), dir + ": is a directory, not a file");
    ASSERT_FALSE(ItemTable::LoadFile("/dev/zero", table, error));
    EXPECT_EQ(error.ToString(), "/dev/zero: is not a regular file");
    // One byte over the limit and nothing but '#', so the content would be a single comment and
    // the size is the reason for the refusal.
    std::string big = dir + "/glimmerpop_big_items.txt";
    {
        // The inner block closes the stream, so all bytes are on disk before LoadFile looks at the
        // size.
        std::ofstream out(big, std::ios::binary);
        out << std::string(Resources::kMaxTextBytes + 1, '#');
    }
    ASSERT_FALSE(ItemTable::LoadFile(big, table, error));
    EXPECT_NE(error.ToString().find("bytes; at most 1048576 are read"), std::string::npos) << error.ToString();
    std::remove(big.c_str());
    EXPECT_EQ(table.Count(), 0);
}

TEST(ItemTableTest, AByteOrderMarkIsSkipped) {
    // The three bytes of the UTF-8 mark stand right before the index of row 0, with no comment
    // line between, so a mark that was kept would spoil that index.
    std::string text = "\xEF\xBB\xBF";
    for (auto& r : BaseRows()) text += r + "\n";
    ItemTable table;
    ItemTableError error;
    ASSERT_TRUE(ItemTable::Parse(text, "items.txt", table, error)) << error.ToString();
    EXPECT_EQ(table.Count(), int(BaseRows().size()));
}

TEST(ItemTableTest, CrLfTableReadsLikeLf) {
    std::string text;
    // Rows 0 to 13 end with their tag, so a \r that was kept would turn "-" into an unknown tag
    // and the parse would fail.
    for (auto& r : BaseRows()) text += r + "\r\n";
    ItemTable table;
    ItemTableError error;
    ASSERT_TRUE(ItemTable::Parse(text, "items.txt", table, error)) << error.ToString();
    EXPECT_EQ(table.At(14)->tag, "cloud");
}

// The shipped table holds every kind the game and the levels rely on.
class ItemTableShipped : public testing::Test {
protected:
    void SetUp() override {
        ItemTableError error;
        // A fatal failure here keeps the test body from running, so the tests can rely on a loaded
        // table.
        ASSERT_TRUE(ItemTable::LoadFile(test::AssetsDir() + "/items.txt", table, error)) << error.ToString();
    }
    // The pointers refer to rows inside table and hold only while it is left unchanged. Next also
    // answers with pointers into it, which is why the tests can compare kinds by address.
    std::vector<const ItemKind*> Find(ItemTypes type, ItemColor color) const {
        std::vector<const ItemKind*> found;
        for (auto& k : table.items())
            if (k.itemType == type && k.color == color) found.push_back(&k);
        return found;
    }
    const ItemKind* Next(const ItemKind* k) const { return k->GetNextBallAfterDestroy(table); }
    ItemTable table;
};

// The colours a ball can plainly have; random and Unbreakable are left out because they have no
// plain kind of the usual sort.
constexpr ItemColor kPlain[] = {ItemColor::BLUE,   ItemColor::GREEN,  ItemColor::RED,
                                ItemColor::VIOLET, ItemColor::YELLOW, ItemColor::ORANGE};

TEST_F(ItemTableShipped, HoldsPlainPetAndShellKindsOfEveryColour) {
    for (ItemColor c : kPlain) {
        SCOPED_TRACE(ToString(c));
        const ItemKind* plain = table.GetPlainKind(c);
        ASSERT_NE(plain, nullptr);
        EXPECT_EQ(plain->sprite, "ball_" + ToString(c));
        // Ties the table's order to the enum: the colour's numeric value is also its row, so
        // moving one of these rows breaks the match.
        EXPECT_EQ(table.IndexOf(plain), static_cast<int>(c)) << "codes 1..6 are the plain colours";

        auto pets = Find(ItemTypes::Cub, c);
        // Exactly one pet for each colour. It has the same picture as the plain ball and differs
        // by its type and prefab.
        ASSERT_EQ(pets.size(), 1u);
        EXPECT_EQ(pets[0]->sprite, "ball_" + ToString(c));
        EXPECT_EQ(pets[0]->prefab, "Prefabs/PetInBubble");
        EXPECT_EQ(pets[0]->applyingPrefab, ApplyingPrefabTypes::Apply);

        const ItemKind* shell1 = nullptr;
        const ItemKind* shell2 = nullptr;
        for (auto* k : Find(ItemTypes::Breakable, c)) {
            if (k->sprite == "shell1_" + ToString(c)) shell1 = k;
            if (k->sprite == "shell2_" + ToString(c)) shell2 = k;
            EXPECT_EQ(k->onDestroyEffect, "Effects/ShellBreak");
        }
        // Fatal, because Next reads through the pointer it is given.
        ASSERT_NE(shell1, nullptr);
        ASSERT_NE(shell2, nullptr);
        // A double shell wears down one layer at a time: shell2 leaves shell1 of the same colour,
        // and that leaves the plain ball.
        EXPECT_EQ(Next(shell1), plain);
        EXPECT_EQ(Next(shell2), shell1);
    }
}

TEST_F(ItemTableShipped, HoldsTheSpecialKinds) {
    const ItemKind& zero = *table.At(0);
    EXPECT_TRUE(zero.sprite.empty());
    EXPECT_EQ(zero.appearBallAfterDestroyNum, 0);

    auto randoms = Find(ItemTypes::Simple, ItemColor::random);
    ASSERT_EQ(randoms.size(), 1u);
    EXPECT_EQ(randoms[0]->sprite, "ball_random");

    std::map<std::string, const ItemKind*> bySprite;
    // A picture used by several rows keeps the last of them, as plain balls and pets share theirs.
    // The map is therefore asked only for names other than the coloured ones.
    for (auto& k : table.items()) bySprite[k.sprite] = &k;
    ASSERT_TRUE(bySprite.count("stone"));
    EXPECT_EQ(bySprite["stone"]->color, ItemColor::Unbreakable);
    EXPECT_EQ(bySprite["stone"]->itemType, ItemTypes::Simple);

    for (Powerups p : {Powerups::FIRE, Powerups::GROW, Powerups::WATER, Powerups::TRIPLE}) {
        const ItemKind* extra = table.GetExtraKind(p);
        ASSERT_NE(extra, nullptr) << ToString(p);
        EXPECT_EQ(extra->sprite, "power_" + ToString(p));
        EXPECT_NE(extra->color, ItemColor::Unbreakable) << "a power-up bubble must be able to pop";
    }

    for (const char* name : {"shell_clear", "shell_glass"}) {
        ASSERT_TRUE(bySprite.count(name)) << name;
        EXPECT_EQ(bySprite[name]->itemType, ItemTypes::Breakable);
        EXPECT_FALSE(IsPlainColor(bySprite[name]->color)) << name << " is colourless";
    }
    ASSERT_NE(Next(bySprite["shell_clear"]), nullptr);
    // The clear shell leaves the random ball, the same row that was found above, while the glass
    // shell has successor 0 and leaves nothing.
    EXPECT_EQ(Next(bySprite["shell_clear"]), randoms[0]);
    EXPECT_EQ(bySprite["shell_glass"]->appearBallAfterDestroyNum, 0);

    ASSERT_TRUE(bySprite.count("wheel"));
    EXPECT_EQ(bySprite["wheel"]->itemType, ItemTypes::Rotation);

    std::set<std::string> tags;
    for (auto& k : table.items())
        if (!k.tag.empty()) {
            EXPECT_EQ(k.sprite, k.tag) << "tagged kinds are drawn with the picture of their tag";
            // insert reports false for a tag already in the set, so two rows with the same tag
            // fail here.
            EXPECT_TRUE(tags.insert(k.tag).second) << k.tag;
        }
    EXPECT_EQ(tags, (std::set<std::string>{"light", "cloud", "black_hole"}));
}

TEST_F(ItemTableShipped, UsesOnlyPicturesTheArtDraws) {
    // A list kept by hand: these 8 names, 3 for each of the 6 colours and 4 power-ups, 30 in all.
    // A new picture in the table has to be added here too.
    std::set<std::string> drawn{"ball_random", "stone", "shell_clear", "shell_glass", "wheel", "light", "cloud",
                                "black_hole"};
    for (ItemColor c : kPlain)
        for (const char* prefix : {"ball_", "shell1_", "shell2_"}) drawn.insert(prefix + ToString(c));
    for (Powerups p : {Powerups::FIRE, Powerups::GROW, Powerups::WATER, Powerups::TRIPLE})
        drawn.insert("power_" + ToString(p));
    // Starts at 1 because row 0 has no picture. The check goes one way: a listed name that no row
    // uses passes.
    for (int i = 1; i < table.Count(); ++i) EXPECT_TRUE(drawn.count(table.At(i)->sprite)) << table.At(i)->sprite;
}

}  // namespace
}  // namespace gp
