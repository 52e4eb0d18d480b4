/*
 * Judges a level in stages and turns the result into two lines of text and suggested limits.
 * Update runs every frame: a new revision goes through the quick checks at once, and a level that
 * passes them is handed to the worker after it has settled. Later calls poll the worker and copy
 * its outcome into the current verdict, which the text methods read.
 */
#include "editor/EditorVerdict.h"
#include "platform/Context.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "model/LevelModel.h"
#include "core/ItemTable.h"
#include "core/LevelData.h"
#include "core/TextTools.h"
#include "editor/PlainChecks.h"

namespace gp {

namespace {

std::string Seconds(double s) {
    char buf[32];
    if (s < 10)
        std::snprintf(buf, sizeof buf, "%.1f", s);
    else
        std::snprintf(buf, sizeof buf, "%.0f", s);
    return buf;
}

// Rounds to the nearest multiple of `step`: 8540 with step 100 is 85.4 steps, so 8500.
int RoundTo(double v, int step) { return int(std::lround(v / step)) * step; }

}  // namespace

const char* ToString(VerdictState state) {
    switch (state) {
        case VerdictState::Waiting: return "waiting";
        case VerdictState::Searching: return "searching";
        case VerdictState::Winnable: return "winnable";
        case VerdictState::None: return "none";
        case VerdictState::Failed: return "failed";
    }
    return "waiting";
}

EditorVerdict::EditorVerdict(const ItemTable& items, std::unique_ptr<LevelSolver> solver, double budgetSeconds)
    : items_(items), worker_(std::move(solver)), budget_(budgetSeconds) {}

void EditorVerdict::Stop() {
    worker_.Cancel();
    pending_ = false;
    seen_ = 0;  // judged afresh when the editor looks again
}

// A win in 7 shots gives 10.5, rounded up to 11, plus 2: 13.
int EditorVerdict::SuggestShots(int shots) {
    // Half as many again, and two to spare: the search plays far better
    // than a player meeting the level for the first time.
    return std::clamp(int(std::ceil(shots * 1.5)) + 2, 1, LevelDocument::kMaxShots);
}

std::array<int, 3> EditorVerdict::SuggestStars(int score, int shots, int limit, int suggestedLimit) {
    // The same play under the other limit: as many more (or fewer) shots
    // left over, each flying off for its bonus at the win.
    const int64_t bonus = LevelModel::kShotLeftPoints;
    // With a win in 10 shots, a limit of 20 and a suggested 17, ten bonuses come off and seven go
    // back on. The sum is made in 64 bits and clamped before it becomes an int.
    score = int(std::clamp<int64_t>(score - bonus * std::max(0, limit - shots) + bonus * std::max(0, suggestedLimit - shots),
                                    0, LevelDocument::kMaxStarScore));
    // One star for reaching the goal at all, two for a good game, three
    // close to the best the search found.
    int s3 = std::max(300, RoundTo(score * 0.85, 100));
    // The bounds keep the three thresholds at least 100 apart. An adjusted score of 10000 gives
    // 1000, 6000 and 8500; a score of 0 gives 100, 200 and 300.
    int s2 = std::clamp(RoundTo(score * 0.6, 100), 200, s3 - 100);
    int s1 = std::clamp(RoundTo(score * 0.1, 100), 100, s2 - 100);
    return {s1, s2, s3};
}

void EditorVerdict::Judge(const LevelDocument& doc, uint64_t revision) {
    Verdict v;
    v.revision = revision;
    v.levelText = doc.ToText();
    v.shotLimit = doc.header.shots;
    v.seed = seed;
    LevelDocument read;
    LevelLoadError error;
    // The level is read back from the text it would be saved as, the same text the solver is given
    // later, so both judge one thing.
    if (!LevelDocument::FromText(v.levelText, items_, read, error)) {
        v.state = VerdictState::None;
        v.proven = true;
        v.reasons.push_back("the game cannot play it: " + error.message);
    } else if (auto reasons = NoWinReasons(doc, items_); !reasons.empty()) {
        v.state = VerdictState::None;
        v.proven = true;
        v.reasons = std::move(reasons);
    } else if (!worker_.hasSolver()) {
        v.state = VerdictState::Waiting;
    } else {
        v.state = VerdictState::Searching;
    }
    // A level settled by the checks needs no search, so one still running for an earlier revision
    // is cancelled.
    if (v.state != VerdictState::Searching) worker_.Cancel();
    pending_ = v.state == VerdictState::Searching;
    // The verdict is replaced whole, so no shots, reasons or suggestions of the previous level
    // remain.
    verdict_ = std::move(v);
}

void EditorVerdict::Update(const LevelDocument& doc, uint64_t revision, double now) {
    if (revision != seen_) {
        seen_ = revision;
        changedAt_ = now;
        Judge(doc, revision);
    }
    // Each change restarts the wait: with edits at 10.0 and 10.3 s, the search starts at the first
    // Update from 10.7 s on.
    if (pending_ && now - changedAt_ >= kSettleSeconds) {
        pending_ = false;
        SolveRequest request;
        request.levelText = verdict_.levelText;
        request.seed = seed;
        request.budgetSeconds = budget_;
        worker_.Judge(request, revision);
    }
    // While the level is settling the worker is not polled, since it has not yet been given this
    // revision.
    if (verdict_.state != VerdictState::Searching || pending_) return;
    VerdictWorker::Snapshot snap = worker_.Poll();
    // The ticket is the revision passed with the request; a snapshot bearing another one belongs
    // to a different level and is ignored.
    if (snap.ticket != verdict_.revision) return;
    verdict_.seconds = snap.progress.seconds;
    // Without an outcome the search is still running, and only the elapsed time is brought up to
    // date.
    if (!snap.outcome) return;
    const SolveOutcome& o = *snap.outcome;
    verdict_.seconds = o.seconds;
    switch (o.kind) {
        case SolveOutcome::Kind::Won:
            verdict_.state = VerdictState::Winnable;
            verdict_.shots = o.shots;
            verdict_.stars = o.stars;
            verdict_.score = o.score;
            verdict_.aims = o.aims;
            verdict_.suggestedShots = SuggestShots(o.shots);
            // Uses the limit stored when the level was judged, because the score includes bonuses
            // for shots left under that limit.
            verdict_.suggestedStars = SuggestStars(o.score, o.shots, verdict_.shotLimit, verdict_.suggestedShots);
            break;
        case SolveOutcome::Kind::NoWin:
            verdict_.state = VerdictState::None;
            break;
        case SolveOutcome::Kind::Failed:
            verdict_.state = VerdictState::Failed;
            verdict_.error = o.error;
            break;
    }
}

std::string EditorVerdict::Headline() const {
    const Verdict& v = verdict_;
    switch (v.state) {
        case VerdictState::Waiting: return "waiting for the solver";
        case VerdictState::Searching: return "searching\xE2\x80\xA6";
        case VerdictState::Winnable:
            return "winnable in " + CountOf(v.shots, "shot", "shots") + " (best " + CountOf(v.stars, "star", "stars") +
                   " found)";
        case VerdictState::None:
            // Only a proof from the reader or the checks may say "no win possible"; a search that
            // ended without a win says just how long it looked.
            return v.proven ? "no win possible" : "no win found in " + Seconds(v.seconds) + " s";
        case VerdictState::Failed: return "the search failed";
    }
    return "";
}

std::string EditorVerdict::Detail() const {
    const Verdict& v = verdict_;
    switch (v.state) {
        case VerdictState::Waiting:
            return "This game has no solver built in yet, so levels are not searched for a win.";
        case VerdictState::Searching: return "for " + Seconds(v.seconds) + " s so far";
        case VerdictState::Winnable: {
            const auto& s = v.suggestedStars;
            return "Suggested: " + CountOf(v.suggestedShots, "shot", "shots") + ", stars at " + std::to_string(s[0]) +
                   " / " + std::to_string(s[1]) + " / " + std::to_string(s[2]);
        }
        case VerdictState::None: {
            std::string out;
            // Reasons are joined with "; ", then made a sentence by a capital and a full stop. The
            // empty case returns first, so `out[0]` exists.
            for (const std::string& r : v.reasons) out += (out.empty() ? "" : "; ") + r;
            if (out.empty())
                return "The search found no play that wins with these shots; no reason is plain.";
            // toupper needs a value in unsigned char range; a plain char from a UTF-8 byte could
            // be negative.
            out[0] = char(std::toupper(static_cast<unsigned char>(out[0])));
            return out + ".";
        }
        case VerdictState::Failed: return v.error;
    }
    return "";
}

}  // namespace gp
