/*
 * Backs the game's service interfaces with what a desktop offers: SQLite tables in the save file,
 * SDL's clipboard and browser calls, an appended text file and a spawned notification program. The
 * leaderboard and the notifications open their own connection through OpenTable and go on in
 * memory when that gives null. Analytics opens and closes its file for every event. Poll drives
 * the notifications: it collects finished child processes, compares the scheduled items with the
 * clock, and shows, moves on or removes those that are due. Errors are logged and play goes on.
 */
#include "platform/DesktopServices.h"

#include <SDL.h>
#include <spawn.h>
#include <sqlite3.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <cstdio>
#include <cstdlib>
#include <filesystem>

#include "platform/Clock.h"
#include "platform/FileText.h"
#include "platform/JsonText.h"
#include "platform/Log.h"

// Handed to the spawned notification program, which needs the session's variables to find the bus.
extern char** environ;

namespace gp {

namespace {

// One prepared statement, finalised on scope exit.
class Stmt final {
public:
    // A failed prepare leaves s_ null, which operator bool reports; finalising null does nothing.
    Stmt(sqlite3* db, const char* sql) { sqlite3_prepare_v2(db, sql, -1, &s_, nullptr); }
    ~Stmt() { sqlite3_finalize(s_); }
    Stmt(const Stmt&) = delete;
    Stmt& operator=(const Stmt&) = delete;
    explicit operator bool() const { return s_ != nullptr; }
    sqlite3_stmt* get() const { return s_; }
    // SQLITE_TRANSIENT makes SQLite take its own copy, so the string may go before the statement
    // is stepped. Bound parameters count from 1, while the result columns below count from 0.
    void Text(int i, const std::string& v) { sqlite3_bind_text(s_, i, v.c_str(), int(v.size()), SQLITE_TRANSIENT); }
    void Int(int i, int64_t v) { sqlite3_bind_int64(s_, i, v); }
    std::string ColumnText(int i) const {
        // The text is fetched before its length, because fetching may convert the value and change
        // the byte count. A NULL column gives an empty string.
        auto p = reinterpret_cast<const char*>(sqlite3_column_text(s_, i));
        return p ? std::string(p, size_t(sqlite3_column_bytes(s_, i))) : std::string();
    }

private:
    sqlite3_stmt* s_ = nullptr;
};

// Opens the save file for a table of its own. The preference store has
// made (or set aside) the file already; this never creates one where the
// store could not.
sqlite3* OpenTable(const std::string& path, const char* createSql, const char* what) {
    if (path.empty() || !std::filesystem::exists(path)) return nullptr;
    sqlite3* db = nullptr;
    // Without SQLITE_OPEN_CREATE a missing file is an error and not a new database. A failed open
    // can still hand back a handle, which carries the message and has to be closed.
    if (sqlite3_open_v2(path.c_str(), &db, SQLITE_OPEN_READWRITE, nullptr) != SQLITE_OK) {
        Log::Error(std::string(what) + ": cannot open " + path + ": " + sqlite3_errmsg(db) + "; kept in memory");
        sqlite3_close(db);
        return nullptr;
    }
    // Waits up to 2000 ms for another connection's lock on the same file before a statement fails
    // as busy.
    sqlite3_busy_timeout(db, 2000);
    if (sqlite3_exec(db, createSql, nullptr, nullptr, nullptr) != SQLITE_OK) {
        Log::Error(std::string(what) + ": cannot make its table in " + path + ": " + sqlite3_errmsg(db) +
                   "; kept in memory");
        sqlite3_close(db);
        return nullptr;
    }
    return db;
}

}  // namespace

// ---- leaderboard -----------------------------------------------------------

LocalLeaderboard::LocalLeaderboard(std::string databasePath, std::string playerName)
    : path_(std::move(databasePath)), player_(std::move(playerName)) {}

LocalLeaderboard::~LocalLeaderboard() { sqlite3_close(db_); }

bool LocalLeaderboard::Open() {
    // A failed open leaves db_ null, so the next call tries again; the notifications' Open tries
    // only once.
    if (!db_)
        db_ = OpenTable(path_,
                        "CREATE TABLE IF NOT EXISTS leaderboard (board TEXT NOT NULL, player TEXT NOT NULL, "
                        "score INTEGER NOT NULL, PRIMARY KEY (board, player))",
                        "leaderboard");
    return db_ != nullptr;
}

void LocalLeaderboard::Activate() {
    active_ = true;
    Open();
}

void LocalLeaderboard::Authenticate(std::function<void(bool)> done) {
    if (!active_) Activate();
    authenticated_ = true;
    if (done) done(true);
}

void LocalLeaderboard::ReportScore(int64_t score, const std::string& id, std::function<void(bool)> done) {
    if (!authenticated_) {
        if (done) done(false);
        return;
    }
    bool ok = true;
    if (Open()) {
        // The primary key allows one row per board and player, and the conflict clause keeps the
        // higher score: with 500 stored, reporting 300 leaves 500 and reporting 700 makes it 700.
        Stmt up(db_,
                "INSERT INTO leaderboard (board, player, score) VALUES (?1, ?2, ?3) "
                "ON CONFLICT (board, player) DO UPDATE SET score = max(score, excluded.score)");
        up.Text(1, id);
        up.Text(2, player_);
        up.Int(3, score);
        ok = up && sqlite3_step(up.get()) == SQLITE_DONE;
        if (!ok) Log::Error("leaderboard: cannot store the score: " + std::string(sqlite3_errmsg(db_)));
    } else {
        // The same best-score rule, kept by hand while there is no table.
        auto it = std::find_if(memory_.begin(), memory_.end(),
                               [&](auto& e) { return e.first == id && e.second.player == player_; });
        if (it == memory_.end())
            memory_.push_back({id, {player_, score}});
        else
            it->second.score = std::max(it->second.score, score);
    }
    if (done) done(ok);
}

// Reads whichever store is in use now and does not open the table itself; Activate or ReportScore
// does that.
std::vector<LocalLeaderboard::Entry> LocalLeaderboard::Entries(const std::string& id) const {
    std::vector<Entry> out;
    if (db_) {
        Stmt q(db_, "SELECT player, score FROM leaderboard WHERE board = ?1 ORDER BY score DESC, player");
        q.Text(1, id);
        while (q && sqlite3_step(q.get()) == SQLITE_ROW) out.push_back({q.ColumnText(0), sqlite3_column_int64(q.get(), 1)});
    } else {
        for (auto& [board, e] : memory_)
            if (board == id) out.push_back(e);
        // No rule for ties is needed: this object reports for one player, so memory holds at most
        // one entry per board.
        std::sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) { return a.score > b.score; });
    }
    return out;
}

void LocalLeaderboard::ShowLeaderboard(const std::string& id) {
    if (presenter) presenter(id, Entries(id));
}

// ---- share and web pages ---------------------------------------------------

bool ClipboardShareSheet::Share(const std::string& subject, const std::string& text) {
    // The clipboard belongs to SDL's video subsystem, so it is touched only once that is running.
    const bool copied = SDL_WasInit(SDL_INIT_VIDEO) != 0 && SDL_SetClipboardText(text.c_str()) == 0;
    if (copied)
        Log::Message("share: \"" + subject + "\" copied to the clipboard");
    else
        Log::Error("share: cannot reach the clipboard: " + std::string(SDL_GetError()));
    if (confirm) confirm(copied);
    return copied;
}

bool SdlUrlOpener::Open(const std::string& url) {
    if (SDL_OpenURL(url.c_str()) != 0) {
        Log::Error("cannot open " + url + ": " + SDL_GetError());
        return false;
    }
    return true;
}

// ---- analytics -------------------------------------------------------------

JsonLinesAnalytics::JsonLinesAnalytics(std::string filePath, LocalClock clock)
    : path_(std::move(filePath)), clock_(std::move(clock)) {}

void JsonLinesAnalytics::Append(const std::string& line) {
    std::error_code ec;
    // The result in ec is not read: a directory that could not be made shows up as a failed open
    // below. A bare file name has an empty parent, which this overload reports without throwing.
    std::filesystem::create_directories(std::filesystem::path(path_).parent_path(), ec);
    // Something else in the file's place (a FIFO no one reads) is never
    // waited on: the events are dropped.
    std::string why;
    const int fd = OpenRegularFile(path_, O_WRONLY | O_APPEND | O_CREAT, why);
    const std::string text = line + "\n";
    bool ok = fd >= 0;
    // A write may take only part of the line. If 60 of 100 bytes go out, the next turn starts at
    // offset 60 with 40 left; a call interrupted by a signal is simply repeated.
    for (size_t done = 0; ok && done < text.size();) {
        const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
        if (n < 0 && errno == EINTR) continue;
        ok = n > 0;
        if (ok) done += size_t(n);
        else why = std::string("cannot be written: ") + std::strerror(errno);
    }
    // The close comes before the test of ok, so the descriptor is released after a failed write
    // too. A close error counts only if the writing went well, which keeps the first reason in the
    // log.
    if (fd >= 0 && ::close(fd) != 0 && ok) {
        ok = false;
        why = std::string("cannot be written: ") + std::strerror(errno);
    }
    if (ok) {
        failing_ = false;
        return;
    }
    // Logs once per run of failures: failing_ stays set until an append succeeds, and the next
    // failure after that is logged again.
    if (!failing_) Log::Error("analytics: " + path_ + " " + why + "; events are dropped until it works again");
    failing_ = true;
}

void JsonLinesAnalytics::LogEvent(const std::string& name) {
    Append("{\"time\":" + JsonString(Clock::Format(static_cast<double>(clock_()))) + ",\"event\":" + JsonString(name) + "}");
}

void JsonLinesAnalytics::LogEvent(const std::string& name, const std::string& parameter, int value) {
    Append("{\"time\":" + JsonString(Clock::Format(static_cast<double>(clock_()))) + ",\"event\":" + JsonString(name) +
           ",\"params\":{" + JsonString(parameter) + ":" + std::to_string(value) + "}}");
}

// ---- local notifications ---------------------------------------------------

DesktopNotifications::DesktopNotifications(std::string databasePath, LocalClock clock, std::string appName,
                                           std::string program)
    : path_(std::move(databasePath)), clock_(std::move(clock)), app_(std::move(appName)), program_(std::move(program)) {}

DesktopNotifications::~DesktopNotifications() {
    // Does not wait: a notification program still running is left to finish by itself.
    Reap();
    sqlite3_close(db_);
}

bool DesktopNotifications::Open() {
    if (loaded_) return db_ != nullptr;
    // Set before the attempt, so a failure is not retried and the rows are read once. The methods
    // that use items_ call Open first; otherwise stored rows would be added behind newer items and
    // could repeat an id.
    loaded_ = true;
    db_ = OpenTable(path_,
                    "CREATE TABLE IF NOT EXISTS notifications (id INTEGER PRIMARY KEY, channel TEXT NOT NULL, "
                    "title TEXT NOT NULL, body TEXT NOT NULL, fire INTEGER NOT NULL, repeat INTEGER NOT NULL)",
                    "notifications");
    if (!db_) return false;
    Stmt q(db_, "SELECT id, channel, title, body, fire, repeat FROM notifications ORDER BY id");
    while (q && sqlite3_step(q.get()) == SQLITE_ROW)
        items_.push_back({static_cast<int>(sqlite3_column_int64(q.get(), 0)), q.ColumnText(1), q.ColumnText(2),
                          q.ColumnText(3), sqlite3_column_int64(q.get(), 4), sqlite3_column_int64(q.get(), 5)});
    return true;
}

void DesktopNotifications::RegisterChannel(const NotificationChannel& channel) {
    for (auto& c : channels_)
        if (c.id == channel.id) {
            c = channel;
            return;
        }
    channels_.push_back(channel);
}

// Changes memory first and then the table, both keyed by id, so an existing id is replaced in
// each. If the table write fails, the item still holds for this run.
void DesktopNotifications::Store(const ScheduledNotification& n) {
    Open();
    auto it = std::find_if(items_.begin(), items_.end(), [&](auto& m) { return m.id == n.id; });
    if (it == items_.end())
        items_.push_back(n);
    else
        *it = n;
    if (!db_) return;
    Stmt up(db_, "INSERT OR REPLACE INTO notifications (id, channel, title, body, fire, repeat) "
                 "VALUES (?1, ?2, ?3, ?4, ?5, ?6)");
    up.Int(1, n.id);
    up.Text(2, n.channel);
    up.Text(3, n.title);
    up.Text(4, n.text);
    up.Int(5, n.fireTime);
    up.Int(6, n.repeatSeconds);
    if (!up || sqlite3_step(up.get()) != SQLITE_DONE)
        Log::Error("notifications: cannot store one: " + std::string(sqlite3_errmsg(db_)));
}

int DesktopNotifications::Send(const ScheduledNotification& notification, int explicitId) {
    Open();
    ScheduledNotification n = notification;
    if (explicitId > 0) {
        n.id = explicitId;
    } else {
        // Takes one more than the highest id in use: ids 1 and 4 give 5, an empty list gives 1.
        // Ids from earlier runs count, as Open has loaded them. Cancelling the highest frees its
        // number for reuse.
        int top = 0;
        for (auto& s : items_) top = std::max(top, s.id);
        n.id = top + 1;
    }
    Store(n);
    return n.id;
}

void DesktopNotifications::Cancel(int id) {
    Open();
    items_.erase(std::remove_if(items_.begin(), items_.end(), [&](auto& m) { return m.id == id; }), items_.end());
    if (!db_) return;
    Stmt del(db_, "DELETE FROM notifications WHERE id = ?1");
    del.Int(1, id);
    if (del) sqlite3_step(del.get());
}

std::vector<ScheduledNotification> DesktopNotifications::Scheduled() const {
    // Loading on first use changes members, hence the cast. The list goes out as a copy, which
    // Poll relies on.
    const_cast<DesktopNotifications*>(this)->Open();
    return items_;
}

bool DesktopNotifications::DesktopReachable() const {
    const char* bus = std::getenv("DBUS_SESSION_BUS_ADDRESS");
    bool hasBus = bus && *bus;
    if (!hasBus) {
        const char* runtime = std::getenv("XDG_RUNTIME_DIR");
        struct stat st {};
        // With no address in the environment, an entry named bus in the runtime directory counts
        // as a session bus. Only its existence is checked; nothing connects to it.
        hasBus = runtime && *runtime && stat((std::string(runtime) + "/bus").c_str(), &st) == 0;
    }
    if (!hasBus) return false;
    // A name with a slash is a path and is not looked up in PATH, the same rule posix_spawnp
    // follows.
    if (program_.find('/') != std::string::npos) return access(program_.c_str(), X_OK) == 0;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "";
    size_t start = 0;
    // For "/usr/bin:/bin" (13 characters) the first turn ends at 8 and the second starts at 9 and
    // ends at 13; start then becomes 14 and the loop stops. Empty entries are skipped.
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        std::string dir = dirs.substr(start, end - start);
        if (!dir.empty() && access((dir + "/" + program_).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

void DesktopNotifications::Show(const ScheduledNotification& n) {
    ++shown;
    if (!DesktopReachable()) {
        Log::Message("notification (no desktop notification service): " + n.title + ": " + n.text);
        return;
    }
    std::string appArg = "--app-name=" + app_;
    // The array points into strings that must live until the spawn call returns, and it must end
    // with a null pointer. No shell is involved, so quotes and spaces in the title or text arrive
    // unchanged.
    std::vector<char*> argv = {program_.data(), appArg.data(), const_cast<char*>(n.title.c_str()),
                               const_cast<char*>(n.text.c_str()), nullptr};
    pid_t pid = 0;
    // Returns an error number, not -1, on failure. The child runs alongside the game, and nothing
    // here waits for it.
    if (posix_spawnp(&pid, program_.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
        Log::Error("notification: cannot start " + program_ + "; " + n.title + ": " + n.text);
        return;
    }
    // Kept so that Reap can collect the exit status; an uncollected child would remain as a zombie
    // process.
    children_.push_back(pid);
}

void DesktopNotifications::Reap() {
    // With WNOHANG, waitpid gives 0 while the child still runs, and only then is the pid kept. A
    // collected child or an error drops it.
    children_.erase(std::remove_if(children_.begin(), children_.end(),
                                   [](pid_t p) { return waitpid(p, nullptr, WNOHANG) != 0; }),
                    children_.end());
}

void DesktopNotifications::Poll() {
    Reap();
    const int64_t now = clock_();
    // Loops over a copy, because Store and Cancel change items_ on the way.
    for (ScheduledNotification n : Scheduled()) {
        // The window is after lastPoll_ up to and including now: with polls at 100 and 101, an
        // item for 101 shows in the second. The first poll of a run shows nothing.
        if (n.fireTime > now) continue;
        // Only what fell due while the game was running is shown; the rest
        // was missed.
        if (polled_ && n.fireTime > lastPoll_) Show(n);
        if (n.repeatSeconds > 0) {
            // Finds the first repeat strictly after now in one step: fire time 100, repeat 60 and
            // now 250 give 150 / 60 + 1 = 3, so the next is 280. Several missed repeats thus lead
            // to one showing at most.
            const int64_t behind = (now - n.fireTime) / n.repeatSeconds + 1;
            n.fireTime += behind * n.repeatSeconds;
            Store(n);
        } else {
            // A one-time item goes once due, shown or missed.
            Cancel(n.id);
        }
    }
    polled_ = true;
    // Uses the time read at the start, so an item falling due during the loop is left for the next
    // poll.
    lastPoll_ = now;
}

}  // namespace gp
