#pragma once
// The identifiers, links and domains of the outside services, read from
// the settings file "settings.txt" in the game's resources: one
// "key = value" a line, "#" starting a comment line, blank lines skipped.
//
// Each line is checked: an unknown key, a line without "=", a repeated key
// or a value of the wrong shape (a link that is not an http(s) address, a
// domain that is not a host name) gets "settings.txt:LINE: message" in the
// log and is skipped; a key the game needs and the file lacks gets
// "settings.txt: message". Whatever was read is used; a service whose
// setting is missing does without it.
#include <map>
#include <string>
#include <vector>

namespace gp {

class Context;

class ServiceSettings final {
public:
    static constexpr const char* kFile = "settings.txt";

    // Every key the file may hold, in the order the file lists them.
    static const std::vector<std::string>& Keys();

    // Reads the text of a settings file; `errors` gets one line per fault.
    static ServiceSettings Parse(const std::string& text, std::vector<std::string>* errors);
    // The game's settings, one set per context: the game's file, read the
    // first time they are asked for (its faults then go unsaid: the game
    // reads the file again with Load when it starts, and reports them).
    static ServiceSettings& Of(Context& context);
    // Reads the game's file through the resources into the context; faults
    // are logged. False when the file could not be read at all.
    static bool Load(Context& context);

    // The value, or "" when the file did not give it.
    const std::string& Get(const std::string& key) const;
    const std::map<std::string, std::string>& values() const { return values_; }

    const std::string& shareLink() const { return Get("shareLink"); }
    const std::string& deepLinkDomain() const { return Get("deepLinkDomain"); }
    const std::string& storePage() const { return Get("storePage"); }
    const std::string& privacyPage() const { return Get("privacyPage"); }
    const std::string& leaderboardId() const { return Get("leaderboardId"); }
    const std::string& adAppKey() const { return Get("adAppKey"); }
    const std::string& adPlacement() const { return Get("adPlacement"); }
    const std::string& reminderChannel() const { return Get("reminderChannel"); }

    std::map<std::string, std::string> values_;
};

}  // namespace gp
