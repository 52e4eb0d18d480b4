#pragma once
// The editor's live verdict on the level being drawn. Whenever the level
// changes it is judged again, in this order:
//   1. the game's level reader: a level it refuses cannot be won, and the
//      reader's own message says why;
//   2. the plain checks (PlainChecks.h): a proof that no play can win;
//   3. otherwise the solver, on its worker thread, once the level has
//      stood still for a moment (a drag is judged once, at its end).
// The game thread only ever looks at what the worker has so far.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "editor/LevelDocument.h"
#include "editor/VerdictWorker.h"

namespace gp {

class ItemTable;

enum class VerdictState {
    Waiting,    // this game has no solver: nothing is judged beyond the checks
    Searching,  // the solver is at work
    Winnable,   // the solver found a win, replayed by the game
    None,       // no win: proven by the checks, or none found by the search
    Failed,     // the search could not be run (its error says why)
};
const char* ToString(VerdictState state);  // "waiting", "searching", "winnable", "none", "failed"

struct Verdict {
    VerdictState state = VerdictState::Waiting;
    uint64_t revision = 0;      // of the editor's level it is about
    bool proven = false;        // None: proven by the reader or the checks, without a search
    int shots = 0;              // Winnable: shots of the win
    int stars = 0;              // Winnable: its stars under the level's thresholds
    int score = 0;              // Winnable: its score at the win screen
    int shotLimit = 0;          // the level's shot limit as it was judged
    double seconds = 0;         // Searching: so far; else how long the search took
    std::vector<std::string> reasons;  // None: why, when it is plain
    std::string error;          // Failed: why
    std::vector<std::string> aims;     // Winnable: the win, as play steps
    std::string levelText;      // the text that was judged
    uint64_t seed = 1;          // the random source's seed the win was found with
    // Winnable: a shot limit and star thresholds that fit the win found.
    int suggestedShots = 0;
    std::array<int, 3> suggestedStars{0, 0, 0};
};

class EditorVerdict final {
public:
    // Seconds a level must stand still before it is searched.
    static constexpr double kSettleSeconds = 0.4;
    static constexpr double kDefaultBudgetSeconds = 20;

    // Judges with the game's item table, which outlives it; `solver` may be
    // null (the game has none).
    EditorVerdict(const ItemTable& items, std::unique_ptr<LevelSolver> solver,
                  double budgetSeconds = kDefaultBudgetSeconds);

    // Called every frame with the level as it is and the game's time in
    // seconds; judges again when `revision` has changed.
    void Update(const LevelDocument& doc, uint64_t revision, double now);
    const Verdict& current() const { return verdict_; }
    bool hasSolver() const { return worker_.hasSolver(); }
    // Searches dropped because the level changed while they ran.
    uint64_t searchesCancelled() const { return worker_.Poll().cancelled; }
    // Cancels a search; the level is judged afresh at the next Update.
    void Stop();

    // The panel's two lines.
    std::string Headline() const;
    std::string Detail() const;

    // A shot limit and thresholds for a win of `shots` shots and `score`
    // points: room for a player who plays less well than the search, and
    // three stars near the best it found.
    static int SuggestShots(int shots);
    // Thresholds for the win's play under `suggestedLimit`: its `score`
    // was made under `limit`, with every shot left worth its bonus.
    static std::array<int, 3> SuggestStars(int score, int shots, int limit, int suggestedLimit);

    uint64_t seed = 1;

private:
    void Judge(const LevelDocument& doc, uint64_t revision);
    const ItemTable& items_;
    VerdictWorker worker_;
    double budget_;
    Verdict verdict_;
    uint64_t seen_ = 0;        // revision last looked at
    double changedAt_ = 0;     // game time of that change
    bool pending_ = false;     // waiting for the level to settle before a search
};

}  // namespace gp
