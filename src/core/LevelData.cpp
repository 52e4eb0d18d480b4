#include "core/LevelData.h"

#include <string_view>
#include <utility>
#include <vector>

#include "core/ItemTable.h"
#include "core/TextTools.h"
#include "platform/Log.h"
#include "platform/Random.h"

namespace gp {

std::array<int32_t, LevelData::kMapSize> LevelData::map{};
float LevelData::limitAmount = 40;
std::unique_ptr<TargetManager> LevelData::targetManager;
std::map<int, ItemColor> LevelData::colorsDict;
int LevelData::colors = 0;
int LevelData::star1 = 0;
int LevelData::star2 = 0;
int LevelData::star3 = 0;
int LevelData::maxCols = 0;
int LevelData::maxRows = 0;
std::array<int, 4> LevelData::powerups{};
int LevelData::gameModeType = -1;
int LevelData::gridRowCount = 0;

std::function<std::optional<std::string>(const std::string&)> LevelData::loadText =
    [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
std::function<int()> LevelData::readOpenLevel = [] { return 0; };
std::function<int()> LevelData::readStars = [] { return 0; };
std::function<void(int)> LevelData::writeCurrentLevel = [](int) {};

namespace {

struct Line {
    int number = 0;
    std::string_view text;
};

// Lines end at line feeds. A carriage return before the line feed is
// dropped first, so files saved with CRLF read exactly like LF files
// (a line holding only a CR is an empty line, not a grid row).
std::vector<Line> CutLines(std::string_view text) {
    std::vector<Line> lines;
    int number = 0;
    size_t start = 0;
    while (start < text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view line = text.substr(start, end - start);
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (!line.empty()) lines.push_back({number, line});
        start = end + 1;
    }
    return lines;
}

bool StartsWith(std::string_view text, std::string_view prefix) {
    return text.substr(0, prefix.size()) == prefix;
}

// Reads the values of one keyword line and reports faults against it.
class LineReader {
public:
    LineReader(const Line& line, LevelLoadError& error) : line_(line), error_(error) {}

    bool Fail(std::string message) {
        error_ = LevelLoadError{line_.number, Quoted(line_.text) + ": " + std::move(message)};
        return false;
    }

    bool Int(std::string_view text, int& out) {
        auto value = ParseInt(text);
        if (!value) return Fail(Quoted(Trim(text)) + " is not an integer");
        out = *value;
        return true;
    }

    // The line without its keyword, split at "/" into at least `needed` pieces.
    bool Fields(std::string_view keyword, size_t needed, std::vector<std::string>& out) {
        std::string rest(Trim(RemoveAll(line_.text, keyword)));
        out.clear();
        for (auto piece : SplitDropEmpty(rest, "/")) out.emplace_back(piece);
        if (out.size() >= needed) return true;
        return Fail("needs " + std::to_string(needed) + " values separated by \"/\", found " +
                    std::to_string(out.size()));
    }

private:
    const Line& line_;
    LevelLoadError& error_;
};

bool ApplyMode(const Line& line, LevelLoadError& error) {
    LineReader reader(line, error);
    int value = 0;
    if (!reader.Int(RemoveAll(line.text, "MODE"), value)) return false;
    if (value < static_cast<int>(TargetType::Top) || value > static_cast<int>(TargetType::RescuePets))
        return reader.Fail(std::to_string(value) + " is not a goal (0 Top, 1 Round, 2 RescuePets)");
    LevelData::SetTarget(static_cast<TargetType>(value));
    return true;
}

// Counts kept while the grid rows of one full read are applied.
struct GridState {
    int row = 0;
    int colorKey = 0;
    int pets = 0;
};

bool ApplyGridRow(const Line& line, GridState& grid, LevelLoadError& error) {
    LineReader reader(line, error);
    const ItemTable& table = ItemTable::Current();
    auto codes = SplitDropEmpty(line.text, " \t");
    for (size_t j = 0; j < codes.size(); ++j) {
        int code = 0;
        if (!reader.Int(codes[j], code)) return false;
        long long entry = static_cast<long long>(LevelData::maxCols) * grid.row + static_cast<long long>(j);
        if (entry < 0 || entry >= LevelData::kMapSize)
            return reader.Fail("grid row " + std::to_string(grid.row + 1) + ", code " + std::to_string(j + 1) +
                               " falls outside the map of " + std::to_string(LevelData::kMapRows) + " rows of " +
                               std::to_string(LevelData::kMapColumns) + " (SIZE " +
                               std::to_string(LevelData::maxCols) + " columns)");
        const ItemKind* kind = table.At(code);
        if (kind == nullptr)
            return reader.Fail("item code " + std::to_string(code) + " is outside the item table (0.." +
                               std::to_string(table.Count() - 1) + ")");
        LevelData::map[static_cast<size_t>(entry)] = code;
        if (code <= 0) continue;
        bool countable = kind->itemType == ItemTypes::Simple || kind->itemType == ItemTypes::Cub;
        if (countable && kind->color != ItemColor::random && kind->color != ItemColor::Unbreakable) {
            bool known = false;
            for (auto& [key, color] : LevelData::colorsDict) known = known || color == kind->color;
            if (!known) LevelData::colorsDict[grid.colorKey++] = kind->color;
        }
        if (kind->itemType == ItemTypes::Cub) ++grid.pets;
    }
    ++grid.row;
    return true;
}

bool ApplyLine(const Line& line, GridState& grid, LevelLoadError& error) {
    LineReader reader(line, error);
    std::string_view text = line.text;
    std::vector<std::string> f;
    if (StartsWith(text, "MODE ")) return ApplyMode(line, error);
    if (StartsWith(text, "SIZE ")) {
        if (!reader.Fields("SIZE", 2, f)) return false;
        return reader.Int(f[0], LevelData::maxCols) && reader.Int(f[1], LevelData::maxRows);
    }
    if (StartsWith(text, "LIMIT ")) {
        int shots = 0;
        // The first field, the limit kind, is always MOVES and is not read.
        if (!reader.Fields("LIMIT", 2, f) || !reader.Int(f[1], shots)) return false;
        LevelData::LimitAmount(static_cast<float>(shots));
        return true;
    }
    if (StartsWith(text, "COLOR LIMIT ")) return reader.Int(RemoveAll(text, "COLOR LIMIT"), LevelData::colors);
    if (StartsWith(text, "STARS ")) {
        if (!reader.Fields("STARS", 3, f)) return false;
        return reader.Int(f[0], LevelData::star1) && reader.Int(f[1], LevelData::star2) &&
               reader.Int(f[2], LevelData::star3);
    }
    if (StartsWith(text, "POWERUPS ")) {
        if (!reader.Fields("POWERUPS", 4, f)) return false;
        for (size_t i = 0; i < LevelData::powerups.size(); ++i)
            if (!reader.Int(f[i], LevelData::powerups[i])) return false;
        return true;
    }
    if (StartsWith(text, "GAMEMODETYPE ")) {
        if (!reader.Int(RemoveAll(text, "GAMEMODETYPE "), LevelData::gameModeType)) return false;
        Log::Message("GAMEMODETYPE " + std::to_string(LevelData::gameModeType));
        return true;
    }
    return ApplyGridRow(line, grid, error);
}

// A grid without a countable colour still needs colours for the launcher:
// yellow and red, then distinct draws from blue, green and violet.
void BuildFallbackColors() {
    LevelData::colorsDict[0] = ItemColor::YELLOW;
    LevelData::colorsDict[1] = ItemColor::RED;
    constexpr ItemColor pool[] = {ItemColor::BLUE, ItemColor::GREEN, ItemColor::VIOLET};
    int wanted = LevelData::colors;
    // Only five distinct colours exist for the fallback; asking for more
    // would never end the redraw below.
    if (wanted > 5) {
        Log::Message("Level asks for " + std::to_string(wanted) +
                     " colours but its grid names none; the fallback colour table holds 5");
        wanted = 5;
    }
    for (int k = 2; k < wanted; ++k) {
        ItemColor color;
        bool taken;
        do {
            color = pool[Random::Game().Range(0, 3)];
            taken = false;
            for (auto& [key, c] : LevelData::colorsDict) taken = taken || c == color;
        } while (taken);
        LevelData::colorsDict[k] = color;
    }
}

std::string LevelPath(int level) { return "Levels/" + std::to_string(level); }

bool LoadText(int level, std::string& text, LevelLoadError& error) {
    std::string path = LevelPath(level);
    std::optional<std::string> loaded = LevelData::loadText ? LevelData::loadText(path) : std::nullopt;
    if (!loaded) {
        error = LevelLoadError{0, "level file " + Quoted(path) + " not found"};
        return false;
    }
    text = std::move(*loaded);
    return true;
}

void ReportLoadFailure(int level, const LevelLoadError& error) {
    Log::Error(LevelPath(level) + ": " + error.ToString());
}

}  // namespace

std::string LevelLoadError::ToString() const {
    if (line <= 0) return message;
    return "line " + std::to_string(line) + ": " + message;
}

void LevelData::ResetHooks() {
    loadText = [](const std::string&) -> std::optional<std::string> { return std::nullopt; };
    readOpenLevel = [] { return 0; };
    readStars = [] { return 0; };
    writeCurrentLevel = [](int) {};
}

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
}

float LevelData::LimitAmount() { return limitAmount; }

void LevelData::LimitAmount(float value) {
    limitAmount = value;
    if (limitAmount < 0) limitAmount = 0;
}

bool LevelData::ProcessGameDataFromString(const std::string& mapText, LevelLoadError* error) {
    LevelLoadError local;
    LevelLoadError& err = error ? *error : local;
    err = {};
    std::vector<Line> lines = CutLines(mapText);
    colorsDict.clear();
    map.fill(0);
    gridRowCount = 0;
    GridState grid;
    for (const Line& line : lines) {
        bool ok = ApplyLine(line, grid, err);
        gridRowCount = grid.row;
        if (!ok) return false;
    }
    if (colorsDict.empty()) BuildFallbackColors();
    if (targetManager) SetTotalTargetCount(RequiredTargetCount(GetTarget(), grid.pets, TopRowGoalCount()));
    return true;
}

bool LevelData::ProcesDataFromString(const std::string& mapText, LevelLoadError* error) {
    LevelLoadError local;
    LevelLoadError& err = error ? *error : local;
    err = {};
    colorsDict.clear();
    for (const Line& line : CutLines(mapText))
        if (StartsWith(line.text, "MODE ") && !ApplyMode(line, err)) return false;
    return true;
}

bool LevelData::LoadDataFromLocal(int currentLevel, LevelLoadError* error) {
    LevelLoadError local;
    LevelLoadError& err = error ? *error : local;
    std::string text;
    if (!LoadText(currentLevel, text, err) || !ProcessGameDataFromString(text, &err)) {
        ReportLoadFailure(currentLevel, err);
        return false;
    }
    return true;
}

bool LevelData::LoadLevel(int currentLevel, LevelLoadError* error) {
    LevelLoadError local;
    LevelLoadError& err = error ? *error : local;
    std::string text;
    if (!LoadText(currentLevel, text, err) || !ProcesDataFromString(text, &err)) {
        ReportLoadFailure(currentLevel, err);
        return false;
    }
    return true;
}

bool LevelData::LoadLevel(const std::function<void(int, int)>& Callback, LevelLoadError* error) {
    int currentLevel = readOpenLevel ? readOpenLevel() : 0;
    if (currentLevel == 0) currentLevel = 1;
    if (writeCurrentLevel) writeCurrentLevel(currentLevel);
    if (!LoadDataFromLocal(currentLevel, error)) return false;
    if (Callback) Callback(maxRows, maxCols);
    return true;
}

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
    return 0;
}

int LevelData::TopRowGoalCount() {
    const ItemTable& table = ItemTable::Current();
    int n = 0;
    for (int c = 0; c < kMapColumns; ++c) {
        const ItemKind* kind = table.At(map[size_t(c)]);
        if (map[size_t(c)] > 0 && kind && IsTopRowGoal(*kind)) ++n;
    }
    return n;
}

bool LevelData::IsTopRowGoal(const ItemKind& kind) { return kind.color != ItemColor::Unbreakable; }

}  // namespace gp
