/*
 * Reads one JSON object into a map from member name to typed value. Reader walks the text with a
 * single cursor, and JsonLine::Parse picks each value's type from what stands at that cursor.
 * Strings, numbers, booleans and the strings within arrays are kept; other nested content is
 * stepped over by Skip. The getters check the stored type and fall back to a default, so Parse
 * must have succeeded before their answers mean anything.
 */
#include "editor/JsonLine.h"

#include <cctype>
#include <cstdlib>

namespace gp {

namespace {

// Holds a reference to the text, which must outlive the reader. Eat, Peek, Word and Number pass
// over white space but consume nothing else when they fail, so callers can try one alternative
// after another. String and Skip may stop midway, and a false from them ends the parse.
class Reader {
public:
    explicit Reader(const std::string& s) : s_(s) {}

    void Space() {
        while (i_ < s_.size() && std::isspace(static_cast<unsigned char>(s_[i_]))) ++i_;
    }
    bool Eat(char c) {
        Space();
        if (i_ < s_.size() && s_[i_] == c) {
            ++i_;
            return true;
        }
        return false;
    }
    bool Peek(char c) {
        Space();
        return i_ < s_.size() && s_[i_] == c;
    }
    bool AtEnd() {
        Space();
        return i_ >= s_.size();
    }

    // Replaces `out` with the unescaped contents. False when there is no opening quote, or when
    // the text ends before the closing one.
    bool String(std::string& out) {
        if (!Eat('"')) return false;
        out.clear();
        while (i_ < s_.size()) {
            char c = s_[i_++];
            if (c == '"') return true;
            if (c != '\\') {
                out += c;
                continue;
            }
            if (i_ >= s_.size()) return false;
            char e = s_[i_++];
            switch (e) {
                case 'n': out += '\n'; break;
                case 't': out += '\t'; break;
                case 'r': out += '\r'; break;
                case 'b': out += '\b'; break;
                case 'f': out += '\f'; break;
                case 'u': {
                    // All four digits must be there before substr and the cursor step, or the
                    // cursor would run past the end.
                    if (i_ + 4 > s_.size()) return false;
                    // An escape of 0041 gives "A"; 00e9 is not below 0x80 and gives "?".
                    unsigned code = unsigned(std::strtoul(s_.substr(i_, 4).c_str(), nullptr, 16));
                    i_ += 4;
                    // Only what the game's commands escape (control characters) comes this way.
                    if (code < 0x80) out += char(code);
                    else out += '?';
                    break;
                }
                // Quote, backslash and slash stand for themselves, and so does any other character
                // without a case above.
                default: out += e;
            }
        }
        return false;
    }

    bool Number(double& out) {
        Space();
        // c_str ends in a null character, so strtod stops at the end of the text. `end` staying at
        // `begin` means no number was found.
        const char* begin = s_.c_str() + i_;
        char* end = nullptr;
        out = std::strtod(begin, &end);
        if (end == begin) return false;
        i_ += size_t(end - begin);
        return true;
    }

    bool Word(const char* w) {
        Space();
        size_t n = std::char_traits<char>::length(w);
        // compare cuts its range at the end of the text, so a short remainder simply does not
        // match. The cursor never goes beyond size(), where compare would throw.
        if (s_.compare(i_, n, w) != 0) return false;
        i_ += n;
        return true;
    }

    // Skips any value (nested objects and arrays of anything).
    bool Skip() {
        std::string t;
        double d;
        if (Peek('"')) return String(t);
        // Calls itself for each nested value. A comma must be followed by another member, so a
        // trailing comma fails, and so does a missing closing bracket.
        if (Eat('{')) {
            if (Eat('}')) return true;
            do {
                if (!String(t) || !Eat(':') || !Skip()) return false;
            } while (Eat(','));
            return Eat('}');
        }
        if (Eat('[')) {
            if (Eat(']')) return true;
            do {
                if (!Skip()) return false;
            } while (Eat(','));
            return Eat(']');
        }
        if (Word("true") || Word("false") || Word("null")) return true;
        return Number(d);
    }

private:
    const std::string& s_;
    size_t i_ = 0;
};

}  // namespace

// Earlier contents are dropped first. On failure the members read up to that point remain in the
// map, so callers should look at the result before asking for values.
bool JsonLine::Parse(const std::string& text) {
    values_.clear();
    Reader r(text);
    if (!r.Eat('{')) return false;
    if (r.Eat('}')) return r.AtEnd();
    do {
        std::string key;
        if (!r.String(key) || !r.Eat(':')) return false;
        Value v;
        if (r.Peek('"')) {
            v.type = Value::Type::String;
            if (!r.String(v.text)) return false;
        } else if (r.Word("true")) {
            v.type = Value::Type::Bool;
            v.boolean = true;
        } else if (r.Word("false")) {
            v.type = Value::Type::Bool;
        } else if (r.Word("null")) {
            v.type = Value::Type::Null;
        } else if (r.Peek('[')) {
            v.type = Value::Type::Array;
            r.Eat('[');
            if (!r.Eat(']')) {
                do {
                    std::string s;
                    // Only strings are kept, so their positions may shift: ["a", 1, "b"] is stored
                    // as "a", "b".
                    if (r.Peek('"')) {
                        if (!r.String(s)) return false;
                        v.strings.push_back(s);
                    } else if (!r.Skip()) {
                        return false;
                    }
                } while (r.Eat(','));
                if (!r.Eat(']')) return false;
            }
        } else if (r.Peek('{')) {
            v.type = Value::Type::Object;
            // The contents are lost, but the member itself is recorded: Has finds it, while the
            // typed getters give their defaults.
            if (!r.Skip()) return false;
        } else {
            v.type = Value::Type::Number;
            if (!r.Number(v.number)) return false;
        }
        // A repeated key keeps its last value: {"a":1,"a":2} leaves 2.
        values_[key] = std::move(v);
    } while (r.Eat(','));
    return r.Eat('}') && r.AtEnd();
}

// No conversion between types: for {"n":"5"}, Number("n", 7) returns 7.
double JsonLine::Number(const std::string& key, double def) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.type == Value::Type::Number ? it->second.number : def;
}

bool JsonLine::Bool(const std::string& key, bool def) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.type == Value::Type::Bool ? it->second.boolean : def;
}

std::string JsonLine::String(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.type == Value::Type::String ? it->second.text : def;
}

// A missing member, one of another type and an array without strings all give an empty list; Has
// tells whether the member is there.
std::vector<std::string> JsonLine::Strings(const std::string& key) const {
    auto it = values_.find(key);
    return it != values_.end() && it->second.type == Value::Type::Array ? it->second.strings : std::vector<std::string>{};
}

}  // namespace gp
