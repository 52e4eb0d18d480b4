/*
 * Turns the text of the settings file into a checked map and keeps one such map per context. The
 * kRules table drives the work: Parse looks up each key there, CheckShape tests its value, and the
 * required flags decide which absent keys are reported. Of fills the context's settings on first
 * use without a word, while Load reads the file again into the same object and logs the faults.
 * Get answers an absent key with an empty string, so callers test for empty.
 */
#include "services/ServiceSettings.h"

#include <algorithm>

#include "core/TextTools.h"
#include "platform/Context.h"
#include "platform/Log.h"
#include "platform/Resources.h"
#include "platform/Url.h"

namespace gp {

namespace {

// A new shape needs its own case in CheckShape: one without a case reaches the final return there
// and counts as fitting.
enum class Shape { Link, Domain, Name, Number };

// One row is enough for a new setting to be accepted by Parse and listed by Keys.
struct KeyRule {
    const char* key;
    Shape shape;
    bool required;
};

// The shape of every setting; `required` ones are what the game cannot do
// its outside services without.
const KeyRule kRules[] = {
    {"shareLink", Shape::Link, true},      {"deepLinkDomain", Shape::Domain, true},
    {"storePage", Shape::Link, true},      {"privacyPage", Shape::Link, true},
    {"leaderboardId", Shape::Name, true},  {"adAppKey", Shape::Name, true},
    {"adPlacement", Shape::Name, true},    {"reminderChannel", Shape::Number, true},
};

const KeyRule* RuleFor(const std::string& key) {
    for (const KeyRule& r : kRules)
        if (key == r.key) return &r;
    return nullptr;
}

// Empty when the value fits its shape, else what is wrong with it.
std::string CheckShape(Shape shape, const std::string& value) {
    switch (shape) {
        case Shape::Link:
            return Url::Parse(value) ? "" : "not an http or https address";
        case Shape::Domain:
            return IsHostName(value) ? "" : "not a domain name (letters, digits, '-' and '.', no scheme or path)";
        case Shape::Name:
            // Refuses the space and every control character below it; as unsigned char, the bytes
            // of UTF-8 text are not mistaken for negative values.
            return !value.empty() && std::none_of(value.begin(), value.end(), [](unsigned char c) { return c <= ' '; })
                       ? ""
                       : "not an identifier (no blanks)";
        case Shape::Number: {
            auto n = ParseInt(value);
            return n && *n > 0 ? "" : "not a positive whole number";
        }
    }
    return "";
}

}  // namespace

const std::vector<std::string>& ServiceSettings::Keys() {
    // Built on the first call and shared afterwards, in the order of kRules.
    static const std::vector<std::string> keys = [] {
        std::vector<std::string> k;
        for (const KeyRule& r : kRules) k.push_back(r.key);
        return k;
    }();
    return keys;
}

// A null errors is allowed: faulty lines are still left out, only the messages are lost.
ServiceSettings ServiceSettings::Parse(const std::string& text, std::vector<std::string>* errors) {
    ServiceSettings s;
    std::map<std::string, int> seenAt;
    auto fault = [&](int line, const std::string& message) {
        if (errors) errors->push_back(std::string(kFile) + (line > 0 ? ":" + std::to_string(line) : "") + ": " + message);
    };
    int lineNo = 0;
    size_t start = 0;
    // Takes a last line that has no newline too. In "a=1\nb=2" (7 characters) the second line
    // starts at 4 and ends at 7, start becomes 8 and the loop stops. Text ending in a newline
    // gives one more empty line, which is skipped.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        std::string_view line = Trim(std::string_view(text).substr(start, end - start));
        ++lineNo;
        start = end + 1;
        if (line.empty() || line.front() == '#') continue;
        // Splits at the first '=', so a value may hold more of them, as a link's query does:
        // "a=b=c" is key "a" with value "b=c".
        const auto eq = line.find('=');
        if (eq == std::string_view::npos) {
            fault(lineNo, "no '=' in " + Quoted(line) + " (a setting is key = value)");
            continue;
        }
        const std::string key(Trim(line.substr(0, eq)));
        const std::string value(Trim(line.substr(eq + 1)));
        const KeyRule* rule = RuleFor(key);
        if (!rule) {
            fault(lineNo, "unknown setting " + Quoted(key));
            continue;
        }
        if (auto seen = seenAt.find(key); seen != seenAt.end()) {
            fault(lineNo, key + " is set again (first on line " + std::to_string(seen->second) + "); the first is kept");
            continue;
        }
        if (const std::string why = CheckShape(rule->shape, value); !why.empty()) {
            fault(lineNo, key + ": " + Quoted(value) + " is " + why);
            continue;
        }
        // Noted only once the value has passed, so a key whose first line was faulty can still be
        // set by a later line without counting as repeated.
        seenAt[key] = lineNo;
        s.values_[key] = value;
    }
    for (const KeyRule& r : kRules)
        if (r.required && !s.values_.count(r.key)) fault(0, std::string("no ") + r.key + " = ... line");
    // The share link must open the game: it has to point at the game's own
    // link domain, or arriving players would never be rewarded.
    if (s.values_.count("shareLink") && s.values_.count("deepLinkDomain")) {
        // Both keys were accepted to get here, so seenAt has a line for the message. A mismatch is
        // only reported; both values stay in the map.
        auto url = Url::Parse(s.values_["shareLink"]);
        std::string domain = s.values_["deepLinkDomain"];
        std::transform(domain.begin(), domain.end(), domain.begin(), [](unsigned char c) { return char(std::tolower(c)); });
        if (url && url->host != domain)
            fault(seenAt["shareLink"], "shareLink " + Quoted(s.values_["shareLink"]) + " is not on deepLinkDomain " +
                                           Quoted(s.values_["deepLinkDomain"]));
    }
    return s;
}

namespace {
struct GameSettings final {
    // The shipped file, its faults unsaid.
    explicit GameSettings(Context&) {
        std::string why;
        std::vector<std::string> faults;
        if (auto text = Resources::LoadText(ServiceSettings::kFile, &why)) settings = ServiceSettings::Parse(*text, &faults);
    }
    ServiceSettings settings;
};
}  // namespace

ServiceSettings& ServiceSettings::Of(Context& context) { return context.Get<GameSettings>().settings; }

bool ServiceSettings::Load(Context& context) {
    // This is the object Of hands to its callers, so assigning to it changes what they see through
    // a reference they hold. If nobody asked before, this call reads the file itself and the text
    // is then read a second time.
    ServiceSettings& settings = Of(context);
    auto text = Resources::LoadText(kFile);
    if (!text) {
        Log::Error(std::string(kFile) + ": cannot be read; the outside services run without their settings");
        // Drops what an earlier read left, so a failed load does not go on with old values.
        settings = ServiceSettings();
        return false;
    }
    std::vector<std::string> errors;
    settings = Parse(*text, &errors);
    for (const std::string& e : errors) Log::Error(e);
    return true;
}

const std::string& ServiceSettings::Get(const std::string& key) const {
    // Static because a reference to it is returned and has to outlive the call.
    static const std::string empty;
    auto it = values_.find(key);
    return it == values_.end() ? empty : it->second;
}

}  // namespace gp
