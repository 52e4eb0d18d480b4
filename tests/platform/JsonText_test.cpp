// Text into a JSON string literal: what must be escaped is, and nothing
// else is touched (UTF-8 text passes as it is).
#include "platform/JsonText.h"

#include <gtest/gtest.h>

namespace gp {
namespace {

TEST(JsonText, EscapesWhatJsonRequiresAndNothingElse) {
    const struct {
        std::string_view in;
        const char* out;
    } cases[] = {
        {"", R"("")"},
        {"plain words", R"("plain words")"},
        {"say \"hi\"", R"("say \"hi\"")"},
        {"a\\b", R"("a\\b")"},
        {"line\nnext\r\ttab", R"("line\nnext\r\ttab")"},
        {std::string_view("\x01\x1f", 2), R"("\u0001\u001f")"},
        {std::string_view("nul\0end", 7), R"("nul\u0000end")"},
        {"Pellina \xE2\x99\xA5 caf\xC3\xA9", "\"Pellina \xE2\x99\xA5 caf\xC3\xA9\""},
    };
    for (const auto& c : cases) EXPECT_EQ(JsonString(c.in), c.out) << c.out;
}

}  // namespace
}  // namespace gp
