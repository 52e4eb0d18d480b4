/*
 * Prints the item table and level files as JSON, and offers the readers that other commands can
 * use for levels and tables. The level reader leaves its result in the static fields of LevelData,
 * and LevelJson builds its line from those fields. The order is therefore fixed: load the item
 * table, read one level, print it, then read the next. Results go to one stream and faults to
 * another, and a fault turns the return value into 1.
 */
#include "app/cli/DataCommands.h"

#include <cmath>
#include <cstdio>
#include <iterator>
#include <sstream>

#include "core/ItemTable.h"
#include "core/LevelData.h"
#include "core/TextTools.h"
#include "platform/Context.h"
#include "platform/JsonText.h"
#include "platform/Log.h"
#include "tools/ModelLevel.h"

namespace gp {
namespace {

// Whole values are printed without a decimal point or exponent: 2500000 stays "2500000", where the
// stream's six digits would give "2.5e+06". Testing for finite values and for the size first keeps
// the cast within the range of long long.
std::string JsonNumber(float value) {
    if (std::isfinite(value) && value == std::floor(value) && std::fabs(value) < 1e15f)
        return std::to_string(static_cast<long long>(value));
    std::ostringstream s;
    s << value;
    return s.str();
}

// std::size accepts plain arrays as well as containers. The values 10, 20, 30 give "[10, 20, 30]",
// and an empty range gives "[]".
template <class Range>
std::string JsonIntArray(const Range& values) {
    std::string out = "[";
    for (size_t i = 0; i < std::size(values); ++i) out += (i ? ", " : "") + std::to_string(values[i]);
    return out + "]";
}

// Keeps the reader's log lines (the goal holder's complaint about Top and
// Round levels, the mode line) out of the report unless asked for.
class QuietLog final {
public:
    QuietLog(std::ostream& err, const std::string& file) {
        // The sink keeps references to err and file, so both must outlive this object.
        previous_ = Log::SetSink([&err, &file](Log::Level, const std::string& text) {
            if (Log::Verbose()) err << file << ": " << text << "\n";
        });
    }
    // Puts back the sink that was active before, so nested objects must end in reverse order.
    // Copying is forbidden because a second destructor would restore it again.
    ~QuietLog() { Log::SetSink(std::move(previous_)); }
    QuietLog(const QuietLog&) = delete;
    QuietLog& operator=(const QuietLog&) = delete;

private:
    Log::Sink previous_;
};

bool LoadTable(const std::string& assetsDir, std::ostream& err) {
    ItemTableError error;
    if (ItemTable::LoadDir(assetsDir, LevelData::items, error)) return true;
    err << error.ToString() << "\n";
    return false;
}

// Describes the level read last, so call it only after a successful ReadLevelFile.
std::string LevelJson(const std::string& file) {
    std::string colorsDict = "[";
    bool first = true;
    for (auto& [key, color] : LevelData::colorsDict) {
        colorsDict += (first ? "" : ", ") + JsonString(ToString(color));
        first = false;
    }
    colorsDict += "]";
    // The goal is asked for only when there is a goal holder; otherwise the target is an empty
    // string.
    std::string target = LevelData::targetManager ? ToString(LevelData::GetTarget()) : "";
    int stars[] = {LevelData::star1, LevelData::star2, LevelData::star3};
    std::ostringstream s;
    s << "{\"file\": " << JsonString(file) << ", \"target\": " << JsonString(target)
      << ", \"maxCols\": " << LevelData::maxCols << ", \"maxRows\": " << LevelData::maxRows
      << ", \"limit\": " << JsonNumber(LevelData::LimitAmount()) << ", \"colors\": " << LevelData::colors
      << ", \"stars\": " << JsonIntArray(stars) << ", \"powerups\": " << JsonIntArray(LevelData::powerups)
      << ", \"gameModeType\": " << LevelData::gameModeType << ", \"colorsDict\": " << colorsDict
      << ", \"totalTarget\": " << LevelData::GetTotalTargetCount() << ", \"gridRows\": " << LevelData::gridRowCount
      << "}";
    return s.str();
}

}  // namespace

bool ReadLevelFile(const std::string& path, std::string& text, std::string& error) {
    // Cleared before the file is even opened, so a failed read leaves nothing of the previous
    // level behind.
    LevelData::Reset();
    auto loaded = ReadTextFile(path, error);
    if (!loaded) return false;
    text = std::move(*loaded);
    LevelLoadError problem;
    if (LevelData::ProcessGameDataFromString(text, &problem)) return true;
    // The reader saw only the text, so the path is added here for the message.
    problem.file = path;
    error = problem.ToString();
    return false;
}

// Fills the caller's table and leaves the shared LevelData::items alone, unlike LoadTable.
bool ReadItemTable(const std::string& assetsDir, ItemTable& table, std::string& error) {
    ItemTableError problem;
    if (ItemTable::LoadFile(assetsDir + "/" + ItemTable::kFileName, table, problem)) return true;
    error = problem.ToString();
    return false;
}

bool ReadCommandLevel(int level, const std::string& file, const ItemTable& table, std::optional<std::string>& text,
                      LevelRecord& record, std::string& error) {
    // Without a file, text stays as the caller passed it and ReadLevel receives the level number
    // with it.
    if (!file.empty()) {
        auto loaded = ReadTextFile(file, error);
        if (!loaded) return false;
        text = std::move(*loaded);
    }
    return ReadLevel(level, text, table, record, error, file);
}

int RunItemsCommand(const std::string& assetsDir, std::ostream& out, std::ostream& err) {
    if (!LoadTable(assetsDir, err)) return 1;
    const auto& items = LevelData::items.items();
    out << "[\n";
    for (size_t i = 0; i < items.size(); ++i) {
        const ItemKind& k = items[i];
        // A colour of value 0 is printed as an empty string instead of a name.
        std::string color = static_cast<int>(k.color) == 0 ? "" : ToString(k.color);
        out << "  {\"index\": " << i << ", \"color\": " << JsonString(color)
            << ", \"itemType\": " << JsonString(ToString(k.itemType))
            << ", \"powerUp\": " << JsonString(ToString(k.powerUp))
            << ", \"successor\": " << k.appearBallAfterDestroyNum << ", \"score\": " << k.score
            << ", \"tag\": " << JsonString(k.tag) << "}" << (i + 1 < items.size() ? "," : "") << "\n";
    }
    out << "]\n";
    return 0;
}

int RunCheckLevelCommand(const std::string& assetsDir, const std::vector<std::string>& files, std::ostream& out,
                         std::ostream& err) {
    if (!LoadTable(assetsDir, err)) return 1;
    int result = 0;
    for (const std::string& file : files) {
        // Made anew for each file, so that verbose log lines carry the right file name.
        QuietLog quiet(err, file);
        std::string text, error;
        if (!ReadLevelFile(file, text, error)) {
            err << error << "\n";
            // A bad file does not stop the rest, but the result stays 1 even if later files are
            // good.
            result = 1;
            continue;
        }
        out << LevelJson(file) << "\n";
    }
    return result;
}

}  // namespace gp
