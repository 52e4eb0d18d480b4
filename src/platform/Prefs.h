#pragma once
// The key-value preference store: everything the game keeps between runs.
//
// Values live in memory; reads never touch the disk. Changes are written to
// one SQLite file (table prefs: key TEXT PRIMARY KEY, type INTEGER with
// 1 int, 2 float, 3 string, and the value in ivalue, fvalue or svalue) by a
// flush, which writes only the keys changed or deleted since the last flush,
// all in one transaction. The file runs in WAL mode, so a crash or power cut
// in the middle of a flush leaves either the old values or the new ones,
// never a broken file.
//
// Who flushes: the game calls Save() where its rules say; the engine calls
// FlushIfDirty() at the end of every frame in which a value changed, at
// scene changes and at exit, so a crash loses at most one frame of writes.
// A flush that fails (disk full, file locked) is logged and leaves the
// changes pending in memory; the next flush tries again.
//
// Types: each key holds one type, int, float or string, the type of its
// last Set. Reading a key as another type returns the caller's default, as
// if the key were missing (a key set by SetFloat reads as the default in
// GetInt). HasKey is true whatever the type.
//
// Before Open, and after Close, the store works in memory only; changes made
// then stay pending and are applied over the file's values by the next Open.
//
// A file that cannot be read (not an SQLite database, a foreign table
// layout, corrupted pages) is never overwritten nor deleted: it is renamed
// to "<name>.damaged-<YYYYMMDD-HHMMSS>" (with "-2", "-3", ... when that
// name is taken), an error names both files, and play goes on with the
// defaults in a fresh file.
//
// Not thread-safe: the game calls it from its one thread. Each game has
// its own, in its Context.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

struct sqlite3;

namespace gp {

class Prefs final {
public:
    Prefs();
    ~Prefs();  // closes, which flushes
    Prefs(const Prefs&) = delete;
    Prefs& operator=(const Prefs&) = delete;

    // The data folder of the program named `folder`: $`variable` (the
    // program's own override), else $XDG_DATA_HOME/`folder`, else
    // ~/.local/share/`folder`. Empty variables count as unset, and so does
    // a relative XDG_DATA_HOME.
    static std::string DefaultDataDir(const char* variable, const std::string& folder);
    // "<dir>/prefs.sqlite".
    static std::string FilePathIn(const std::string& dir);

    // Closes any open file, creates the folders, then loads every value of
    // the file (a damaged file is set aside, see above). False when no file
    // could be used at all; the store then keeps working in memory.
    bool Open(const std::string& filePath);
    // Flushes and detaches from the file; values stay readable in memory.
    void Close();
    // Back to a store as at start: detached from its file without a flush
    // (pending changes are dropped, the file is left as it is) and empty.
    void Reset();
    bool IsOpen() const { return db_ != nullptr; }
    const std::string& FilePath() const { return filePath_; }

    int GetInt(const std::string& key, int def = 0) const;
    float GetFloat(const std::string& key, float def = 0) const;
    std::string GetString(const std::string& key, const std::string& def = "") const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    void SetString(const std::string& key, const std::string& value);
    bool HasKey(const std::string& key) const;
    // The type a key holds now (None when absent), and every key in order.
    enum class Type { None, Int, Float, String };
    Type TypeOf(const std::string& key) const;
    std::vector<std::string> Keys() const;
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes pending changes now (nothing happens without an open file).
    void Save();

    // A rehearsal: from BeginScratch on, values change in memory only and
    // nothing reaches the file; EndScratch puts every value back as it was
    // at BeginScratch, as if nothing had happened. `blank` starts the
    // rehearsal from an empty store (a new player) rather than a copy of
    // the values. Changes made before BeginScratch are written first.
    // Closing the store ends a rehearsal. Used to try out a level without
    // touching the player's progress.
    void BeginScratch(bool blank = false);
    void EndScratch();
    bool inScratch() const { return scratch_ != nullptr; }
    // True while changes have not reached the file.
    bool Dirty() const { return wipe_ || !pending_.empty(); }
    void FlushIfDirty();

private:
    using Value = std::variant<int, float, std::string>;

    void Set(const std::string& key, Value value);
    bool OpenFile(bool* damaged);
    bool LoadAll();
    void SetAside();
    void CloseFile();
    bool WritePending();
    bool StartAfresh();

    std::map<std::string, Value> values_;
    // Changes not yet in the file: a value to write, or nullopt to delete.
    std::map<std::string, std::optional<Value>> pending_;
    bool wipe_ = false;  // DeleteAll since the last flush: clear the table first
    bool failing_ = false;
    bool startingAfresh_ = false;  // a damaged file is being replaced during a flush  // the last flush failed; log again only after a success
    std::string filePath_;
    sqlite3* db_ = nullptr;
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;  // the values as they were when a rehearsal began
};

}  // namespace gp
