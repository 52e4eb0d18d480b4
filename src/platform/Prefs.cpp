#include "platform/Prefs.h"

#include <sqlite3.h>

#include <pwd.h>
#include <unistd.h>

#include <climits>
#include <ctime>
#include <cstdlib>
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

bool AnyExists(const std::string& base) {
    std::error_code ec;
    for (const char* suffix : {"", "-wal", "-shm", "-journal"})
        if (fs::exists(base + suffix, ec)) return true;
    return false;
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
    fs::path parent = fs::path(filePath).parent_path();
    std::error_code ec;
    if (!parent.empty() && !fs::create_directories(parent, ec) && ec) {
        Log::Error("preferences: cannot create the folder " + parent.string() + ": " + ec.message() +
                   "; values are kept in memory only");
        filePath_.clear();
        return false;
    }
    bool damaged = false;
    if (OpenFile(&damaged)) return true;
    if (damaged) {
        SetAside();
        if (!AnyExists(filePath_) && OpenFile(&damaged)) return true;
    }
    Log::Error("preferences: cannot use " + filePath_ + "; values are kept in memory only");
    filePath_.clear();
    return false;
}

bool Prefs::OpenFile(bool* damaged) {
    *damaged = false;
    int rc = sqlite3_open_v2(filePath_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    auto fail = [&](const std::string& what, int code) {
        // "Read-only" from a file and folder the game may write to is the
        // file's own content speaking (a header that asks for a newer SQLite).
        const bool refusesWrites = (code & 0xff) == SQLITE_READONLY && ::access(filePath_.c_str(), W_OK) == 0 &&
                                   ::access(fs::path(filePath_).parent_path().c_str(), W_OK) == 0;
        *damaged = IsDamage(code) || refusesWrites;
        Log::Error("preferences: " + filePath_ + ": " + what + ": " + sqlite3_errstr(code));
        CloseFile();
        return false;
    };
    auto foreign = [&](const std::string& what) {
        *damaged = true;
        Log::Error("preferences: " + filePath_ + ": " + what);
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
    if (sqlite3_exec(db_, "PRAGMA journal_mode=WAL", nullptr, nullptr, nullptr) != SQLITE_OK ||
        sqlite3_exec(db_, "PRAGMA synchronous=FULL", nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("cannot set up", sqlite3_errcode(db_));
    if (!hasTables &&
        sqlite3_exec(db_,
                     "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER NOT NULL, "
                     "ivalue INTEGER, fvalue REAL, svalue TEXT)",
                     nullptr, nullptr, nullptr) != SQLITE_OK)
        return fail("cannot create the table", sqlite3_errcode(db_));

    // A file SQLite reads but will not write would let play go on and keep
    // none of it, start after start: a write is tried now. Any refusal but
    // "read-only" (a lock held elsewhere) passes; the flushes retry.
    {
        Statement version(db_, "PRAGMA user_version");
        if (!version || sqlite3_step(version.get()) != SQLITE_ROW) return fail("cannot read", sqlite3_errcode(db_));
        const std::string rewrite = "PRAGMA user_version = " + std::to_string(sqlite3_column_int(version.get(), 0));
        const int rc = sqlite3_exec(db_, rewrite.c_str(), nullptr, nullptr, nullptr);
        if ((rc & 0xff) == SQLITE_READONLY) return fail("cannot be written", rc);
    }
    if (!LoadAll()) return fail("cannot read the values", sqlite3_errcode(db_));
    return true;
}

bool Prefs::LoadAll() {
    Statement select(db_, "SELECT key, type, ivalue, fvalue, svalue FROM prefs");
    if (!select) return false;
    std::map<std::string, Value> loaded;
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

void Prefs::SetAside() {
    std::string base = filePath_ + ".damaged-" + Timestamp();
    std::string target = base;
    for (int n = 2; AnyExists(target); ++n) target = base + "-" + std::to_string(n);

    std::error_code ec;
    fs::rename(filePath_, target, ec);
    if (ec) {
        Log::Error("preferences: " + filePath_ + " cannot be read and cannot be moved aside to " + target +
                   ": " + ec.message());
        return;
    }
    // The journal and WAL belong to the damaged file; left in place they
    // could be replayed into the fresh one.
    for (const char* suffix : {"-wal", "-shm", "-journal"}) {
        std::error_code sideEc;
        if (fs::exists(filePath_ + suffix, sideEc)) fs::rename(filePath_ + suffix, target + suffix, sideEc);
    }
    Log::Error("preferences: " + filePath_ + " cannot be read; it was kept as " + target +
               " and play goes on with default values");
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
    failing_ = false;
    scratch_.reset();
}

void Prefs::Close() {
    EndScratch();
    if (!db_) return;
    if (Dirty()) WritePending();
    CloseFile();
    filePath_.clear();
}

bool Prefs::WritePending() {
    auto exec = [this](const char* sql) { return sqlite3_exec(db_, sql, nullptr, nullptr, nullptr) == SQLITE_OK; };
    auto writeAll = [&]() {
        if (!exec("BEGIN IMMEDIATE")) return false;
        if (wipe_ && !exec("DELETE FROM prefs")) return false;
        Statement upsert(db_,
                         "INSERT INTO prefs (key, type, ivalue, fvalue, svalue) VALUES (?1, ?2, ?3, ?4, ?5) "
                         "ON CONFLICT(key) DO UPDATE SET type = excluded.type, ivalue = excluded.ivalue, "
                         "fvalue = excluded.fvalue, svalue = excluded.svalue");
        Statement remove(db_, "DELETE FROM prefs WHERE key = ?1");
        if (!upsert || !remove) return false;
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
            if (sqlite3_step(s) != SQLITE_DONE) return false;
        }
        return exec("COMMIT");
    };

    if (!writeAll()) {
        std::string reason = sqlite3_errmsg(db_);
        const int code = sqlite3_errcode(db_) & 0xff;
        if (!sqlite3_get_autocommit(db_)) exec("ROLLBACK");
        // Damage found only now: every value is in memory, so the damaged
        // file is kept aside and all of them go into a fresh one.
        if ((code == SQLITE_CORRUPT || code == SQLITE_NOTADB) && !startingAfresh_) {
            startingAfresh_ = true;
            bool written = StartAfresh() && WritePending();
            startingAfresh_ = false;
            if (written) return true;
        }
        if (!failing_)
            Log::Error("preferences: cannot write " + filePath_ + ": " + reason +
                       "; the changes stay in memory and are written at a later flush");
        failing_ = true;
        return false;
    }
    if (failing_) Log::Message("preferences: " + filePath_ + " written again");
    failing_ = false;
    pending_.clear();
    wipe_ = false;
    return true;
}

bool Prefs::StartAfresh() {
    Log::Error("preferences: " + filePath_ + " turned out damaged while it was written");
    std::map<std::string, Value> kept = values_;
    CloseFile();
    SetAside();
    bool damaged = false;
    if (AnyExists(filePath_) || !OpenFile(&damaged)) {
        Log::Error("preferences: cannot start " + filePath_ + " afresh; values are kept in memory only");
        return false;
    }
    // OpenFile loaded the fresh file's (no) values over ours; what memory
    // held before is written whole.
    pending_.clear();
    for (const auto& [key, value] : kept) pending_[key] = value;
    values_ = std::move(kept);
    wipe_ = true;
    return true;
}

void Prefs::Save() {
    if (db_ && Dirty() && !scratch_) WritePending();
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
