/*
 * Turns the name of a level object into its number and writes that on the label, in whichever of
 * the two text components it carries. Start finds the level and NumberIn does the parsing.
 */
#include "progress/MapLevelNumber.h"

#include <charconv>

#include "platform/GameObject.h"
#include "platform/Log.h"
#include "platform/TextRenderer.h"
#include "platform/UIText.h"

namespace gp {

int MapLevelNumber::NumberIn(const std::string& levelName) {
    std::string rest = levelName;
    if (size_t at = rest.find("Level"); at != std::string::npos) rest.erase(at, 5);
    int n = 0;
    auto [end, ec] = std::from_chars(rest.data(), rest.data() + rest.size(), n);
    // The whole remainder must parse as one integer: "Level12" leaves "12" and gives 12, while
    // "Level12b" or a bare "Level" gives 0.
    return ec == std::errc() && end == rest.data() + rest.size() ? n : 0;
}

void MapLevelNumber::Start() {
    GameObject* parent = gameObject()->parent();
    GameObject* level = parent ? parent->parent() : nullptr;
    if (!level) {
        Log::Error("a level number label \"" + gameObject()->name + "\" sits outside a level of the map");
        return;
    }
    const std::string text = std::to_string(NumberIn(level->name));
    if (auto* t = GetComponent<TextRenderer>()) t->text = text;
    if (auto* t = GetComponent<UIText>()) t->text = text;
}

}  // namespace gp
