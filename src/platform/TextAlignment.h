#pragma once
// Horizontal placement of a line of text about its anchor or in its box.
namespace gp {
enum class TextAlignment { Left, Center, Right };
}  // namespace gp
