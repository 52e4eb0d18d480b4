#pragma once
// One JSON object on a line, as the game's commands print them, read back:
// its members' numbers, booleans, strings and arrays of strings. Nested
// objects are skipped over. Enough to read the answers of the game's own
// commands; not a general JSON library.
#include <map>
#include <string>
#include <vector>

namespace gp {

class JsonLine final {
public:
    // False when the text is not one JSON object.
    bool Parse(const std::string& text);

    bool Has(const std::string& key) const { return values_.count(key) != 0; }
    // A member's value, or the default when it is missing or of another type.
    double Number(const std::string& key, double def = 0) const;
    bool Bool(const std::string& key, bool def = false) const;
    std::string String(const std::string& key, const std::string& def = "") const;
    std::vector<std::string> Strings(const std::string& key) const;

private:
    struct Value {
        enum class Type { Null, Bool, Number, String, Array, Object } type = Type::Null;
        double number = 0;
        bool boolean = false;
        std::string text;
        std::vector<std::string> strings;  // an array's string members
    };
    std::map<std::string, Value> values_;
};

}  // namespace gp
