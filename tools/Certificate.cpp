/*
 * Turns win certificates and hash tables into text and back, and proves a certificate by replaying
 * its steps on the level model. A check by level number loads the certificate's text, parses it
 * and hands it on to the replay, which refuses boosters and a changed level text before it opens
 * the level. The replay's outcome then becomes either ok or one error message that names the file.
 * The hashes gathered by a replay can be compared with a stored table, to tell the first shot at
 * which two runs part. Parsers report failure by returning false with a message, and may leave
 * their output partly filled.
 */
#include "tools/Certificate.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <fmt/format.h>
#include <sstream>

#include "platform/Resources.h"
#include "tools/ModelLevel.h"

namespace gp {

namespace {

// Carriage returns are stripped too, so text with Windows line ends parses the same. A string of
// blanks alone gives an empty one.
std::string Trim(const std::string& s) {
    size_t a = s.find_first_not_of(" \t\r");
    if (a == std::string::npos) return "";
    size_t b = s.find_last_not_of(" \t\r");
    return s.substr(a, b - a + 1);
}

// The number must take up the whole text: "12" passes, while "12a", " 12", "+12" and a value too
// large for T fail. After "12a" `out` already holds 12, so callers must go by the return value. An
// unsigned T also refuses a minus sign.
template <class T>
bool ParseWhole(const std::string& text, T& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

}  // namespace

std::string CertificatePath(int level) { return "Certificates/" + std::to_string(level) + ".txt"; }

// Writes what ParseCertificate reads back; the heading starts with # and is skipped there.
// Optional lines are left out when their figures are unset, so a parsed certificate keeps the same
// gaps. The maker has to be a single word, because the parser splits the MADE line at blanks.
std::string Certificate::ToText() const {
    std::string out = fmt::format(
        "# Win certificate of level {0}: `glimmerpop certify --level {0}` replays it headless.\n"
        "LEVEL {0}\nSEED {1}\nSHOTS {2}\n",
        level, seed, StepsText(steps));
    if (solved)
        out += fmt::format("SOLVED {}/{}/{}/{}\n", solved->stars, solved->score, solved->shots, solved->scoreAtWin);
    if (greedyShots > 0) out += fmt::format("GREEDY {}/{}\n", greedyShots, greedyScoreAtWin);
    if (!levelHash.empty()) out += "LEVELHASH " + levelHash + "\n";
    if (madeBy == "hand") out += "MADE hand\n";
    else if (!madeBy.empty()) out += fmt::format("MADE {} {}\n", madeBy, madeSeed);
    return out;
}

bool ParseCertificate(const std::string& text, const std::string& file, int expectedLevel, Certificate& out,
                      std::string& error) {
    out = Certificate{};
    bool haveLevel = false, haveSeed = false, haveShots = false;
    std::istringstream in(text);
    std::string raw;
    int lineNo = 0;
    // Captures by reference, so the message quotes the line being read at the time of the call.
    // Returning false lets each check end with one return statement.
    auto fail = [&](const std::string& why) {
        error = fmt::format("{}:{}: \"{}\": {}", file, lineNo, Trim(raw), why);
        return false;
    };
    while (std::getline(in, raw)) {
        ++lineNo;
        std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        // The key ends at the first space. A line without one is all key with an empty value,
        // which the number checks then refuse.
        size_t blank = line.find(' ');
        std::string key = line.substr(0, blank);
        std::string value = blank == std::string::npos ? "" : Trim(line.substr(blank + 1));
        if (key == "LEVEL") {
            if (!ParseWhole(value, out.level) || out.level < 1) return fail("\"" + value + "\" is not a level number");
            // An expected level of 0 or less accepts the certificate of any level.
            if (expectedLevel > 0 && out.level != expectedLevel)
                return fail(fmt::format("this is the certificate of level {}, not of level {}", out.level,
                                        expectedLevel));
            haveLevel = true;
        } else if (key == "SEED") {
            if (!ParseWhole(value, out.seed)) return fail("\"" + value + "\" is not a seed (a whole number, 0 or more)");
            haveSeed = true;
        } else if (key == "SHOTS") {
            std::string why;
            if (!ParsePlaySteps(value, out.steps, why)) return fail(why);
            // Swaps, lamps and the like do not count as shots, so a list made only of those is
            // refused.
            if (CountShots(out.steps) == 0) return fail("no shots");
            haveShots = true;
        } else if (key == "SOLVED") {
            // Filled in a local first, so `out.solved` is set only once the whole line has parsed.
            // The fourth field is optional: "3/12000/9" leaves the score at the win at its
            // default, "3/12000/9/8000" sets it to 8000.
            SolvedFigures f;
            std::vector<std::string> parts;
            std::string part;
            std::istringstream fields(value);
            while (std::getline(fields, part, '/')) parts.push_back(Trim(part));
            if ((parts.size() != 3 && parts.size() != 4) || !ParseWhole(parts[0], f.stars) ||
                !ParseWhole(parts[1], f.score) || !ParseWhole(parts[2], f.shots) ||
                (parts.size() == 4 && !ParseWhole(parts[3], f.scoreAtWin)))
                return fail("SOLVED takes stars/score/shots and the score at the win, whole numbers");
            out.solved = f;
        } else if (key == "GREEDY") {
            // Split at the first slash only; a second one would land in the score's text and fail
            // there as not a whole number.
            const size_t slash = value.find('/');
            if (slash == std::string::npos || !ParseWhole(Trim(value.substr(0, slash)), out.greedyShots) ||
                !ParseWhole(Trim(value.substr(slash + 1)), out.greedyScoreAtWin))
                return fail("GREEDY takes the autoplayer's shots/score at its win");
        } else if (key == "LEVELHASH") {
            out.levelHash = value;
        } else if (key == "MADE") {
            std::istringstream words(value);
            std::string seed;
            words >> out.madeBy >> seed;
            // "hand" needs no seed and leaves madeSeed at its default; any other maker must be
            // followed by one.
            if (out.madeBy.empty() || (out.madeBy != "hand" && !ParseWhole(seed, out.madeSeed)))
                return fail("MADE takes \"hand\" or a family and its seed");
        } else {
            return fail("unknown line: a certificate has LEVEL, SEED, SHOTS, SOLVED, GREEDY, LEVELHASH and MADE lines");
        }
    }
    lineNo = 0;
    raw.clear();
    // Names the first missing line in the order LEVEL, SEED, SHOTS. The message has no line
    // number, as there is no line to point at.
    const char* missing = !haveLevel ? "LEVEL" : !haveSeed ? "SEED" : !haveShots ? "SHOTS" : nullptr;
    if (missing) {
        error = fmt::format("{}: no {} line", file, missing);
        return false;
    }
    return true;
}

// The object is left open by the first format and closed at the return, so the optional fields can
// be appended between. "won" reports `ok` and not the replay's own verdict: a win without a star
// shows as false. A certificate refused before its replay prints the replay's default figures.
std::string CertifyResult::ToJson(bool withHashes) const {
    std::string out = fmt::format(
        R"({{"level": {}, "won": {}, "stars": {}, "score": {}, "shots": {}, "state": "{}", "seconds": {:.3f})", level,
        ok ? "true" : "false", replay.stars, replay.score, replay.shots, ToString(replay.state), seconds);
    if (!error.empty()) {
        std::string escaped;
        // Quotes and backslashes are escaped and a line break becomes a space, which keeps the
        // result on one line.
        for (char ch : error) {
            if (ch == '"' || ch == '\\') escaped += '\\';
            escaped += ch == '\n' ? ' ' : ch;
        }
        out += R"(, "error": ")" + escaped + "\"";
    }
    if (withHashes) {
        out += R"(, "hashes": [)";
        // Hashes are written as strings, since many JSON readers hold numbers as doubles and would
        // round a 64-bit value.
        for (size_t i = 0; i < replay.hashes.size(); ++i) out += fmt::format("{}\"{:016x}\"", i ? ", " : "", replay.hashes[i]);
        out += "]";
    }
    return out + "}";
}

CertifyResult CertifyWith(const Certificate& cert, const std::optional<std::string>& levelText,
                          const std::string& file, const ItemTable& table) {
    CertifyResult r;
    r.level = cert.level;
    // A win is proven for the game a player gets: no booster bought, and
    // on the very level text the certificate was made on.
    for (size_t i = 0; i < cert.steps.size(); ++i)
        if (cert.steps[i].kind == PlayStep::Kind::Boost) {
            r.error = fmt::format("{}: step {} ({}) buys a booster: a win certificate buys nothing", file, i + 1,
                                  cert.steps[i].word);
            return r;
        }
    // A certificate without a LEVELHASH skips this check. When the caller gives no text, the
    // level's resource is loaded for hashing; if that fails, the check is passed over and control
    // goes on to ReadLevel.
    if (!cert.levelHash.empty()) {
        std::optional<std::string> text = levelText;
        if (!text) text = Resources::LoadText("Levels/" + std::to_string(cert.level));
        if (text && LevelTextHash(*text) != cert.levelHash) {
            r.error = fmt::format("{}: Levels/{}.txt has changed since the certificate was made (its text hashes to {}, "
                                  "the certificate's LEVELHASH is {}): solve the level again",
                                  file, cert.level, LevelTextHash(*text), cert.levelHash);
            return r;
        }
    }
    // The time covers reading the level and replaying it, not the checks above. A steady clock
    // keeps changes of the system time out of it.
    auto start = std::chrono::steady_clock::now();
    LevelRecord level;
    std::string error;
    if (!ReadLevel(cert.level, levelText, table, level, error)) {
        r.error = fmt::format("{}: level {} did not start: {}", file, cert.level, error);
        return r;
    }
    ModelSetup setup;
    setup.seed = cert.seed;
    r.replay = Replay(level, table, setup, cert.steps);
    r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const int planned = CountShots(cert.steps);
    // Ordered from the earliest failure to the latest, so the message names the first cause: a
    // level that never opened is not reported as lost. Only the last branch sets `ok`.
    if (!r.replay.opened) {
        r.error = fmt::format("{}: level {} did not start: {}", file, cert.level, r.replay.error);
    } else if (!r.replay.error.empty()) {
        r.error = fmt::format("{}: {}", file, r.replay.error);
    } else if (!r.replay.won) {
        r.error = fmt::format("{}: the certificate loses: after {} of its {} shots level {} is not won (state {}, "
                              "{} stars, score {}, {} shots left)",
                              file, r.replay.shots, planned, cert.level, ToString(r.replay.state), r.replay.stars,
                              r.replay.score, r.replay.shotsLeft);
    } else if (r.replay.stars < 1) {
        r.error = fmt::format("{}: level {} is won without a star", file, cert.level);
    } else {
        r.ok = true;
    }
    return r;
}

CertifyResult CertifyLevel(int level, const ItemTable& table) {
    const std::string file = CertificatePath(level);
    std::string error;
    std::optional<std::string> text = Resources::LoadText(file, &error);
    Certificate cert;
    // Parsing is tried only when the text was loaded, so in the branch below `text` tells the two
    // failures apart. Parse errors already name the file, while a failed load gets the level put
    // in front.
    if (!text || !ParseCertificate(*text, file, level, cert, error)) {
        CertifyResult r;
        r.level = level;
        r.error = text ? error : fmt::format("level {} has no certificate ({})", level, error);
        return r;
    }
    return CertifyWith(cert, std::nullopt, file, table);
}

bool ParseHashTable(const std::string& text, const std::string& file, HashTable& out, std::string& error) {
    out.clear();
    std::istringstream in(text);
    std::string raw;
    for (int lineNo = 1; std::getline(in, raw); ++lineNo) {
        const std::string line = Trim(raw);
        if (line.empty() || line[0] == '#') continue;
        std::istringstream words(line);
        std::string word;
        words >> word;
        int level = 0;
        if (!ParseWhole(word, level) || level < 1) {
            error = fmt::format("{}:{}: \"{}\": \"{}\" is not a level number", file, lineNo, line, word);
            return false;
        }
        // A repeated level is refused, otherwise the hashes of both lines would run together in
        // one list.
        if (out.count(level)) {
            error = fmt::format("{}:{}: level {} has a line already", file, lineNo, level);
            return false;
        }
        // The entry is made before any hash is read, so a line with only a level number stands for
        // a replay of no shots.
        std::vector<uint64_t>& hashes = out[level];
        while (words >> word) {
            uint64_t h = 0;
            auto [end, ec] = std::from_chars(word.data(), word.data() + word.size(), h, 16);
            // Exactly 16 digits are asked for, so a shortened hash is caught instead of being read
            // as a smaller number. That length also fits 64 bits, so the conversion cannot
            // overflow.
            if (ec != std::errc() || end != word.data() + word.size() || word.size() != 16) {
                error = fmt::format("{}:{}: \"{}\" is not a hash (16 hex digits)", file, lineNo, word);
                return false;
            }
            hashes.push_back(h);
        }
    }
    return true;
}

std::string HashTableText(const HashTable& table) {
    std::string out =
        "# The level model's hash after each shot of each win certificate (`glimmerpop certify --hashes`).\n"
        "# Every build replays the certificates to these: `certify --hash-table` checks them.\n";
    for (const auto& [level, hashes] : table) {
        out += std::to_string(level);
        // Padded with zeros to the 16 digits ParseHashTable insists on: 255 becomes
        // 00000000000000ff.
        for (uint64_t h : hashes) out += fmt::format(" {:016x}", h);
        out += "\n";
    }
    return out;
}

// Returns an empty string when the lists agree, else a message on the first difference.
std::string CompareHashes(const HashTable& table, int level, const std::vector<uint64_t>& hashes) {
    auto it = table.find(level);
    if (it == table.end()) return fmt::format("level {} has no line in the hash table", level);
    const std::vector<uint64_t>& want = it->second;
    // Runs to the longer length so that a missing or extra shot is noticed too. With two equal
    // hashes against three in the table, i = 2 reports that the replay ended after 2 shots. The
    // bounds checks must come before the comparison, which reads both lists.
    for (size_t i = 0; i < std::max(want.size(), hashes.size()); ++i) {
        if (i >= want.size())
            return fmt::format("shot {} is past the {} shots of the hash table", i + 1, want.size());
        if (i >= hashes.size())
            return fmt::format("the replay ended after {} shots, the hash table has {}", hashes.size(), want.size());
        if (hashes[i] != want[i])
            return fmt::format("after shot {} the model's hash is {:016x}, the hash table's {:016x}", i + 1, hashes[i],
                               want[i]);
    }
    return "";
}

}  // namespace gp
