#include "platform/Prefs.h"

#include <sqlite3.h>

#include <pwd.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <iterator>
#include <system_error>

#include "platform/Log.h"

namespace gp {
namespace {

namespace fs = std::filesystem;

enum TypeCode { TypeInt = 1, TypeFloat = 2, TypeString = 3 };

// Waiting longer than this for a lock would stall a frame; a flush that
// cannot get the lock in time simply retries at the next one.
constexpr int BusyTimeoutMs = 50;

class Statement final {
public:
    Statement(sqlite3* db, const char* sql) {
        if (sqlite3_prepare_v2(db, sql, -1, &stmt_, nullptr) != SQLITE_OK) stmt_ = nullptr;
    }
    ~Statement() { sqlite3_finalize(stmt_); }
    Statement(const Statement&) = delete;
    Statement& operator=(const Statement&) = delete;
    sqlite3_stmt* get() const { return stmt_; }
    explicit operator bool() const { return stmt_ != nullptr; }

private:
    sqlite3_stmt* stmt_ = nullptr;
};

const char* EnvOrNull(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

std::string HomeDir() {
    if (const char* home = EnvOrNull("HOME")) return home;
    if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
    return ".";
}

std::string Timestamp() {
    std::time_t now = std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    char text[32];
    std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
    return text;
}

constexpr const char* kCompanions[] = {"-wal", "-shm", "-journal"};

// Writes the file's version number as it is: a write that changes no
// value, to learn whether the file takes writes. SQLite's result, or -1
// when the number cannot be read.
int RewriteVersion(sqlite3* db) {
    int version = 0;
    {
        Statement read(db, "PRAGMA user_version");
        if (!read || sqlite3_step(read.get()) != SQLITE_ROW) return -1;
        version = sqlite3_column_int(read.get(), 0);
    }
    const std::string rewrite = "PRAGMA user_version = " + std::to_string(version);
    return sqlite3_exec(db, rewrite.c_str(), nullptr, nullptr, nullptr);
}

bool AnyExists(const std::string& base) {
    std::error_code ec;
    if (fs::exists(fs::symlink_status(base, ec))) return true;
    for (const char* suffix : kCompanions)
        if (fs::exists(fs::symlink_status(base + suffix, ec))) return true;
    return false;
}

// The first of the file and the files SQLite keeps beside it that is there
// and is not a regular file (a link is followed). SQLite itself would open
// it: a FIFO as the journal stops the open for good, a device as the file
// takes every write and keeps none.
std::string FirstOddFile(const std::string& base) {
    for (const std::string& path : {base, base + kCompanions[0], base + kCompanions[1], base + kCompanions[2]}) {
        struct stat st {};
        if (::stat(path.c_str(), &st) == 0 && !S_ISREG(st.st_mode)) return path;
    }
    return "";
}

// Nothing in the write-ahead log but what the file holds already: no log,
// or an empty one. Only then does the file read as it lies give every value.
bool LogIsEmpty(const std::string& base) {
    struct stat st {};
    if (::stat((base + kCompanions[0]).c_str(), &st) != 0) return errno == ENOENT;
    return S_ISREG(st.st_mode) && st.st_size == 0;
}

// "file:" and the path, escaped as SQLite's URIs want, opened as it lies:
// no locks, no shared memory, no log, nothing written.
std::string AsItLiesUri(const std::string& path) {
    std::string uri = "file:";
    for (unsigned char c : path) {
        if (std::isalnum(c) || std::strchr("/-._~", c)) {
            uri += char(c);
        } else {
            char hex[4];
            std::snprintf(hex, sizeof hex, "%%%02X", c);
            uri += hex;
        }
    }
    return uri + "?immutable=1";
}

// The system's error where it tells the problem, else nothing. SQLite
// keeps the system's error only for failures to open and for I/O errors (a
// full disk often shows as a failed write of the shared memory), and even
// then it is the error of SQLite's last call, which may be a probe for a
// file that is not there.
std::optional<Prefs::Problem> ProblemOfSystemError(int systemError) {
    switch (systemError) {
        case ENOSPC:
        case EDQUOT:
        case EFBIG: return Prefs::Problem::DiskFull;
        case EROFS:
        case EACCES:
        case EPERM: return Prefs::Problem::ReadOnly;
        case EISDIR:
        case ENOTDIR:
        case EEXIST: return Prefs::Problem::NotAFile;
        case EIO: return Prefs::Problem::DiskError;
        default: return std::nullopt;
    }
}

// What the folder itself says: mounted read-only, not writable by us, or
// without a free block.
std::optional<Prefs::Problem> ProblemOfFolder(const std::string& folder) {
    struct statvfs fs {};
    if (::statvfs(folder.c_str(), &fs) == 0) {
        if (fs.f_flag & ST_RDONLY) return Prefs::Problem::ReadOnly;
        if ((::geteuid() == 0 ? fs.f_bfree : fs.f_bavail) == 0) return Prefs::Problem::DiskFull;
    }
    if (::access(folder.c_str(), W_OK) != 0 && (errno == EACCES || errno == EROFS)) return Prefs::Problem::ReadOnly;
    return std::nullopt;
}

Prefs::Problem ProblemOfCode(int code) {
    switch (code & 0xff) {
        case SQLITE_FULL: return Prefs::Problem::DiskFull;
        case SQLITE_READONLY:
        case SQLITE_PERM:
        case SQLITE_AUTH:
        case SQLITE_CANTOPEN: return Prefs::Problem::ReadOnly;
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_PROTOCOL: return Prefs::Problem::InUse;
        case SQLITE_CORRUPT:
        case SQLITE_NOTADB: return Prefs::Problem::Damaged;
        case SQLITE_IOERR: return Prefs::Problem::DiskError;
        default: return Prefs::Problem::Other;
    }
}

// Errors that say the file itself is unusable, as opposed to a passing
// problem (locked, disk full, no permission) that must not cost the player
// their file. The statements the store runs on opening are fixed and
// valid, so any other failure (a broken schema gives a plain SQLITE_ERROR)
// comes from the file's content; left in place, such a file would refuse
// every later start too, and no progress could ever be kept again.
bool IsDamage(int code) {
    switch (code & 0xff) {
        case SQLITE_BUSY:
        case SQLITE_LOCKED:
        case SQLITE_NOMEM:
        case SQLITE_READONLY:
        case SQLITE_INTERRUPT:
        case SQLITE_IOERR:
        case SQLITE_FULL:
        case SQLITE_CANTOPEN:
        case SQLITE_PROTOCOL:
        case SQLITE_PERM:
        case SQLITE_AUTH:
            return false;
        default:
            return code != SQLITE_OK;
    }
}

}  // namespace

struct Prefs::Scratch {
    std::map<std::string, Value> values;
    std::map<std::string, std::optional<Value>> pending;
    bool wipe = false;
};

// Why an open or a write failed, taken from the connection at once (a
// statement finalised afterwards resets its error to "not an error").
struct Prefs::Failure {
    bool damaged = false;
    Problem problem = Problem::None;
    std::string words;

    void From(sqlite3* db, const std::string& file, const std::string& what, int code) {
        words = what + ": " + (db && sqlite3_errcode(db) != SQLITE_OK ? sqlite3_errmsg(db) : sqlite3_errstr(code));
        const int primary = code & 0xff;
        const int systemError = sqlite3_system_errno(db);
        if (primary != SQLITE_IOERR && primary != SQLITE_CANTOPEN) {
            problem = ProblemOfCode(code);
        } else if (auto said = ProblemOfSystemError(systemError)) {
            problem = *said;
            words += std::string(" (") + std::strerror(systemError) + ")";
        } else {
            problem = ProblemOfFolder(fs::path(file).parent_path().string()).value_or(ProblemOfCode(code));
        }
    }
};

Prefs::Prefs() = default;
Prefs::~Prefs() { Close(); }

std::string Prefs::DefaultDataDir(const char* variable, const std::string& folder) {
    if (const char* dir = variable ? EnvOrNull(variable) : nullptr) return dir;
    // The base-directory rules: a relative XDG_DATA_HOME is invalid and ignored,
    // so the save file never depends on the folder the game was started in.
    if (const char* xdg = EnvOrNull("XDG_DATA_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/" + folder;
    return HomeDir() + "/.local/share/" + folder;
}

std::string Prefs::FilePathIn(const std::string& dir) { return dir + "/prefs.sqlite"; }

bool Prefs::Open(const std::string& filePath) {
    Close();
    filePath_ = filePath;
    status_ = {};
    keptAside_.clear();
    read_ = neverWrite_ = carriedOver_ = false;
    retryIn_ = kRetryFlushes;
    if (Attach()) return true;
    if (neverWrite_)
        Log::Error("preferences: " + filePath_ + " cannot be read; play goes on with default values, and nothing is written to it in this run");
    else if (read_)
        Log::Error("preferences: " + filePath_ + " is read but cannot be written; play goes on with its values, the changes are kept in memory and writing is tried again");
    else
        Log::Error("preferences: " + filePath_ + " cannot be used; values are kept in memory and writing is tried again");
    return false;
}

bool Prefs::Attach() {
    const fs::path parent = fs::path(filePath_).parent_path();
    std::error_code ec;
    if (!parent.empty() && !fs::create_directories(parent, ec) && ec) {
        Trouble(ProblemOfSystemError(ec.value()).value_or(Problem::Other), parent.string(),
                "cannot create the folder: " + ec.message());
        return false;
    }
    Failure why;
    if (const std::string odd = FirstOddFile(filePath_); !odd.empty()) {
        // The odd one is never opened: the file's values are read as it
        // lies, and writing waits until the odd one is gone.
        const bool there = odd != filePath_ && fs::exists(filePath_, ec);
        if (there && !read_ && OpenFile(Access::AsItLies, why)) read_ = true;
        if (there && !read_) neverWrite_ = true;
        Trouble(Problem::NotAFile, odd, "is not a regular file", there && !read_);
        return false;
    }
    if (OpenFile(Access::Write, why)) {
        read_ = true;
        Untroubled();
        return true;
    }
    if (why.damaged) {
        // What can still be read of it, opened read-only, is the player's
        // progress: it goes into the fresh file (a file SQLite reads but
        // will not write is read whole).
        Failure readWhy;
        if (!read_ && OpenFile(Access::Read, readWhy)) read_ = true;
        std::string notMoved;
        if (!SetAside(notMoved)) {
            // Nothing is written until it can be kept aside.
            Trouble(Problem::Damaged, filePath_, why.words + "; " + notMoved, !read_);
            return false;
        }
        // Values read from it, now or before it went bad, go into the
        // fresh file.
        std::map<std::string, Value> kept = values_;
        if (OpenFile(Access::Write, why)) {
            if (read_) WriteWhole(std::move(kept));
            carriedOver_ = read_;
            Untroubled();
            return true;
        }
        Trouble(why.problem, filePath_, why.words);
        return false;
    }
    if (!read_ && fs::exists(filePath_, ec)) {
        Failure readWhy;
        if (OpenFile(Access::Read, readWhy) || (LogIsEmpty(filePath_) && OpenFile(Access::AsItLies, readWhy))) {
            read_ = true;
        } else if (readWhy.damaged) {
            // Set aside once the folder lets it be.
            Trouble(Problem::Damaged, filePath_, why.words + "; read-only: " + readWhy.words, true);
            return false;
        } else {
            neverWrite_ = true;
        }
    }
    Trouble(why.problem, filePath_, why.words, !read_ && neverWrite_);
    return false;
}

bool Prefs::OpenFile(Access access, Failure& why) {
    why = {};
    const bool write = access == Access::Write;
    const int flags = write                      ? SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE
                      : access == Access::Read ? SQLITE_OPEN_READONLY
                                               : SQLITE_OPEN_READONLY | SQLITE_OPEN_URI;
    const std::string name = access == Access::AsItLies ? AsItLiesUri(filePath_) : filePath_;
    int rc = sqlite3_open_v2(name.c_str(), &db_, flags, nullptr);
    auto fail = [&](const std::string& what, int code) {
        why.From(db_, filePath_, what, code);
        // "Read-only" from a file and folder the game may write to is the
        // file's own content speaking (a header that asks for a newer SQLite).
        const bool refusesWrites = write && (code & 0xff) == SQLITE_READONLY &&
                                   ::access(filePath_.c_str(), W_OK) == 0 &&
                                   ::access(fs::path(filePath_).parent_path().c_str(), W_OK) == 0;
        why.damaged = IsDamage(code) || refusesWrites;
        if (why.damaged) why.problem = Problem::Damaged;
        CloseFile();
        return false;
    };
    auto foreign = [&](const std::string& what) {
        why.damaged = true;
        why.problem = Problem::Damaged;
        why.words = what;
        CloseFile();
        return false;
    };
    if (rc != SQLITE_OK) return fail("cannot open", rc);
    sqlite3_busy_timeout(db_, BusyTimeoutMs);

    // integrity_check reads every page and holds each index against its
    // table, so a file that is not a database, has broken pages or a broken
    // index is caught here rather than at the first write of play (the
    // lighter quick_check lets a broken index through).
    {
        Statement check(db_, "PRAGMA integrity_check");
        if (!check) return fail("cannot read", sqlite3_errcode(db_));
        int step = sqlite3_step(check.get());
        if (step != SQLITE_ROW) return fail("cannot read", step);
        auto result = reinterpret_cast<const char*>(sqlite3_column_text(check.get(), 0));
        if (!result || std::string(result) != "ok")
            return foreign(std::string("damaged pages: ") + (result ? result : "?"));
    }
    bool hasTables = false;
    {
        Statement tables(db_, "SELECT count(*) FROM sqlite_schema WHERE type = 'table'");
        if (!tables || sqlite3_step(tables.get()) != SQLITE_ROW) return fail("cannot read", sqlite3_errcode(db_));
        hasTables = sqlite3_column_int(tables.get(), 0) > 0;
    }
    // Only a file known to be ours is changed: a foreign database is set
    // aside exactly as it was found.
    if (hasTables) {
        static const char* const expected[] = {"key", "type", "ivalue", "fvalue", "svalue"};
        Statement columns(db_, "SELECT name, pk FROM pragma_table_info('prefs') ORDER BY cid");
        if (!columns) return fail("cannot read", sqlite3_errcode(db_));
        size_t n = 0;
        bool matches = true;
        while (sqlite3_step(columns.get()) == SQLITE_ROW) {
            auto name = reinterpret_cast<const char*>(sqlite3_column_text(columns.get(), 0));
            bool pk = sqlite3_column_int(columns.get(), 1) != 0;
            if (n >= std::size(expected) || !name || std::string(name) != expected[n] || pk != (n == 0))
                matches = false;
            ++n;
        }
        if (!matches || n != std::size(expected))
            return foreign("not a preference file (no table prefs with the expected columns)");
    }
    if (write) {
        if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
            sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
            return fail("cannot set up", sqlite3_errcode(db_));
        if (!hasTables &&
            sqlite3_exec(db_,
                         "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, "
                         "ivalue INTEGER, fvalue REAL, svalue TEXT)",
                         nullptr, nullptr, nullptr) != SQLITE_OK)
            return fail("cannot create the table", sqlite3_errcode(db_));

        // A file SQLite reads but will not write would let play go on and
        // keep none of it, start after start: a write is tried now. Any
        // refusal but "read-only" (a lock held elsewhere) passes; the
        // flushes retry.
        const int rewritten = RewriteVersion(db_);
        if (rewritten == -1) return fail("cannot read", sqlite3_errcode(db_));
        if ((rewritten & 0xff) == SQLITE_READONLY) return fail("cannot be written", rewritten);
    }
    // A file without tables (made, never written) holds no values.
    if (!LoadAll(hasTables || write)) return fail("cannot read the values", sqlite3_errcode(db_));
    if (!write) CloseFile();
    return true;
}

bool Prefs::LoadAll(bool fromTable) {
    std::map<std::string, Value> loaded;
    Statement select(db_, fromTable ? "SELECT key, type, ivalue, fvalue, svalue FROM prefs" : "SELECT 1 WHERE 0");
    if (!select) return false;
    int rc;
    while ((rc = sqlite3_step(select.get())) == SQLITE_ROW) {
        sqlite3_stmt* s = select.get();
        auto keyText = reinterpret_cast<const char*>(sqlite3_column_text(s, 0));
        if (!keyText) continue;
        std::string key(keyText, static_cast<size_t>(sqlite3_column_bytes(s, 0)));
        switch (sqlite3_column_int(s, 1)) {
            case TypeInt: {
                sqlite3_int64 v = sqlite3_column_int64(s, 2);
                loaded[key] = static_cast<int>(v < INT_MIN ? INT_MIN : v > INT_MAX ? INT_MAX : v);
                break;
            }
            case TypeFloat: loaded[key] = static_cast<float>(sqlite3_column_double(s, 3)); break;
            case TypeString: {
                auto text = reinterpret_cast<const char*>(sqlite3_column_text(s, 4));
                loaded[key] = text ? std::string(text, static_cast<size_t>(sqlite3_column_bytes(s, 4)))
                                   : std::string();
                break;
            }
            default:
                Log::Error("preferences: " + filePath_ + ": key \"" + key + "\" has unknown type " +
                           std::to_string(sqlite3_column_int(s, 1)) + "; ignored");
        }
    }
    if (rc != SQLITE_DONE) return false;

    // Changes made before this Open (memory-only play) win over the file.
    if (wipe_) loaded.clear();
    for (const auto& [key, change] : pending_) {
        if (change)
            loaded[key] = *change;
        else
            loaded.erase(key);
    }
    values_ = std::move(loaded);
    return true;
}

bool Prefs::SetAside(std::string& why) {
    std::string base = filePath_ + ".damaged-" + Timestamp();
    std::string target = base;
    for (int n = 2; AnyExists(target); ++n) target = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(filePath_, target, ec);
    if (ec) {
        why = "cannot be moved aside to " + target + ": " + ec.message();
        return false;
    }
    // The journal and WAL belong to the damaged file; left in place they
    // could be replayed into the fresh one.
    for (const char* suffix : kCompanions) {
        std::error_code sideEc;
        if (fs::exists(filePath_ + suffix, sideEc)) fs::rename(filePath_ + suffix, target + suffix, sideEc);
    }
    keptAside_ = target;
    Log::Error("preferences: " + filePath_ + " is damaged; it was kept as " + target +
               (read_ ? " and the values read from it go into a fresh file" : " and play goes on with default values"));
    return true;
}

void Prefs::CloseFile() {
    // close_v2: a failing open closes while its statements are still in
    // scope; the connection goes once they are finalised.
    if (db_) sqlite3_close_v2(db_);
    db_ = nullptr;
}

void Prefs::BeginScratch(bool blank) {
    if (scratch_) return;
    Save();
    scratch_ = std::make_unique<Scratch>(Scratch{values_, pending_, wipe_});
    pending_.clear();
    wipe_ = false;
    if (blank) values_.clear();
}

void Prefs::EndScratch() {
    if (!scratch_) return;
    values_ = std::move(scratch_->values);
    pending_ = std::move(scratch_->pending);
    wipe_ = scratch_->wipe;
    scratch_.reset();
}

void Prefs::Reset() {
    CloseFile();
    filePath_.clear();
    values_.clear();
    pending_.clear();
    wipe_ = false;
    read_ = neverWrite_ = carriedOver_ = false;
    status_ = {};
    keptAside_.clear();
    scratch_.reset();
}

void Prefs::Close() {
    EndScratch();
    // A last try for changes that never reached the file.
    if (Dirty() && MayRetry()) Attach();
    if (db_ && Dirty()) WritePending();
    CloseFile();
    filePath_.clear();
}

bool Prefs::WriteAll(Failure& why) {
    auto exec = [this](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr); };
    auto failed = [&](const char* what, int code) {
        why.From(db_, filePath_, what, code);
        return false;
    };
    if (int rc = exec("BEGIN IMMEDIATE"); rc != SQLITE_OK) return failed("cannot write", rc);
    if (wipe_)
        if (int rc = exec("DELETE FROM prefs"); rc != SQLITE_OK) return failed("cannot write", rc);
    Statement upsert(db_,
                     "INSERT INTO prefs (key, type, ivalue, fvalue, svalue) VALUES (?1, ?2, ?3, ?4, ?5) "
                     "ON CONFLICT(key) DO UPDATE SET type = excluded.type, ivalue = excluded.ivalue, "
                     "fvalue = excluded.fvalue, svalue = excluded.svalue");
    if (!upsert) return failed("cannot write", sqlite3_errcode(db_));
    Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
    if (!remove) return failed("cannot write", sqlite3_errcode(db_));
    for (const auto& [key, change] : pending_) {
        sqlite3_stmt* s = change ? upsert.get() : remove.get();
        sqlite3_reset(s);
        sqlite3_clear_bindings(s);
        sqlite3_bind_text(s, 1, key.data(), static_cast<int>(key.size()), SQLITE_STATIC);
        if (change) {
            if (auto* i = std::get_if<int>(&*change)) {
                sqlite3_bind_int(s, 2, TypeInt);
                sqlite3_bind_int(s, 3, *i);
            } else if (auto* f = std::get_if<float>(&*change)) {
                sqlite3_bind_int(s, 2, TypeFloat);
                sqlite3_bind_double(s, 4, *f);
            } else {
                const auto& text = std::get<std::string>(*change);
                sqlite3_bind_int(s, 2, TypeString);
                sqlite3_bind_text(s, 5, text.data(), static_cast<int>(text.size()), SQLITE_STATIC);
            }
        }
        if (int rc = sqlite3_step(s); rc != SQLITE_DONE) return failed("cannot write", rc);
    }
    if (int rc = exec("COMMIT"); rc != SQLITE_OK) return failed("cannot write", rc);
    return true;
}

bool Prefs::WritePending() {
    Failure why;
    if (!WriteAll(why)) {
        if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
        // Damage found only now: every value is in memory, so the damaged
        // file is kept aside and all of them go into a fresh one.
        if (why.problem == Problem::DiskError) why.problem = AskAfresh().value_or(why.problem);
        if (why.problem == Problem::Damaged && !startingAfresh_) {
            startingAfresh_ = true;
            bool written = StartAfresh() && WritePending();
            startingAfresh_ = false;
            if (written) return true;
            if (!db_) return false;
        }
        Trouble(why.problem, filePath_, why.words + "; the changes stay in memory and are written at a later flush");
        return false;
    }
    Untroubled();
    pending_.clear();
    wipe_ = false;
    return true;
}

std::optional<Prefs::Problem> Prefs::AskAfresh() const {
    // A write that fails with a bare I/O error does not say why (SQLite
    // keeps the system's error of its last call only): a connection of its
    // own asks SQLite whether the file takes a write at all, one that
    // changes no value.
    sqlite3* probe = nullptr;
    std::optional<Problem> said;
    if (sqlite3_open_v2(filePath_.c_str(), &probe, SQLITE_OPEN_READWRITE, nullptr) == SQLITE_OK) {
        sqlite3_busy_timeout(probe, BusyTimeoutMs);
        // Taking the write lock is not enough: SQLite grants it on a
        // read-only file too.
        const int rc = RewriteVersion(probe);
        if ((rc & 0xff) == SQLITE_READONLY) said = Problem::ReadOnly;
        if ((rc & 0xff) == SQLITE_FULL) said = Problem::DiskFull;
    }
    sqlite3_close_v2(probe);
    return said ? said : ProblemOfFolder(fs::path(filePath_).parent_path().string());
}

bool Prefs::StartAfresh() {
    Log::Error("preferences: " + filePath_ + " turned out damaged while it was written");
    std::map<std::string, Value> kept = values_;
    CloseFile();
    std::string notMoved;
    Failure why;
    if (!SetAside(notMoved)) {
        Trouble(Problem::Damaged, filePath_, notMoved);
        return false;
    }
    if (!OpenFile(Access::Write, why)) {
        Trouble(why.problem, filePath_, "cannot start afresh: " + why.words);
        return false;
    }
    WriteWhole(std::move(kept));
    carriedOver_ = true;
    return true;
}

void Prefs::WriteWhole(std::map<std::string, Value> kept) {
    // Opening a fresh file loaded its (no) values over ours; what memory
    // held before is written whole at the next flush.
    pending_.clear();
    for (const auto& [key, value] : kept) pending_[key] = value;
    values_ = std::move(kept);
    wipe_ = true;
}

void Prefs::Trouble(Problem problem, const std::string& path, const std::string& detail, bool unread) {
    const bool news = status_.problem != problem || status_.path != path || status_.unread != unread;
    status_ = {problem, unread, path, detail};
    if (news) Log::Error("preferences: " + path + ": " + detail);
}

void Prefs::Untroubled() {
    if (status_.problem != Problem::None) Log::Message("preferences: " + filePath_ + " can be written again");
    status_ = {};
}

void Prefs::Save() {
    if (scratch_ || !Dirty()) return;
    if (MayRetry()) {
        if (--retryIn_ > 0) return;
        retryIn_ = kRetryFlushes;
        if (!Attach()) return;
    }
    if (db_) WritePending();
}

void Prefs::FlushIfDirty() { Save(); }
void Prefs::Set(const std::string& key, Value value) {
    auto it = values_.find(key);
    if (it != values_.end() && it->second == value) return;
    values_[key] = value;
    pending_[key] = std::move(value);
}

void Prefs::SetInt(const std::string& key, int value) { Set(key, value); }
void Prefs::SetFloat(const std::string& key, float value) { Set(key, value); }
void Prefs::SetString(const std::string& key, const std::string& value) { Set(key, value); }

int Prefs::GetInt(const std::string& key, int def) const {
    auto it = values_.find(key);
    const int* v = it == values_.end() ? nullptr : std::get_if<int>(&it->second);
    return v ? *v : def;
}

float Prefs::GetFloat(const std::string& key, float def) const {
    auto it = values_.find(key);
    const float* v = it == values_.end() ? nullptr : std::get_if<float>(&it->second);
    return v ? *v : def;
}

std::string Prefs::GetString(const std::string& key, const std::string& def) const {
    auto it = values_.find(key);
    const std::string* v = it == values_.end() ? nullptr : std::get_if<std::string>(&it->second);
    return v ? *v : def;
}

bool Prefs::HasKey(const std::string& key) const { return values_.count(key) != 0; }

Prefs::Type Prefs::TypeOf(const std::string& key) const {
    auto it = values_.find(key);
    if (it == values_.end()) return Type::None;
    if (std::holds_alternative<int>(it->second)) return Type::Int;
    if (std::holds_alternative<float>(it->second)) return Type::Float;
    return Type::String;
}

std::vector<std::string> Prefs::Keys() const {
    std::vector<std::string> keys;
    keys.reserve(values_.size());
    for (auto& [k, v] : values_) keys.push_back(k);
    return keys;
}

void Prefs::DeleteKey(const std::string& key) {
    // Without a file the key may still be in the one the next Open loads.
    if (values_.erase(key) == 0 && db_) return;
    pending_[key] = std::nullopt;
}

void Prefs::DeleteAll() {
    values_.clear();
    pending_.clear();
    wipe_ = true;
}

}  // namespace gp
