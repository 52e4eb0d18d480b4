// The level reader on any bytes: it never crashes or hangs, a refused file
// gets an error on one of its lines with a message of readable length, and
// an accepted file is a board the game can play.
#include <cstddef>
#include <cstdint>
#include <set>
#include <string>

#include "core/ItemTable.h"
#include "core/LevelData.h"
#include "fuzz/FuzzSupport.h"
#include "platform/Resources.h"

using namespace gp;
using fuzz::Require;

// libFuzzer calls this once before the first input. The table goes into the shared
// LevelData::items, where CheckPlayable later looks up each code of a board, so a failed load
// stops the run at once.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    ItemTableError error;
    if (!ItemTable::LoadDir(Resources::AssetsDir(), LevelData::items, error))
        fuzz::Broken("the shipped item table loads", error.ToString());
    return 0;
}

namespace {

// Reads the static fields the full reader has just filled, so it has to run straight after an
// accepted load and before the light read of the same text.
void CheckPlayable() {
    const ItemTable& table = LevelData::items;
    Require(LevelData::maxCols == LevelData::kMapColumns, "a board is 11 columns wide");
    Require(LevelData::maxRows >= 1 && LevelData::maxRows <= LevelData::kMapRows, "a board has 1..120 rows");
    Require(LevelData::gridRowCount >= 1 && LevelData::gridRowCount <= LevelData::maxRows, "the grid fits its height");
    Require(LevelData::targetManager != nullptr, "a level has a goal");
    Require(LevelData::GetTotalTargetCount() >= 1, "a level has something to play for");
    if (LevelData::GetTarget() == TargetType::Round)
        Require(LevelData::gridRowCount + LevelData::kRoundRowsDown <= LevelData::maxRows,
                "a round field fits six rows down");
    for (size_t i = 0; i < LevelData::map.size(); ++i) {
        Require(table.At(LevelData::map[i]) != nullptr, "every code names a row of the item table");
        // The map is stored row by row. With 11 columns and 2 rows given, indexes 0 to 21 come
        // from the file and everything from 22 on must be 0.
        if (i >= size_t(LevelData::gridRowCount * LevelData::kMapColumns))
            Require(LevelData::map[i] == 0, "rows the file does not give are empty");
    }
    std::set<ItemColor> colours;
    int key = 0;
    for (auto& [k, c] : LevelData::colorsDict) {
        // The counter steps with each entry, so keys 0, 1, 3 fail at the third one.
        Require(k == key++, "colour keys run 0, 1, 2 ... without gaps");
        Require(IsPlainColor(c), "the level's colours are plain colours");
        colours.insert(c);
    }
    // The set drops repeats, so a smaller size means one colour stands under two keys.
    Require(!colours.empty() && colours.size() == LevelData::colorsDict.size(), "the level's colours are distinct");
    for (int s : {LevelData::star1, LevelData::star2, LevelData::star3})
        Require(s >= 0 && s <= LevelData::kMaxStarScore, "star scores are bounded");
    Require(LevelData::LimitAmount() >= 0 && LevelData::LimitAmount() <= LevelData::kMaxShots, "shots are bounded");
}

void CheckRefused(const LevelLoadError& error, const std::string& text) {
    Require(!error.message.empty(), "a refused file says why");
    Require(error.line >= 1 && error.line <= fuzz::LineCount(text), "the error names a line of the file",
            std::to_string(error.line));
    Require(error.message.size() <= 1024, "the message stays readable", std::to_string(error.message.size()));
}

}  // namespace

// Level data is static, so Reset keeps one input's board from leaking into the next.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    LevelData::Reset();
    LevelLoadError error;
    if (LevelData::ProcessGameDataFromString(text, &error))
        CheckPlayable();
    else
        CheckRefused(error, text);
    // The light read of the map.
    LevelLoadError light;
    if (!LevelData::ProcesDataFromString(text, &light)) CheckRefused(light, text);
    return 0;
}
