#pragma once
// A win certificate: the seed and the steps of one recorded win of a
// shipped level, kept beside the levels as assets/Certificates/N.txt and
// replayed headless by `glimmerpop certify` (and so by ./test):
//
//   # a comment
//   LEVEL 12
//   SEED 3
//   SHOTS @4,5 swap -1.25,3.50 @2,7
//   SOLVED 2/14040/23/6200 what the solver's search found: stars/score/shots,
//                          and the score when the win was decided
//   GREEDY 18/4200         the greedy autoplayer's win: shots, score at the win
//   LEVELHASH 9f0c...      the level file the win was found on
//   MADE patterns 12001    how the board was made: a generator family and
//                          its seed, or "hand"
//
// LEVEL, SEED and SHOTS are required. SOLVED is what the level maker
// derived the level's shot limit and stars from; with MADE the level can be
// made again; LEVELHASH helps to explain a certificate that no longer wins.
#include <cstdint>
#include <map>
#include <optional>
#include <string>

#include "core/LevelRecord.h"
#include <vector>

#include "tools/PlaySteps.h"
#include "tools/Replay.h"

namespace gp {

class ItemTable;

struct SolvedFigures {
    int stars = 0;
    int score = 0;       // at the win screen
    int shots = 0;
    int scoreAtWin = 0;  // when the win was decided
};

struct Certificate {
    int level = 0;
    uint64_t seed = 0;
    std::vector<PlayStep> steps;
    std::optional<SolvedFigures> solved;
    int greedyShots = 0, greedyScoreAtWin = 0;  // the GREEDY line; 0: none
    std::string levelHash;  // empty when not recorded
    std::string madeBy;     // the generator family, "hand", or empty
    uint64_t madeSeed = 0;

    std::string ToText() const;
};

// Reads certificate text; `file` names it in messages
// ("Certificates/12.txt:3: \"SEED x\": \"x\" is not a seed"). When
// `expectedLevel` is positive the LEVEL line must name it.
bool ParseCertificate(const std::string& text, const std::string& file, int expectedLevel, Certificate& out,
                      std::string& error);

// The path of level N's certificate relative to the assets folder.
std::string CertificatePath(int level);
// The verdict on one certificate: its steps played on the level's model
// from the certificate's seed, with no purchase and no lamp stock.
struct CertifyResult {
    int level = 0;
    bool ok = false;        // read, replayed, and won with at least one star
    ReplayResult replay;
    std::string error;      // why not, naming the certificate's file
    double seconds = 0;
    // {"level": 12, "won": true, "stars": 3, "score": 14040, "shots": 12, "state": "Won",
    //  "seconds": 0.004} with "error" when there is one, and, `withHashes`,
    // "hashes": the model's hash after each shot, in hex.
    std::string ToJson(bool withHashes = false) const;
};

// Reads, replays and judges level `level`'s certificate from the assets.
CertifyResult CertifyLevel(int level, const ItemTable& table);
// Judges an already read certificate against `levelText` (the shipped file
// when empty); `file` names the certificate in messages.
CertifyResult CertifyWith(const Certificate& cert, const std::optional<std::string>& levelText,
                          const std::string& file, const ItemTable& table);

// The table of the hashes every certificate's shots give (Certificates/
// hashes.txt): a line "LEVEL HASH HASH ..." per level, the hashes in hex,
// "#" comments. Two builds that replay every certificate to the hashes of
// one table play the game alike.
using HashTable = std::map<int, std::vector<uint64_t>>;
constexpr const char* kHashTablePath = "Certificates/hashes.txt";
// False with `error` naming the file, line and value.
bool ParseHashTable(const std::string& text, const std::string& file, HashTable& out, std::string& error);
std::string HashTableText(const HashTable& table);
// Where `hashes` (of level `level`) part from the table's line for it;
// empty when they agree.
std::string CompareHashes(const HashTable& table, int level, const std::vector<uint64_t>& hashes);

}  // namespace gp
