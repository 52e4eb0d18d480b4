#pragma once
// Text as a JSON string literal, quotes included: what the game's JSON
// lines (the session report, the analytics file, the tools' output) write
// for every piece of text.
#include <string>
#include <string_view>

namespace gp {

std::string JsonString(std::string_view text);

}  // namespace gp
