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
//
// Types: each key holds one type, int, float or string, the type of its
// last Set. Reading a key as another type returns the caller's default, as
// if the key were missing (a key set by SetFloat reads as the default in
// GetInt). HasKey is true whatever the type.
//
// Before Open, and after Close, the store works in memory only; changes made
// then stay pending and are applied over the file's values by the next Open.
//
// When the file cannot be written (the disk is full, the folder or the file
// is read-only, another program holds it) the store still reads what it
// can: the file is opened read-only, or as it lies on the disk when SQLite
// cannot even set up its shared memory there, so play goes on with the
// player's values, never a new player's. The changes stay pending in
// memory and the store keeps trying: a failed flush is tried again at the
// next, and a file it could only read is opened for writing again every
// kRetryFlushes flushes and at Close. status() says what stands in the way,
// for the game to tell the player; it is logged once each time it changes.
//
// A file, or one SQLite keeps beside it (-wal, -shm, -journal), that is
// not a regular file (a FIFO, a device, a folder) is found before SQLite
// opens anything: a FIFO would stop the game in the open, a device would
// take the writes and keep none. The file is then only read as it lies, and
// the odd one is left alone.
//
// A file that exists but cannot be read at all is never written to in this
// run: the store would otherwise put a new player's values over the
// player's progress the moment the disk let it.
//
// A file that cannot be used (not an SQLite database, a foreign table
// layout, corrupted pages, a format SQLite reads but will not write) is
// never overwritten nor deleted: it is renamed to
// "<name>.damaged-<YYYYMMDD-HHMMSS>" (with "-2", "-3", ... when that name
// is taken), an error names both files, and play goes on in a fresh file
// (keptAside() names where it went): with every value when a read-only
// open still reads them all (carriedOver()), else with the defaults. When
// it cannot be renamed (a read-only folder) nothing is written until it can.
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
    // the file (a damaged file is set aside, see above). False when the file
    // cannot be written now; its values are read where they can be (see
    // status()), and the store keeps working in memory and keeps trying.
    bool Open(const std::string& filePath);
    // Flushes (opening the file for writing once more if need be) and
    // detaches from the file; values stay readable in memory.
    void Close();
    // Back to a store as at start: detached from its file without a flush
    // (pending changes are dropped, the file is left as it is) and empty.
    void Reset();
    // Open for writing.
    bool IsOpen() const { return db_ != nullptr; }
    // The file given to Open, also while it cannot be written; empty
    // before Open and after Close.
    const std::string& FilePath() const { return filePath_; }

    // What keeps changes from reaching the file, in terms a player can be
    // told. None also when no file is in use.
    enum class Problem {
        None,
        DiskFull,   // no room on the disk (or the user's quota is used up)
        ReadOnly,   // the folder or the file refuses writes
        NotAFile,   // the file, one beside it or its folder is something other than a regular file
        Damaged,    // the file is damaged and cannot be set aside yet
        InUse,      // another program holds the file
        DiskError,  // the disk reports an error reading or writing
        Other,      // anything else SQLite refuses
    };
    struct Status {
        Problem problem = Problem::None;
        // The file's values could not be read at all: play goes on with
        // defaults. For a file that is there but unreadable nothing is
        // ever written to it in this run.
        bool unread = false;
        std::string path;    // the file or folder the problem is with
        std::string detail;  // SQLite's or the system's own words
    };
    const Status& status() const { return status_; }
    // Where this Open kept a damaged file ("" when it found none).
    const std::string& keptAside() const { return keptAside_; }
    // The values read from that file, in full, went into the fresh one.
    bool carriedOver() const { return carriedOver_; }
    // How many flushes with changes pending pass between tries to open for
    // writing a file that could only be read: about two seconds of frames.
    static constexpr int kRetryFlushes = 120;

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

    enum class Access { Write, Read, AsItLies };
    struct Failure;

    void Set(const std::string& key, Value value);
    bool Attach();
    bool OpenFile(Access access, Failure& why);
    bool LoadAll(bool fromTable);
    bool SetAside(std::string& why);
    void CloseFile();
    bool WritePending();
    bool WriteAll(Failure& why);
    bool StartAfresh();
    void WriteWhole(std::map<std::string, Value> kept);
    std::optional<Problem> AskAfresh() const;
    bool MayRetry() const { return !db_ && !filePath_.empty() && !neverWrite_; }
    void Trouble(Problem problem, const std::string& path, const std::string& detail, bool unread = false);
    void Untroubled();

    std::map<std::string, Value> values_;
    // Changes not yet in the file: a value to write, or nullopt to delete.
    std::map<std::string, std::optional<Value>> pending_;
    bool wipe_ = false;  // DeleteAll since the last flush: clear the table first
    bool startingAfresh_ = false;  // a damaged file is being replaced during a flush
    bool read_ = false;            // the file's values are in memory
    bool neverWrite_ = false;      // the file is there but could not be read
    bool carriedOver_ = false;     // the kept-aside file's values are in the fresh one
    int retryIn_ = kRetryFlushes;  // flushes until the next try to open for writing
    Status status_;
    std::string keptAside_;
    std::string filePath_;
    sqlite3* db_ = nullptr;
    struct Scratch;
    std::unique_ptr<Scratch> scratch_;  // the values as they were when a rehearsal began
};

}  // namespace gp
