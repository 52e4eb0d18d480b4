/*
 * Turns the text of the item table into rows and answers lookups on them. Parse cuts the text into
 * lines, has Reader turn each row line into a Row, then runs the checks that need the whole table,
 * and replaces the caller's table only when all of that succeeded. LoadFile and LoadDir feed Parse
 * from disk, while Use, Load and LoadFromString put a finished table into a context, where Of
 * finds it. Kinds are handed out as pointers into the table's vector, so they hold only as long as
 * that vector is left alone.
 */
#include "core/ItemTable.h"

#include <array>
#include <functional>
#include <utility>

#include "core/TextTools.h"
#include "platform/Context.h"
#include "platform/FileText.h"
#include "platform/Resources.h"

namespace gp {
namespace {

// Column order of items.txt.
constexpr std::array<std::string_view, 11> kColumns{
    "index", "sprite", "color", "itemType", "powerUp", "prefab",
    "applyingPrefab", "onDestroyEffect", "successor", "score", "tag"};

constexpr int kMaxScore = ItemTable::kMaxScore;

// A tag outside this list is refused when its row is read. A new tag needs an entry here and in
// the message of ReadRow.
constexpr std::array<std::string_view, 3> kKnownTags{"light", "cloud", "black_hole"};

// "-" stands for an empty text, so that every row has all its columns.
std::string OptionalText(std::string_view field) { return field == "-" ? std::string() : std::string(field); }

// Keeps the line a kind was read from, so that the checks on the whole table can still point at
// the faulty line.
struct Row {
    ItemKind kind;
    int line = 0;
};

// Reads rows and checks the table, reporting into one error record. It holds references to the
// file name and the error, so both must outlive it.
class Reader {
public:
    Reader(const std::string& file, ItemTableError& error) : file_(file), error_(error) {}

    // Gives false in every case, so that a check can report and leave in a single return
    // statement.
    bool Fail(int line, std::string_view field, std::string_view value, std::string message) {
        error_ = ItemTableError{file_, line, std::string(field), std::string(value), std::move(message)};
        return false;
    }

    template <class E>
    bool Enum(int line, std::string_view field, std::string_view text, std::string_view what, E& out) {
        if (TryParse(text, out)) return true;
        return Fail(line, field, text, Quoted(text) + " is not " + std::string(what));
    }

    // Converts the columns in order and stops at the first fault, leaving `row` half filled; Parse
    // drops such a row.
    bool ReadRow(int line, std::string_view text, int expectedIndex, Row& row) {
        auto fields = SplitDropEmpty(text, " \t");
        // The count is settled before a column is used, since the code below indexes fields 0 to
        // 10 directly. With 9 fields, kColumns[9] names "score" as the first missing column.
        if (fields.size() < kColumns.size())
            return Fail(line, kColumns[fields.size()], "",
                        "missing; a row has " + std::to_string(kColumns.size()) + " columns, this one " +
                            std::to_string(fields.size()));
        if (fields.size() > kColumns.size())
            return Fail(line, "tag", fields[kColumns.size()],
                        Quoted(fields[kColumns.size()]) + " follows the last column");

        auto index = ParseInt(fields[0]);
        if (!index) return Fail(line, "index", fields[0], Quoted(fields[0]) + " is not an integer");
        // The written index must equal the row's position, because successors and level grids look
        // kinds up by position. After rows 0 and 1, a row numbered 3 is refused, as 2 is expected.
        if (*index != expectedIndex)
            return Fail(line, "index", fields[0],
                        "row " + Quoted(fields[0]) + " stands where row " + std::to_string(expectedIndex) +
                            " belongs; rows are numbered 0, 1, 2 ... in order");

        ItemKind& k = row.kind;
        row.line = line;
        k.sprite = OptionalText(fields[1]);
        // Only row 0 may leave its colour out. It then gets the value 0, which has no name in
        // ItemColor and which CheckTable asks for.
        if (fields[2] == "-" && expectedIndex == 0)
            k.color = ItemColor{};
        else if (!Enum(line, "color", fields[2], "a colour (BLUE GREEN RED VIOLET YELLOW ORANGE random Unbreakable)",
                       k.color))
            return false;
        if (!Enum(line, "itemType", fields[3], "an item type (Simple Rotation Cub Extra Breakable)", k.itemType))
            return false;
        if (!Enum(line, "powerUp", fields[4], "a power-up (NONE FIRE GROW WATER TRIPLE)", k.powerUp)) return false;
        k.prefab = OptionalText(fields[5]);
        if (!Enum(line, "applyingPrefab", fields[6], "a way to apply an overlay (Replace Apply Behind)",
                  k.applyingPrefab))
            return false;
        k.onDestroyEffect = OptionalText(fields[7]);
        auto successor = ParseInt(fields[8]);
        if (!successor) return Fail(line, "successor", fields[8], Quoted(fields[8]) + " is not an integer");
        // The range cannot be checked yet, as the number of rows is known only at the end of the
        // text; CheckTable does it.
        k.appearBallAfterDestroyNum = *successor;
        auto score = ParseInt(fields[9]);
        if (!score) return Fail(line, "score", fields[9], Quoted(fields[9]) + " is not an integer");
        if (*score < 0 || *score > kMaxScore)
            return Fail(line, "score", fields[9],
                        std::to_string(*score) + " is outside 0.." + std::to_string(kMaxScore));
        k.score = *score;
        k.tag = OptionalText(fields[10]);
        if (!k.tag.empty()) {
            bool known = false;
            for (auto t : kKnownTags) known = known || t == k.tag;
            if (!known)
                return Fail(line, "tag", fields[10],
                            Quoted(fields[10]) + " is not a bubble tag (light cloud black_hole, or - for none)");
        }
        if (expectedIndex > 0 && k.sprite.empty())
            return Fail(line, "sprite", fields[1], "a bubble kind needs a picture");
        return true;
    }

    // Checks the rules that need all rows. Their order matters: row 0 is used only once the table
    // is known to have rows, and chains are walked only once every successor is known to lie
    // inside the table, because the walk indexes `rows` with it.
    bool CheckTable(const std::vector<Row>& rows) {
        if (rows.empty())
            return Fail(0, "index", "", "the table has no rows; row 0, the placeholder, is missing");
        const int count = static_cast<int>(rows.size());
        const ItemKind& zero = rows[0].kind;
        const std::string placeholder = "row 0 is the placeholder for empty cells: it needs sprite -, color - and successor 0";
        if (!zero.sprite.empty()) return Fail(rows[0].line, "sprite", zero.sprite, placeholder);
        if (static_cast<int>(zero.color) != 0) return Fail(rows[0].line, "color", ToString(zero.color), placeholder);
        if (zero.appearBallAfterDestroyNum != 0)
            return Fail(rows[0].line, "successor", std::to_string(zero.appearBallAfterDestroyNum), placeholder);

        for (const Row& row : rows) {
            int next = row.kind.appearBallAfterDestroyNum;
            if (next < 0 || next >= count)
                return Fail(row.line, "successor", std::to_string(next),
                            "index " + std::to_string(next) + " is outside the table (0.." +
                                std::to_string(count - 1) + ")");
        }

        // Steps through the colours by number, which relies on BLUE to ORANGE being the
        // consecutive values 1 to 6.
        for (int c = static_cast<int>(ItemColor::BLUE); c <= static_cast<int>(ItemColor::ORANGE); ++c) {
            bool found = false;
            for (const Row& row : rows)
                found = found || (row.kind.itemType == ItemTypes::Simple && static_cast<int>(row.kind.color) == c);
            if (!found)
                return Fail(0, "color", ToString(ItemColor(c)),
                            "no plain kind (a Simple row) of colour " + ToString(ItemColor(c)));
        }

        // A row of another type that carries the power-up does not count, since GetExtraKind looks
        // at Extra rows alone.
        for (Powerups p : {Powerups::FIRE, Powerups::GROW, Powerups::WATER, Powerups::TRIPLE}) {
            bool found = false;
            for (const Row& row : rows)
                found = found || (row.kind.itemType == ItemTypes::Extra && row.kind.powerUp == p);
            if (!found) return Fail(0, "powerUp", ToString(p), "no Extra row carries the power-up " + ToString(p));
        }

        // Each kind has one successor, so a chain either ends at 0 or runs
        // into a cycle; walking at most `count` steps decides which.
        for (int start = 1; start < count; ++start) {
            int at = start;
            // With successors 1 to 2, 2 to 3 and 3 to 2, the walk from row 1 does not meet row 1
            // again and ends at the step limit. The walk from row 2 goes to 3 and back to 2, so
            // row 2 is reported.
            for (int steps = 0; steps <= count && at != 0; ++steps) {
                at = rows[at].kind.appearBallAfterDestroyNum;
                if (at == start)
                    return Fail(rows[start].line, "successor",
                                std::to_string(rows[start].kind.appearBallAfterDestroyNum),
                                "row " + std::to_string(start) +
                                    " opens, through its successors, back into itself");
            }
        }
        return true;
    }

private:
    const std::string& file_;
    ItemTableError& error_;
};

// The game's table in its context.
struct GameItemTable final {
    explicit GameItemTable(ItemTable t) : table(std::move(t)) {}
    // A failed load leaves `table` as constructed, that is empty, so At then gives null for every
    // index.
    explicit GameItemTable(Context&) {
        ItemTableError ignored;
        ItemTable::LoadDir(Resources::AssetsDir(), table, ignored);
    }
    ItemTable table;
};

}  // namespace

// The line is left out when it is 0 and the field when it is empty, so a missing colour reads
// "items.txt: color: ..." without a line number.
std::string ItemTableError::ToString() const {
    std::string out = file;
    if (line > 0) out += ":" + std::to_string(line);
    out += ": " + (field.empty() ? std::string() : field + ": ") + message;
    return out;
}

bool ItemTable::Parse(std::string_view text, const std::string& fileName, ItemTable& table,
                      ItemTableError& error) {
    Reader reader(fileName, error);
    std::vector<Row> rows;
    int line = 0;
    for (std::string_view rest = SkipByteOrderMark(text); !rest.empty() || line == 0;) {
        // Lines skipped below as blank or comment are counted too, so that messages give the line
        // an editor shows.
        ++line;
        size_t end = rest.find('\n');
        std::string_view content = rest.substr(0, end);
        rest = end == std::string_view::npos ? std::string_view() : rest.substr(end + 1);
        // A `#` starts a comment anywhere in a line, so no column value can contain one.
        if (size_t hash = content.find('#'); hash != std::string_view::npos) content = content.substr(0, hash);
        content = Trim(content);
        if (content.empty()) continue;
        Row row;
        // The number of rows read so far is the index that the next row must carry.
        if (!reader.ReadRow(line, content, static_cast<int>(rows.size()), row)) return false;
        rows.push_back(std::move(row));
    }
    if (!reader.CheckTable(rows)) return false;

    ItemTable result;
    result.items_.reserve(rows.size());
    for (Row& row : rows) result.items_.push_back(std::move(row.kind));
    // The old rows go away here, and pointers into them with them.
    table = std::move(result);
    return true;
}

bool ItemTable::LoadFile(const std::string& path, ItemTable& table, ItemTableError& error) {
    std::string why;
    auto text = ReadRegularFile(path, Resources::kMaxTextBytes, why);
    if (!text) {
        error = ItemTableError{path, 0, "", path, why};
        return false;
    }
    return Parse(*text, path, table, error);
}

bool ItemTable::LoadDir(const std::string& assetsDir, ItemTable& table, ItemTableError& error) {
    // An empty directory gives the bare file name; joining it with the slash would name a file in
    // the root directory.
    std::string path = assetsDir.empty() ? std::string(kFileName) : assetsDir + "/" + kFileName;
    return LoadFile(path, table, error);
}

const ItemTable& ItemTable::Of(Context& context) { return context.Get<GameItemTable>().table; }

void ItemTable::Use(Context& context, ItemTable table) { context.Put<GameItemTable>(std::move(table)); }

bool ItemTable::Load(Context& context, const std::string& assetsDir, ItemTableError* error) {
    ItemTable table;
    ItemTableError local;
    if (!LoadDir(assetsDir, table, error ? *error : local)) return false;
    Use(context, std::move(table));
    return true;
}

bool ItemTable::LoadFromString(Context& context, std::string_view text, ItemTableError* error) {
    ItemTable table;
    ItemTableError local;
    if (!Parse(text, kFileName, table, error ? *error : local)) return false;
    Use(context, std::move(table));
    return true;
}

const ItemKind* ItemTable::At(int index) const {
    if (index < 0 || index >= Count()) return nullptr;
    return &items_[static_cast<size_t>(index)];
}

int ItemTable::IndexOf(const ItemKind* kind) const {
    if (kind == nullptr || items_.empty()) return -1;
    // Comparing pointers into different arrays with `<` has no specified result, while std::less
    // gives a total order. The subtraction below is reached only for a pointer inside the vector's
    // storage.
    std::less<const ItemKind*> before;
    if (before(kind, items_.data()) || !before(kind, items_.data() + items_.size())) return -1;
    return static_cast<int>(kind - items_.data());
}

// Row order decides, so a new Simple row placed before another of its colour changes the kind
// given. For random and Unbreakable the table checks do not promise a row.
const ItemKind* ItemTable::GetPlainKind(ItemColor color) const {
    for (const ItemKind& k : items_)
        if (k.color == color && k.itemType == ItemTypes::Simple) return &k;
    return nullptr;
}

const ItemKind* ItemTable::GetExtraKind(Powerups powerUp) const {
    for (const ItemKind& k : items_)
        if (k.itemType == ItemTypes::Extra && k.powerUp == powerUp) return &k;
    return nullptr;
}

}  // namespace gp
