#pragma once
// A level's model as the tools start it: the level's text read into a
// record with the game's own reader, numbered as the level it is (the
// lamps' tutorial levels go by the number), and made into a LevelModel
// with a seed and what the player brings. Nothing process-wide is read
// but the shipped file itself, so the tools may open levels on any thread.
#include <cstdint>
#include <optional>
#include <string>

#include "core/LevelRecord.h"
#include "model/LevelModel.h"

namespace gp {

class ItemTable;

// Reads level `level` from `text`, or from its shipped file Levels/N when
// there is none. False with `error` naming the file, line and value
// ("Levels/12:7: \"SIZE 11/x\": ..."; a text given is named `textName`,
// else "level N").
bool ReadLevel(int level, const std::optional<std::string>& text, const ItemTable& table, LevelRecord& out,
               std::string& error, const std::string& textName = "");

// Reads level `level` as ReadLevel does and makes its model.
bool OpenLevelModel(int level, const std::optional<std::string>& text, const ItemTable& table,
                    const ModelSetup& setup, LevelModel& out, std::string& error, const std::string& textName = "");

}  // namespace gp
