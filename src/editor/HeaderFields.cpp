/*
 * Turns a field name and a text value into one edit of the level. SetHeaderField changes a copy of
 * the header and hands it to the editor only after the value has passed its checks, so every early
 * return leaves the level as it was. Bounded does the range checks and words the errors, and List
 * applies it to each part of a slash-separated value. The board's height is not part of the
 * header, so "rows" replaces the whole document instead.
 */
#include "editor/HeaderFields.h"

#include <vector>

#include "core/ItemEnums.h"
#include "core/TextTools.h"
#include "editor/LevelEditor.h"

namespace gp {

namespace {

// Both ends of the range are allowed. `out` is written only on success, so callers can pass a
// header field directly.
bool Bounded(const std::string& field, std::string_view text, int low, int high, int& out, std::string& error) {
    auto v = ParseInt(text);
    if (!v) {
        error = field + ": " + Quoted(text) + " is not a whole number";
        return false;
    }
    if (*v < low || *v > high) {
        error = field + ": " + std::to_string(*v) + " is outside " + std::to_string(low) + ".." + std::to_string(high);
        return false;
    }
    out = *v;
    return true;
}

// "A/B/C" into exactly `n` bounded numbers.
bool List(const std::string& field, const std::string& text, size_t n, int low, int high, std::vector<int>& out,
          std::string& error) {
    auto parts = SplitDropEmpty(text, "/");
    if (parts.size() != n) {
        error = field + ": " + Quoted(text) + " needs " + std::to_string(n) + " values separated by \"/\"";
        return false;
    }
    out.clear();
    for (auto p : parts) {
        int v = 0;
        // A bad later part leaves the earlier ones in `out`, so callers must not use the list
        // after a false return.
        if (!Bounded(field, p, low, high, v, error)) return false;
        out.push_back(v);
    }
    return true;
}

}  // namespace

const char* HeaderFieldNames() {
    return "goal, colors, shots, star1, star2, star3, stars, fire, grow, water, triple, lamps, mode, rows";
}

bool SetHeaderField(LevelEditor& editor, const std::string& field, const std::string& value, std::string& error) {
    LevelHeader h = editor.document().header;
    constexpr int kStar = LevelDocument::kMaxStarScore;
    const char* lamps[] = {"fire", "grow", "water", "triple"};
    std::vector<int> list;
    if (field == "goal") {
        TargetType goal;
        // Names are tried before numbers; the range test on the number is what makes the cast
        // below yield one of the three goals.
        if (TryParse(value, goal)) {
            h.goal = goal;
        } else if (auto n = ParseInt(value); n && *n >= 0 && *n <= 2) {
            h.goal = TargetType(*n);
        } else {
            error = "goal: " + Quoted(value) + " is no goal (Top, RescuePets, Round)";
            return false;
        }
    } else if (field == "colors") {
        if (!Bounded(field, value, 0, LevelDocument::kMaxColors, h.colors, error)) return false;
    } else if (field == "shots") {
        if (!Bounded(field, value, 0, LevelDocument::kMaxShots, h.shots, error)) return false;
    } else if (field == "star1" || field == "star2" || field == "star3") {
        // The digit picks the slot: "star2" has '2' at position 4, and '2' - '1' is index 1.
        if (!Bounded(field, value, 0, kStar, h.stars[size_t(field[4] - '1')], error)) return false;
    } else if (field == "stars") {
        if (!List(field, value, 3, 0, kStar, list, error)) return false;
        // List succeeds only with exactly 3 numbers, so these indexes exist.
        h.stars = {list[0], list[1], list[2]};
    } else if (field == "lamps") {
        if (!List(field, value, 4, 0, 1, list, error)) return false;
        h.lamps = {list[0], list[1], list[2], list[3]};
    } else if (field == "mode") {
        // Any integer is taken, with no range check.
        auto n = ParseInt(value);
        if (!n) {
            error = "mode: " + Quoted(value) + " is not a whole number";
            return false;
        }
        h.gameModeType = *n;
    } else if (field == "rows") {
        int rows = 0;
        if (!Bounded(field, value, 1, LevelDocument::kMaxRows, rows, error)) return false;
        // The height and the header as one step.
        if (rows != editor.document().rows()) {
            // The copy brings its own header along, so `h` is not needed and the SetHeader at the
            // end is skipped. An unchanged height makes no edit at all.
            LevelDocument doc = editor.document();
            doc.SetRows(rows);
            editor.Replace(doc);
        }
        return true;
    } else {
        // The order of names in `lamps` must match the slots of h.lamps: "water" is entry 2 and
        // sets h.lamps[2]. A name that matches none of them is an unknown field.
        bool lamp = false;
        for (size_t i = 0; i < 4; ++i)
            if (field == lamps[i]) {
                if (!Bounded(field, value, 0, 1, h.lamps[i], error)) return false;
                lamp = true;
            }
        if (!lamp) {
            error = "no field \"" + field + "\" (" + HeaderFieldNames() + ")";
            return false;
        }
    }
    editor.SetHeader(h);
    return true;
}

}  // namespace gp
