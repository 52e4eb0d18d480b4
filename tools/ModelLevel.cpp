/*
 * Makes a playable level in two stages: the text is parsed into a LevelRecord, and the record with
 * a setup becomes a LevelModel. A failure in either stage comes back as false with its message in
 * `error`.
 */
#include "tools/ModelLevel.h"

#include "core/LevelData.h"
#include "platform/Resources.h"

namespace gp {

bool ReadLevel(int level, const std::optional<std::string>& text, const ItemTable& table, LevelRecord& out,
               std::string& error, const std::string& textName) {
    const std::string path = "Levels/" + std::to_string(level);
    std::optional<std::string> read = text;
    if (!read) {
        std::string why;
        read = Resources::LoadText(path, &why);
        if (!read) {
            // The loader's own reason is passed on; the path is named only when it gave none.
            error = why.empty() ? path + ": cannot be read" : why;
            return false;
        }
    }
    out = LevelRecord{};
    LevelLoadError problem;
    if (!ReadLevelRecord(*read, table, out, &problem)) {
        problem.file = text ? (textName.empty() ? "level " + std::to_string(level) : textName) : path;
        error = problem.ToString();
        return false;
    }
    // Numbered last, so that neither the reset nor the reader can undo it.
    out.number = level;
    return true;
}

bool OpenLevelModel(int level, const std::optional<std::string>& text, const ItemTable& table,
                    const ModelSetup& setup, LevelModel& out, std::string& error, const std::string& textName) {
    LevelRecord record;
    if (!ReadLevel(level, text, table, record, error, textName)) return false;
    return LevelModel::Create(record, table, setup, out, error);
}

}  // namespace gp
