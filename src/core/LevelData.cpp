/*
 * Reads level texts into records and keeps the state of the current level. A text is cut into
 * numbered lines, each line is applied to a LevelRecord by its keyword or else as a grid row, and
 * the record is then checked as a whole. ReadGameLevel does this for a context and leaves the
 * statics of LevelData alone, while ProcessGameDataFromString starts from those statics, writes
 * the result back to them and sets up the target manager. The level text is also hashed, to decide
 * whether a stored seed still belongs to it.
 */
#include "core/LevelData.h"

#include <charconv>
#include <fmt/format.h>
#include <sstream>

#include <algorithm>
#include <climits>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ItemTable.h"
#include "core/LevelRecord.h"
#include "core/TextTools.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/Random.h"
#include "platform/Resources.h"

namespace gp {

// The board row after row, starting with the top row; 0 is an empty cell.
std::array<int32_t, LevelData::kMapSize> LevelData::map{};
float LevelData::limitAmount = 40;
// Null until SetTarget runs. Until then the goal reads as Top, the counts read as 0, and changes
// to the counts are dropped.
std::unique_ptr<TargetManager> LevelData::targetManager;
// The level's colours under consecutive keys from 0, in the order in which the record lists them.
std::map<int, ItemColor> LevelData::colorsDict;
int LevelData::colors = 0;
int LevelData::star1 = 0;
int LevelData::star2 = 0;
int LevelData::star3 = 0;
int LevelData::maxCols = 0;
int LevelData::maxRows = 0;
std::array<int, 4> LevelData::powerups{};
int LevelData::gameModeType = -1;
// Grid rows read in full, which may be fewer than maxRows.
int LevelData::gridRowCount = 0;
// The last record read, kept after a failed read too; the next read starts from it.
LevelRecord LevelData::record_;
// The table used by the static readers, separate from the one in a context. While it is empty,
// every item code of a grid is refused.
ItemTable LevelData::items;

// No text is found by default, so loading fails until a loader is set.
std::function<std::optional<std::string>(const std::string&, std::string&)> LevelData::loadText =
    [](const std::string&, std::string&) -> std::optional<std::string> { return std::nullopt; };
std::function<int()> LevelData::readOpenLevel = [] { return 0; };
std::function<int()> LevelData::readStars = [] { return 0; };
std::function<void(int)> LevelData::writeCurrentLevel = [](int) {};

namespace {

// `text` is a view into the level text, which must therefore outlive the line.
struct Line {
    int number = 0;
    std::string_view text;
};

// Lines end at line feeds. A carriage return before the line feed is
// dropped first, so files saved with CRLF read exactly like LF files, and
// lines holding only blanks count as empty: a stray blank line would
// otherwise be read as an empty grid row and push the whole board down a
// row. A byte-order mark at the start of the file is skipped.
std::vector<Line> CutLines(std::string_view text) {
    text = SkipByteOrderMark(text);
    std::vector<Line> lines;
    int number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        // Blank lines are counted though they are not kept: with "MODE 0", a blank line and "SIZE
        // 11/9", the size line has number 3.
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!Trim(line).empty()) lines.push_back({number, line});
        start = end + 1;
    }
    return lines;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    // substr cuts the length to what is there, so a text shorter than the prefix simply compares
    // unequal.
    return text.substr(0, prefix.size()) == prefix;
}

// Reads the values of one keyword line and reports faults against it.
class LineReader {
public:
    LineReader(const Line& line, LevelLoadError& error) : line_(line), error_(error) {}

    bool Fail(std::string message) {
        error_.line = line_.number;
        error_.message = Quoted(line_.text) + ": " + std::move(message);
        return false;
    }

    bool Int(std::string_view text, int& out) {
        auto value = ParseInt(text);
        if (!value) return Fail(Quoted(Trim(text)) + " is not an integer");
        out = *value;
        return true;
    }

    // An integer that must lie in [low, high]; `what` names it in the message.
    bool Bounded(std::string_view text, int low, int high, std::string_view what, int& out) {
        int value = 0;
        if (!Int(text, value)) return false;
        if (value < low || value > high)
            return Fail(std::string(what) + " " + std::to_string(value) + " is outside " + std::to_string(low) +
                        ".." + std::to_string(high));
        // Written only after the range check, so a refused value leaves the old one in place.
        out = value;
        return true;
    }

    // The line without its keyword, split at "/" into at least `needed` pieces.
    bool Fields(std::string_view keyword, size_t needed, std::vector<std::string>& out) {
        std::string rest(Trim(RemoveAll(line_.text, keyword)));
        out.clear();
        // The pieces are copied because views would point into `rest`, which ends with this call.
        // "STARS 100/200/300" gives "100", "200" and "300".
        for (auto piece : SplitDropEmpty(rest, "/")) out.emplace_back(piece);
        if (out.size() >= needed) return true;
        return Fail("needs " + std::to_string(needed) + " values separated by \"/\", found " +
                    std::to_string(out.size()));
    }

private:
    const Line& line_;
    LevelLoadError& error_;
};

constexpr int kMaxShots = LevelData::kMaxShots;
constexpr int kMaxStarScore = LevelData::kMaxStarScore;
constexpr int kColourCount = LevelData::kMaxColors;
constexpr int kRoundRowsDown = LevelData::kRoundRowsDown;

bool ApplyMode(const Line& line, LevelRecord& level, LevelLoadError& error) {
    LineReader reader(line, error);
    int value = 0;
    if (!reader.Int(RemoveAll(line.text, "MODE"), value)) return false;
    // The range is checked before the cast, since a number without a name would match no case
    // where the goal is switched on. "MODE 2" becomes RescuePets.
    if (value < static_cast<int>(TargetType::Top) || value > static_cast<int>(TargetType::RescuePets))
        return reader.Fail(std::to_string(value) + " is not a goal (0 Top, 1 Round, 2 RescuePets)");
    level.goal = static_cast<TargetType>(value);
    // Tells ProcessGameDataFromString that the goal comes from the text and is not the one the
    // caller put in.
    level.goalNamed = true;
    return true;
}

// What one full read has seen so far.
struct GridState {
    // Rows read so far, which is also the zero-based index of the row being read.
    int row = 0;
    int wheels = 0;
    int modeLine = 0;       // line of the last "MODE " line, 0 for none
    int sizeLine = 0;       // line of the last "SIZE " line, 0 for none
    int firstOverLine = 0;  // first grid row beyond the height, 0 for none
};

bool ApplyGridRow(const Line& line, const ItemTable& table, LevelRecord& level, GridState& grid,
                  LevelLoadError& error) {
    // Besides storing the codes, this gathers what the later steps need: the colours, the number
    // of pets and the number of wheels. Codes read before a fault stay in the record.
    LineReader reader(line, error);
    // The line number is asked and not level.rows, because the height may be one that the caller
    // brought along from an earlier level.
    if (grid.sizeLine == 0)
        return reader.Fail("a grid row before the \"SIZE \" line; the size comes first");
    if (grid.row >= LevelData::kMapRows)
        return reader.Fail("grid row " + std::to_string(grid.row + 1) + " is one too many; a board holds " +
                           std::to_string(LevelData::kMapRows) + " rows");
    auto codes = SplitDropEmpty(line.text, " \t");
    if (codes.size() != static_cast<size_t>(LevelData::kMapColumns))
        return reader.Fail("a grid row holds " + std::to_string(LevelData::kMapColumns) + " item codes, this one " +
                           std::to_string(codes.size()));
    // Adds the row filled with zeros, so that the cells after a faulty code stay empty.
    level.codes.resize(size_t(grid.row + 1) * LevelData::kMapColumns, 0);
    for (size_t j = 0; j < codes.size(); ++j) {
        int code = 0;
        if (!reader.Int(codes[j], code)) return false;
        const ItemKind* kind = table.At(code);
        if (kind == nullptr)
            return reader.Fail("item code " + std::to_string(code) + " is outside the item table (0.." +
                               std::to_string(table.Count() - 1) + ")");
        // Rows lie one after another: row 2, column 4 goes to 2 * 11 + 4 = 26.
        level.codes[static_cast<size_t>(grid.row * LevelData::kMapColumns) + j] = code;
        // Code 0 passes the table lookup as the placeholder row, but it is an empty cell and takes
        // no part in the colours and counts.
        if (code <= 0) continue;
        // Only plain bubbles and pets add a colour to the level. Rotation, Extra and Breakable
        // kinds do not, whatever their own colour is.
        bool countable = kind->itemType == ItemTypes::Simple || kind->itemType == ItemTypes::Cub;
        if (countable && kind->color != ItemColor::random && kind->color != ItemColor::Unbreakable) {
            bool known = false;
            // Colours are kept once each, in the order they first appear: RED, BLUE, RED gives
            // RED, BLUE.
            for (ItemColor c : level.colors) known = known || c == kind->color;
            if (!known) level.colors.push_back(kind->color);
        }
        if (kind->itemType == ItemTypes::Cub) ++level.pets;
        if (kind->itemType == ItemTypes::Rotation) ++grid.wheels;
    }
    // Rows count from 0, so with a height of 9 the tenth row is the first one marked. Reading goes
    // on, which lets CheckLevel report the full number of rows.
    if (grid.row >= level.rows && grid.firstOverLine == 0) grid.firstOverLine = line.number;
    ++grid.row;
    level.gridRows = grid.row;
    return true;
}

bool ApplySize(const Line& line, LevelRecord& level, GridState& grid, LevelLoadError& error) {
    LineReader reader(line, error);
    std::vector<std::string> f;
    int cols = 0, rows = 0;
    // The order matters: f[0] and f[1] exist only once Fields has found its two pieces.
    if (!reader.Fields("SIZE", 2, f) || !reader.Int(f[0], cols) || !reader.Int(f[1], rows)) return false;
    // The board is always 11 columns wide; grid rows are laid out with it.
    if (cols != LevelData::kMapColumns)
        return reader.Fail("a board is " + std::to_string(LevelData::kMapColumns) + " columns wide, not " +
                           std::to_string(cols));
    if (rows < 1 || rows > LevelData::kMapRows)
        return reader.Fail("a board has 1.." + std::to_string(LevelData::kMapRows) + " rows, not " +
                           std::to_string(rows));
    level.rows = rows;
    grid.sizeLine = line.number;
    return true;
}

bool ApplyLine(const Line& line, const ItemTable& table, LevelRecord& level, GridState& grid, LevelLoadError& error) {
    // Each keyword is matched with its trailing blank at the very start of the line. A line that
    // matches none is taken for a grid row, so a misspelt keyword is reported as a faulty row.
    LineReader reader(line, error);
    std::string_view text = line.text;
    std::vector<std::string> f;
    if (StartsWith(text, "MODE ")) {
        grid.modeLine = line.number;
        return ApplyMode(line, level, error);
    }
    if (StartsWith(text, "SIZE ")) return ApplySize(line, level, grid, error);
    if (StartsWith(text, "LIMIT ")) {
        int shots = 0;
        // The first field, the limit kind, is always MOVES and is not read.
        // A negative count means no shots.
        if (!reader.Fields("LIMIT", 2, f) || !reader.Bounded(f[1], INT_MIN, kMaxShots, "shot count", shots))
            return false;
        // "LIMIT 0/40" gives 40 shots, while "LIMIT 0/-3" passes the bounds and gives 0.
        level.shots = std::max(0, shots);
        return true;
    }
    if (StartsWith(text, "COLOR LIMIT "))
        return reader.Bounded(RemoveAll(text, "COLOR LIMIT"), 0, kColourCount, "colour limit", level.colorLimit);
    if (StartsWith(text, "STARS ")) {
        if (!reader.Fields("STARS", 3, f)) return false;
        // The scores are stored one by one, so when the second is refused the first has already
        // been replaced.
        return reader.Bounded(f[0], 0, kMaxStarScore, "score", level.star1) &&
               reader.Bounded(f[1], 0, kMaxStarScore, "score", level.star2) &&
               reader.Bounded(f[2], 0, kMaxStarScore, "score", level.star3);
    }
    if (StartsWith(text, "POWERUPS ")) {
        if (!reader.Fields("POWERUPS", 4, f)) return false;
        // Fields has made sure of four pieces, one for each slot of the array.
        for (size_t i = 0; i < level.powerups.size(); ++i)
            if (!reader.Int(f[i], level.powerups[i])) return false;
        return true;
    }
    if (StartsWith(text, "GAMEMODETYPE ")) {
        if (!reader.Int(RemoveAll(text, "GAMEMODETYPE "), level.gameModeType)) return false;
        // Kept as a note because reading a record does no logging itself;
        // ProcessGameDataFromString and ReadGameLevel pass the notes on to the log.
        level.notes.push_back("GAMEMODETYPE " + std::to_string(level.gameModeType));
        return true;
    }
    return ApplyGridRow(line, table, level, grid, error);
}

// The whole-file rules, checked once every line is in: a goal, a grid
// that fits its height, and something to play for. A level that breaks
// one would build a board that is won in one shot or never.
bool CheckLevel(const std::vector<Line>& lines, const ItemTable& table, const LevelRecord& level,
                const GridState& grid, LevelLoadError& error) {
    auto fail = [&](int line, std::string message) {
        error.line = line;
        error.message = std::move(message);
        return false;
    };
    // This has to come first. Without a MODE line level.goal is whatever the caller passed in, and
    // the switch below would test the level against a goal it does not name.
    if (grid.modeLine == 0)
        return fail(1, "no \"MODE \" line; a level names its goal: MODE 0 (Top), 1 (Round) or 2 (RescuePets)");
    // The second test catches a later SIZE line that lowers the height after the rows were read: 8
    // rows under a height of 9, then a height of 5. No row was marked in that case, so the last
    // line is named.
    if (grid.firstOverLine != 0 || grid.row > level.rows)
        return fail(grid.firstOverLine ? grid.firstOverLine : lines.back().number,
                    "the grid has " + std::to_string(grid.row) + " rows, more than the " +
                        std::to_string(level.rows) + " of its \"SIZE\" line (line " +
                        std::to_string(grid.sizeLine) + ")");
    switch (level.goal) {
        case TargetType::RescuePets:
            if (level.pets == 0) return fail(grid.modeLine, "a RescuePets level needs pets, and its grid holds none");
            break;
        case TargetType::Top:
            if (TopRowGoalCount(level, table) == 0)
                return fail(grid.modeLine, "a Top level needs bubbles to clear in its first grid row, and it has none");
            break;
        // With an offset of 6 rows, a grid of 9 rows needs a height of at least 15.
        case TargetType::Round:
            if (grid.wheels == 0)
                return fail(grid.modeLine, "a Round level turns about its wheel (a Rotation bubble), and its grid has none");
            // The round field is laid out six rows down the board; rows
            // beyond the height would be piled onto its last row.
            if (grid.row + kRoundRowsDown > level.rows)
                return fail(grid.sizeLine, "a Round level sits " + std::to_string(kRoundRowsDown) +
                                               " rows down the board: its " + std::to_string(grid.row) +
                                               " grid rows need a height of " + std::to_string(grid.row + kRoundRowsDown) +
                                               ", and \"SIZE\" gives " + std::to_string(level.rows));
            break;
    }
    return true;
}

// A grid without a countable colour still needs colours for the launcher:
// yellow and red, then distinct draws from blue, green and violet. The
// draws come from a source seeded by the level text, so that a level reads
// the same colours every time, on every machine.
void BuildFallbackColors(const std::string& text, LevelRecord& level) {
    // These two are present whatever the limit says; with a limit of 2 or less nothing is drawn.
    level.colors = {ItemColor::YELLOW, ItemColor::RED};
    constexpr ItemColor pool[] = {ItemColor::BLUE, ItemColor::GREEN, ItemColor::VIOLET};
    int wanted = level.colorLimit;
    // Only five distinct colours exist for the fallback; asking for more
    // would never end the redraw below.
    if (wanted > 5) {
        level.notes.push_back("Level asks for " + std::to_string(wanted) +
                              " colours but its grid names none; the fallback colour table holds 5");
        wanted = 5;
    }
    uint64_t hash = 1469598103934665603ull;
    // Unsigned 64-bit arithmetic wraps on overflow, which is well defined, and the unsigned char
    // keeps bytes above 127 from being sign-extended.
    for (unsigned char ch : text) hash = (hash ^ ch) * 1099511628211ull;
    Random draws(hash);
    // `k` is the number of colours already in the list. A limit of 4 runs the loop for 2 and 3 and
    // so adds two colours.
    for (int k = 2; k < wanted; ++k) {
        ItemColor color;
        bool taken;
        do {
            color = pool[draws.Range(0, 3)];
            taken = false;
            for (ItemColor c : level.colors) taken = taken || c == color;
        } while (taken);
        level.colors.push_back(color);
    }
}

int RequiredCount(const LevelRecord& level, const ItemTable& table) {
    return LevelData::RequiredTargetCount(level.goal, level.pets, TopRowGoalCount(level, table));
}

std::string LevelPath(int level) { return "Levels/" + std::to_string(level); }

bool LoadText(const LevelTexts::Loader& load, int level, std::string& text, LevelLoadError& error) {
    std::string path = LevelPath(level);
    // Clears what an earlier call left in the error. A loader that is not set counts as a file
    // that was not found.
    error = {};
    std::string why;
    std::optional<std::string> loaded = load ? load(path, why) : std::nullopt;
    if (!loaded) {
        // The seam's reason names the file it looked for.
        if (why.empty()) error.file = path;
        error.message = why.empty() ? "level file not found" : why;
        return false;
    }
    text = std::move(*loaded);
    return true;
}

// The reader fills line and message; the loader knows the file.
bool Named(bool ok, const std::string& file, LevelLoadError& error) {
    // The name goes in after the reader has run, because the reader begins by clearing the whole
    // error.
    if (!ok) error.file = file;
    return ok;
}

}  // namespace

std::string LevelLoadError::ToString() const {
    std::string where = file;
    if (line > 0) where += (where.empty() ? "line " : ":") + std::to_string(line);
    return where.empty() ? message : where + ": " + message;
}

// The defaults repeat those in the definitions of the hooks, so the two places have to be changed
// together.
void LevelData::ResetHooks() {
    loadText = [](const std::string&, std::string&) -> std::optional<std::string> { return std::nullopt; };
    readOpenLevel = [] { return 0; };
    readStars = [] { return 0; };
    writeCurrentLevel = [](int) {};
}

// Puts the level state back to its starting values. The hooks and the item table are left as they
// are; ResetHooks deals with the hooks.
void LevelData::Reset() {
    map.fill(0);
    limitAmount = 40;
    targetManager.reset();
    colorsDict.clear();
    colors = 0;
    star1 = star2 = star3 = 0;
    maxCols = maxRows = 0;
    powerups.fill(0);
    gameModeType = -1;
    gridRowCount = 0;
    record_ = {};
}

float LevelData::LimitAmount() { return limitAmount; }

// Limits the value from below only: -1 is stored as 0.
void LevelData::LimitAmount(float value) {
    limitAmount = value;
    if (limitAmount < 0) limitAmount = 0;
}

// Grid data, colours, pets and notes are cleared first, while the goal, height, shots, stars and
// other keyword values keep what the caller put into `out` when the text has no line for them. On
// failure `out` holds what was read up to the fault.
bool ReadLevelRecord(const std::string& text, const ItemTable& table, LevelRecord& out, LevelLoadError* error) {
    LevelLoadError local;
    LevelLoadError& err = error ? *error : local;
    err = {};
    std::vector<Line> lines = CutLines(text);
    out.goalNamed = false;
    out.notes.clear();
    out.colors.clear();
    out.codes.clear();
    out.gridRows = 0;
    out.pets = 0;
    if (lines.empty()) {
        err.line = 1;
        err.message = "the file is empty; a level needs a MODE line, a SIZE line and grid rows";
        return false;
    }
    GridState grid;
    for (const Line& line : lines)
        if (!ApplyLine(line, table, out, grid, err)) return false;
    if (!CheckLevel(lines, table, out, grid, err)) return false;
    // Only a level that passed the checks gets fallback colours and a new required count; after a
    // failure requiredCount is still the caller's.
    if (out.colors.empty()) BuildFallbackColors(text, out);
    out.requiredCount = RequiredCount(out, table);
    return true;
}

int TopRowGoalCount(const LevelRecord& level, const ItemTable& table) {
    int n = 0;
    for (int c = 0; c < LevelRecord::kColumns; ++c) {
        const int32_t code = level.Code(0, c);
        const ItemKind* kind = table.At(code);
        // Code 0 has to be ruled out separately. The placeholder's colour is 0 and not
        // Unbreakable, so IsTopRowGoal alone would count empty cells.
        if (code > 0 && kind && LevelData::IsTopRowGoal(*kind)) ++n;
    }
    return n;
}

// Gives a copy of the level as last read, with the number filled in. Later changes to the statics,
// for example through LimitAmount, do not show in it.
LevelRecord LevelData::Record(int number) {
    LevelRecord r = record_;
    r.number = number;
    return r;
}

bool LevelData::ProcessGameDataFromString(const std::string& mapText, LevelLoadError* error) {
    // Lines the text does not give keep the values of the last level read.
    LevelRecord level = record_;
    // The statics may have changed since the last read, so they take precedence over the values in
    // the copied record.
    level.goal = GetTarget();
    level.rows = maxRows;
    level.shots = int(limitAmount);
    level.colorLimit = colors;
    level.star1 = star1;
    level.star2 = star2;
    level.star3 = star3;
    level.powerups = powerups;
    level.gameModeType = gameModeType;
    const bool ok = ReadLevelRecord(mapText, items, level, error);
    for (const std::string& note : level.notes) Log::Message(note);
    // What was read stands even when the read stopped at a fault.
    map.fill(0);
    // Only the codes that were read are copied: 3 rows give 33 codes, and the cells from 33 on
    // keep the 0 from the fill.
    std::copy_n(level.codes.begin(), std::min(level.codes.size(), map.size()), map.begin());
    gridRowCount = level.gridRows;
    colorsDict.clear();
    for (size_t k = 0; k < level.colors.size(); ++k) colorsDict[int(k)] = level.colors[k];
    // This makes a new target manager and so must come before SetTotalTargetCount, whose value
    // would otherwise go to the old one. Without a MODE line the old manager stays.
    if (level.goalNamed) SetTarget(level.goal);
    maxCols = level.rows > 0 ? kMapColumns : maxCols;
    maxRows = level.rows;
    LimitAmount(float(level.shots));
    colors = level.colorLimit;
    star1 = level.star1;
    star2 = level.star2;
    star3 = level.star3;
    powerups = level.powerups;
    gameModeType = level.gameModeType;
    // After a failed read requiredCount does not belong to this text, so it is not passed on.
    if (ok) SetTotalTargetCount(level.requiredCount);
    record_ = std::move(level);
    return ok;
}

namespace {
// The "MODE " lines of a level text, the last one winning; each one read
// goes to `named` as it is read.
bool ReadGoal(const std::string& mapText, LevelLoadError& err, const std::function<void(TargetType)>& named) {
    err = {};
    bool any = false;
    for (const Line& line : CutLines(mapText)) {
        if (!StartsWith(line.text, "MODE ")) continue;
        // A scratch record, since ApplyMode writes into one; only its goal is used.
        LevelRecord level;
        // Goals passed on before a faulty line stand: "MODE 1" followed by "MODE 9" names Round
        // and still returns false.
        if (!ApplyMode(line, level, err)) return false;
        named(level.goal);
        any = true;
    }
    if (!any) {
        err.line = 1;
        err.message = "no \"MODE \" line; a level names its goal: MODE 0 (Top), 1 (Round) or 2 (RescuePets)";
    }
    return any;
}
}  // namespace

// Reads the goal alone and leaves the map, shots and stars as they are, though the colours are
// cleared. Each valid MODE line replaces the target manager, and the counts of the old one are
// lost.
bool LevelData::ProcesDataFromString(const std::string& mapText, LevelLoadError* error) {
    LevelLoadError local;
    LevelLoadError& err = error ? *error : local;
    colorsDict.clear();
    return ReadGoal(mapText, err, [](TargetType goal) { SetTarget(goal); });
}

bool LevelData::LoadDataFromLocal(int currentLevel, LevelLoadError* error) {
    LevelLoadError local;
    LevelLoadError& err = error ? *error : local;
    std::string text;
    // The text is parsed only if it was found, and either failure is logged at this one place.
    if (!LoadText(loadText, currentLevel, text, err) ||
        !Named(ProcessGameDataFromString(text, &err), LevelPath(currentLevel), err)) {
        Log::Error(err.ToString());
        return false;
    }
    return true;
}

// Loads only the goal of the level, through ProcesDataFromString; the board is filled by
// LoadDataFromLocal.
bool LevelData::LoadLevel(int currentLevel, LevelLoadError* error) {
    LevelLoadError local;
    LevelLoadError& err = error ? *error : local;
    std::string text;
    if (!LoadText(loadText, currentLevel, text, err) ||
        !Named(ProcesDataFromString(text, &err), LevelPath(currentLevel), err)) {
        Log::Error(err.ToString());
        return false;
    }
    return true;
}

// Loads the level the hook names, with 0 taken as level 1. The number is written before the load,
// so it stands even when the load fails, and Callback is then not called.
bool LevelData::LoadLevel(const std::function<void(int, int)>& Callback, LevelLoadError* error) {
    int currentLevel = readOpenLevel ? readOpenLevel() : 0;
    if (currentLevel == 0) currentLevel = 1;
    if (writeCurrentLevel) writeCurrentLevel(currentLevel);
    if (!LoadDataFromLocal(currentLevel, error)) return false;
    // Rows come first and columns second.
    if (Callback) Callback(maxRows, maxCols);
    return true;
}

// A loader set here takes the place of the resource files.
std::optional<std::string> LevelTexts::Load(const std::string& path, std::string& error) const {
    return load ? load(path, error) : Resources::LoadText(path, &error);
}

LevelTexts& LevelTexts::Of(Context& context) { return context.Get<LevelTexts>(); }

// `out` gets its number only on success, and a fault in the text leaves it partly filled, so
// callers must look at the result before using it.
bool ReadGameLevel(Context& context, int number, LevelRecord& out, LevelLoadError* error) {
    LevelLoadError local;
    LevelLoadError& err = error ? *error : local;
    const LevelTexts& texts = LevelTexts::Of(context);
    std::string text;
    // LoadText uses the lambda only during its own call, so holding `texts` by reference is
    // enough.
    auto load = [&texts](const std::string& path, std::string& why) { return texts.Load(path, why); };
    const bool read = LoadText(load, number, text, err) &&
                      Named(ReadLevelRecord(text, ItemTable::Of(context), out, &err), LevelPath(number), err);
    for (const std::string& note : out.notes) Log::Message(note);
    if (!read) {
        Log::Error(err.ToString());
        return false;
    }
    out.number = number;
    return true;
}

// Gives Top when the text or its goal cannot be read, which looks the same as a real Top level. A
// caller that must tell them apart passes `error`, whose message stays empty on success.
TargetType ReadGameLevelGoal(Context& context, int number, LevelLoadError* error) {
    LevelLoadError local;
    LevelLoadError& err = error ? *error : local;
    const LevelTexts& texts = LevelTexts::Of(context);
    std::string text;
    auto load = [&texts](const std::string& path, std::string& why) { return texts.Load(path, why); };
    TargetType goal = TargetType::Top;
    if (!LoadText(load, number, text, err) ||
        !Named(ReadGoal(text, err, [&goal](TargetType g) { goal = g; }), LevelPath(number), err))
        Log::Error(err.ToString());
    return goal;
}

// This is more than a query: a successful load replaces the current target manager. When the text
// cannot be loaded, the goal returned is the one that was set before.
TargetType LevelData::GetTargetOnLevel(int levelNumber, LevelLoadError* error) {
    LoadLevel(levelNumber, error);
    return GetTarget();
}

void LevelData::SetTarget(TargetType type) { targetManager = std::make_unique<TargetManager>(type); }

TargetType LevelData::GetTarget() { return targetManager ? targetManager->GetTarget() : TargetType::Top; }

bool LevelData::IsTargetCubs() { return targetManager && targetManager->GetTarget() == TargetType::RescuePets; }

int LevelData::GetTargetCount() { return targetManager ? targetManager->GetTargetCount() : 0; }

int LevelData::GetTotalTargetCount() { return targetManager ? targetManager->GetTotalTargetCount() : 0; }

void LevelData::AddTargetCount(int inc) {
    if (targetManager) targetManager->AddTargetCount(inc);
}

void LevelData::SetTotalTargetCount(int inc) {
    if (targetManager) targetManager->SetTotalTargetCount(inc);
}

// Reaching the goal is not enough: the player must also have at least one star. Without a
// readStars hook the stars count as 0 and the answer is false.
bool LevelData::CheckTargetComplete() {
    if (!targetManager || !targetManager->CheckTargetComplete()) return false;
    return (readStars ? readStars() : 0) > 0;
}

// A Top level is cleared when every bubble that began in its top row is
// gone; a Round level when one shot has reached the centre.
int LevelData::RequiredTargetCount(TargetType type, int petCount, int topRowCount) {
    switch (type) {
        case TargetType::RescuePets: return petCount;
        case TargetType::Top: return topRowCount;
        case TargetType::Round: return 1;
    }
    // Reached only by a value outside the enumeration, for which nothing is required.
    return 0;
}

// Counts the same way as the free function of this name, but from the static map, whose first 11
// cells are the top row. The two have to stay in step.
int LevelData::TopRowGoalCount() {
    const ItemTable& table = items;
    int n = 0;
    for (int c = 0; c < kMapColumns; ++c) {
        const ItemKind* kind = table.At(map[size_t(c)]);
        if (map[size_t(c)] > 0 && kind && IsTopRowGoal(*kind)) ++n;
    }
    return n;
}

// The type of the kind plays no part, so a wheel or a power-up in the top row also counts unless
// its colour is Unbreakable.
bool LevelData::IsTopRowGoal(const ItemKind& kind) { return kind.color != ItemColor::Unbreakable; }

}  // namespace gp

namespace gp {

// Gives 16 hexadecimal digits, padded with zeros. Carriage returns are left out, so that a text
// saved with CRLF has the same hash as with LF. Stored certificates are compared with this result,
// so changing the calculation makes them all stop matching.
std::string LevelTextHash(const std::string& text) {
    uint64_t h = 1469598103934665603ull;
    for (char ch : text) {
        if (ch == '\r') continue;
        // char may be signed; without the cast a byte above 127 would be sign-extended and the
        // hash would differ between platforms.
        h ^= static_cast<unsigned char>(ch);
        h *= 1099511628211ull;
    }
    return fmt::format("{:016x}", h);
}

// Gives the seed stored for a level only while the certificate's LEVELHASH equals the hash of the
// present level text, so a seed made for an earlier text is not used.
std::optional<uint64_t> ProvenSeed(Context& context, int number) {
    const LevelTexts& texts = LevelTexts::Of(context);
    std::string why;
    const std::optional<std::string> level = texts.Load(LevelPath(number), why);
    // The certificate is asked for only when the level text was found. Once `cert` has a value,
    // `level` has one too and can be dereferenced below.
    const std::optional<std::string> cert = level ? texts.Load("Certificates/" + std::to_string(number), why)
                                                  : std::nullopt;
    if (!cert) return std::nullopt;
    std::optional<uint64_t> seed;
    std::string made;
    std::istringstream lines(*cert);
    for (std::string line; std::getline(lines, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.rfind("SEED ", 0) == 0) {
            uint64_t v = 0;
            const char* first = line.c_str() + 5;
            const char* last = line.c_str() + line.size();
            if (std::from_chars(first, last, v).ec == std::errc() ) seed = v;
        } else if (line.rfind("LEVELHASH ", 0) == 0) {
            // 10 is the length of "LEVELHASH " with its blank; the rest of the line is compared as
            // it stands.
            made = line.substr(10);
        }
    }
    // Without a LEVELHASH line `made` is empty and cannot equal a hash of 16 digits, so the seed
    // is refused.
    if (!seed || made != LevelTextHash(*level)) return std::nullopt;
    return seed;
}

}  // namespace gp
