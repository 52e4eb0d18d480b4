#include "platform/Prefs.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <map>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "platform/Log.h"
#include "support/FaultyDisk.h"
#include "support/RunBinary.h"

#include <sys/stat.h>

namespace gp {
namespace {

namespace fs = std::filesystem;

// GoogleTest builds a new fixture object for each test, so every test has its own temp_ and starts
// with file_ pointing into that folder. Nothing is created at file_ here; the tests do that
// through Prefs or by writing bytes.
class PrefsTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = temp_.path();
        file_ = Prefs::FilePathIn(dir_.string());
    }

    static void WriteBytes(const fs::path& path, const std::string& bytes) {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the bytes can be read back as soon as the function returns.
        std::ofstream(path, std::ios::binary) << bytes;
    }
    static std::string ReadBytes(const fs::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    // Files next to prefs.sqlite whose name starts with "prefs.sqlite.damaged-".
    std::vector<fs::path> Damaged() const {
        std::vector<fs::path> found;
        for (const auto& entry : fs::directory_iterator(dir_)) {
            std::string name = entry.path().filename().string();
            // rfind with position 0 can match only at the start, which makes it a prefix test.
            // SQLite's -wal and -shm companions are left out so that one kept database counts as
            // one file.
            if (name.rfind("prefs.sqlite.damaged-", 0) == 0 && name.find("-wal") == std::string::npos &&
                name.find("-shm") == std::string::npos)
                found.push_back(entry.path());
        }
        return found;
    }
    // Runs SQL on the file through a connection of its own, as another
    // program would.
    void Sql(const std::string& sql) const {
        sqlite3* db = nullptr;
        ASSERT_EQ(sqlite3_open(file_.c_str(), &db), SQLITE_OK);
        char* error = nullptr;
        int rc = sqlite3_exec(db, sql.c_str(), nullptr, nullptr, &error);
        // The message is copied before sqlite3_free releases its buffer. The pointer stays null
        // when the statement succeeds, hence the empty fallback.
        std::string message = error ? error : "";
        sqlite3_free(error);
        sqlite3_close(db);
        // Checked only after the connection is closed, so a failing statement does not leave a
        // second connection open on the file. A failed ASSERT returns from this helper alone; the
        // calling test goes on.
        ASSERT_EQ(rc, SQLITE_OK) << message;
    }
    // Counts rows through a new connection, so it sees only what has been committed, not what a
    // Prefs object still holds in memory.
    int RowsInFile() const {
        sqlite3* db = nullptr;
        sqlite3_open(file_.c_str(), &db);
        sqlite3_stmt* s = nullptr;
        sqlite3_prepare_v2(db, "SELECT count(*) FROM prefs", -1, &s, nullptr);
        // If the table is missing, the prepare leaves s null, the step then returns an error code
        // instead of SQLITE_ROW, and the result is -1. That keeps "no table" apart from an empty
        // table, which gives 0.
        int n = sqlite3_step(s) == SQLITE_ROW ? sqlite3_column_int(s, 0) : -1;
        sqlite3_finalize(s);
        sqlite3_close(db);
        return n;
    }

    test::TempDir temp_;
    fs::path dir_;
    std::string file_;
};

TEST_F(PrefsTest, MissingKeysGiveTheCallersDefault) {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(file_));
    EXPECT_EQ(prefs.GetInt("Lifes"), 0);
    EXPECT_EQ(prefs.GetInt("OpenLevel", 1), 1);
    EXPECT_EQ(prefs.GetFloat("Music"), 0.0f);
    EXPECT_EQ(prefs.GetFloat("Music", 0.5f), 0.5f);
    EXPECT_EQ(prefs.GetString("DateOfExit"), "");
    EXPECT_EQ(prefs.GetString("rateShown", "notShown"), "notShown");
    // The reads above, with or without a default, must not have created the key or marked the
    // store as changed.
    EXPECT_FALSE(prefs.HasKey("Lifes"));
    EXPECT_FALSE(prefs.Dirty());
}

TEST_F(PrefsTest, AKeyReadAsAnotherTypeGivesTheDefault) {
    // Never opened: typed reads and writes work on the values in memory without a file.
    Prefs prefs;
    prefs.SetInt("i", 7);
    prefs.SetFloat("f", 2.5f);
    prefs.SetString("s", "12");
    EXPECT_EQ(prefs.GetInt("i", -1), 7);
    // No conversion between types takes place: the int 7 is not offered as 7.0f, and further down
    // the string "12" is not parsed as a number.
    EXPECT_EQ(prefs.GetFloat("i", -1), -1);
    EXPECT_EQ(prefs.GetString("i", "d"), "d");
    EXPECT_EQ(prefs.GetFloat("f", -1), 2.5f);
    EXPECT_EQ(prefs.GetInt("f", -1), -1);
    EXPECT_EQ(prefs.GetString("f", "d"), "d");
    EXPECT_EQ(prefs.GetString("s", "d"), "12");
    EXPECT_EQ(prefs.GetInt("s", -1), -1);
    EXPECT_EQ(prefs.GetFloat("s", -1), -1);

    // A later Set of another type replaces the key's type.
    prefs.SetString("i", "seven");
    EXPECT_EQ(prefs.GetInt("i", -1), -1);
    EXPECT_EQ(prefs.GetString("i"), "seven");
}

TEST_F(PrefsTest, ValuesAndDeletionsSurviveCloseAndReopen) {
    const std::string key = "Level.007.StarsCount";
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(file_));
        prefs.SetInt(key, 3);
        // The smallest 32-bit int. It is spelled as a subtraction because 2147483648 does not fit
        // an int, so negating it directly would give a wider type.
        prefs.SetInt("Gems", -2147483647 - 1);
        prefs.SetFloat("RestLifeTimer", 123.456f);
        prefs.SetString("DateOfExit", "2024-05-01 12:30:00\nsecond line, ünïcode");
        prefs.SetInt("gone", 1);
        // Puts "gone" into the file first, so that the deletion below has a real row to remove in
        // a later flush rather than just cancelling a pending write.
        prefs.Save();
        prefs.DeleteKey("gone");
        EXPECT_FALSE(prefs.HasKey("gone"));
        EXPECT_EQ(prefs.GetInt("gone", 9), 9);
        prefs.Close();  // flushes the deletion
    }
    Prefs again;
    ASSERT_TRUE(again.Open(file_));
    EXPECT_EQ(again.GetInt(key), 3);
    EXPECT_EQ(again.GetInt("Gems"), -2147483647 - 1);
    // Exact comparison is intended: a float widened to SQLite's 8-byte REAL and narrowed again
    // gives the same float.
    EXPECT_EQ(again.GetFloat("RestLifeTimer"), 123.456f);
    EXPECT_EQ(again.GetString("DateOfExit"), "2024-05-01 12:30:00\nsecond line, ünïcode");
    EXPECT_FALSE(again.HasKey("gone"));
    EXPECT_FALSE(again.Dirty());

    again.DeleteAll();
    EXPECT_FALSE(again.HasKey(key));
    again.SetInt("after", 1);  // written after the wipe, in the same flush
    again.Close();
    // The file held four rows before the wipe. One row is left only if the wipe is applied before
    // "after" is inserted; the other order would leave 0, and no wipe at all would leave 5.
    EXPECT_EQ(RowsInFile(), 1);
}

TEST_F(PrefsTest, KeysAndValuesWithSqlTextRoundTrip) {
    // Pasted between single quotes in a statement, this key would close the literal and start a
    // second statement. It comes back intact only if keys and values are kept apart from the SQL
    // text.
    const std::string key = "x'); DROP TABLE prefs;--";
    const std::string value = "\"quoted\" 'single' ; DELETE FROM prefs; --";
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(file_));
        prefs.SetInt("Lifes", 5);
        prefs.SetString(key, value);
        prefs.Save();
        prefs.DeleteKey(key + "x");  // a delete statement with the same text
        // Set and then deleted with no flush between, so the last change must win and no row for
        // this key may remain. That leaves "Lifes" and the first key, the two rows counted below.
        prefs.SetString(key + "x", "");
        prefs.DeleteKey(key + "x");
    }
    Prefs again;
    ASSERT_TRUE(again.Open(file_));
    EXPECT_EQ(again.GetString(key), value);
    EXPECT_EQ(again.GetInt("Lifes"), 5);
    EXPECT_EQ(RowsInFile(), 2);
}

TEST_F(PrefsTest, AFlushIsOneTransactionAndAFailedOneIsRetried) {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(file_));
    // Another program makes the write of one key fail midway through a flush.
    Sql("CREATE TRIGGER refuse BEFORE INSERT ON prefs WHEN NEW.key = 'b' BEGIN SELECT RAISE(ABORT, 'no'); END");
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.SetInt("c", 3);
    {
        LogCapture log;
        prefs.Save();
        EXPECT_TRUE(log.Contains(file_ + ": cannot write: no"));
        prefs.FlushIfDirty();
        EXPECT_EQ(log.Errors().size(), 1u) << "a failure that goes on is reported once";
    }
    EXPECT_TRUE(prefs.Dirty());
    EXPECT_EQ(prefs.GetInt("c"), 3);
    EXPECT_EQ(RowsInFile(), 0) << "'a' was written before the failure and must be rolled back";

    Sql("DROP TRIGGER refuse");
    prefs.FlushIfDirty();
    EXPECT_FALSE(prefs.Dirty());
    EXPECT_EQ(RowsInFile(), 3);
}

TEST_F(PrefsTest, AFlushWritesOnlyWhatChanged) {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(file_));
    prefs.SetInt("a", 1);
    prefs.SetInt("b", 2);
    prefs.Save();
    // Rows the store does not rewrite keep what another program put there.
    Sql("UPDATE prefs SET ivalue = 99 WHERE key = 'b'");
    prefs.SetInt("a", 1);
    EXPECT_FALSE(prefs.Dirty()) << "storing the value a key already has changes nothing";
    prefs.SetInt("a", 3);
    EXPECT_TRUE(prefs.Dirty());
    prefs.Save();
    prefs.Close();

    Prefs again;
    ASSERT_TRUE(again.Open(file_));
    EXPECT_EQ(again.GetInt("a"), 3);
    EXPECT_EQ(again.GetInt("b"), 99);
}

TEST_F(PrefsTest, ChangesBeforeOpenAreAppliedOverTheFile) {
    {
        Prefs prefs;
        ASSERT_TRUE(prefs.Open(file_));
        prefs.SetInt("kept", 1);
        prefs.SetInt("replaced", 1);
        prefs.SetInt("deleted", 1);
    }
    Prefs prefs;
    prefs.SetInt("replaced", 2);
    // The key is not in memory yet, since no file has been loaded. The deletion must still be
    // remembered, or Open would bring the row back.
    prefs.DeleteKey("deleted");
    prefs.Save();  // nowhere to write yet
    EXPECT_TRUE(prefs.Dirty());
    // Loading must not overwrite pending changes: the file says 1 for "replaced", but the 2 set
    // earlier wins.
    ASSERT_TRUE(prefs.Open(file_));
    EXPECT_EQ(prefs.GetInt("kept"), 1);
    EXPECT_EQ(prefs.GetInt("replaced"), 2);
    EXPECT_FALSE(prefs.HasKey("deleted"));
    prefs.Close();
    EXPECT_EQ(RowsInFile(), 2);
}

TEST_F(PrefsTest, ARehearsalLeavesTheValuesAndTheFileAsTheyWere) {
    // Runs once with a rehearsal that starts from a copy of the values and once with one that
    // starts empty.
    for (bool blank : {false, true}) {
        {
            Prefs prefs;
            ASSERT_TRUE(prefs.Open(file_));
            // Both passes share one file, so the second would otherwise begin with what the first
            // left behind.
            prefs.DeleteAll();
            prefs.SetInt("Lifes", 3);
            prefs.SetString("name", "kept");  // pending when the rehearsal begins: written first
            prefs.BeginScratch(blank);
            EXPECT_EQ(prefs.GetInt("Lifes"), blank ? 0 : 3);
            prefs.SetInt("Lifes", 1);
            prefs.SetInt("Level.9999.StarsCount", 3);
            prefs.DeleteKey("name");
            prefs.Save();  // a flush in a rehearsal writes nothing
            {
                // A second store on the same file sees only what was written. Finding "name" shows
                // that the pending values were flushed when the rehearsal began, and Lifes at 3
                // shows that the Save inside it wrote nothing.
                Prefs reader;
                ASSERT_TRUE(reader.Open(file_));
                EXPECT_EQ(reader.GetInt("Lifes"), 3);
                EXPECT_FALSE(reader.HasKey("Level.9999.StarsCount"));
                EXPECT_EQ(reader.GetString("name"), "kept");
            }
            prefs.EndScratch();
            EXPECT_EQ(prefs.GetInt("Lifes"), 3);
            EXPECT_FALSE(prefs.HasKey("Level.9999.StarsCount"));
            EXPECT_EQ(prefs.GetString("name"), "kept");
            // Closing in the middle of one ends it too: nothing of it is written.
            prefs.BeginScratch(blank);
            // The block ends with the rehearsal still running. The value 0 must not reach the
            // file, so the reopened store still reads 3.
            prefs.SetInt("Lifes", 0);
        }
        Prefs again;
        ASSERT_TRUE(again.Open(file_));
        EXPECT_EQ(again.GetInt("Lifes"), 3) << (blank ? "blank" : "copy");
        EXPECT_FALSE(again.HasKey("Level.9999.StarsCount"));
    }
}

TEST_F(PrefsTest, AnUnusableFolderLeavesTheStoreInMemory) {
    // A regular file takes the folder's place, so no folder can be created at that path and
    // nothing can be opened below it.
    WriteBytes(dir_ / "blocker", "a file where a folder should be");
    LogCapture log;
    Prefs prefs;
    EXPECT_FALSE(prefs.Open((dir_ / "blocker" / "prefs.sqlite").string()));
    EXPECT_FALSE(prefs.IsOpen());
    EXPECT_TRUE(log.Contains((dir_ / "blocker").string()));
    prefs.SetInt("Lifes", 4);
    EXPECT_EQ(prefs.GetInt("Lifes"), 4);
}

// A well-formed SQLite file made from scratch by running sql.
std::string DatabaseMadeBy(const std::string& path, const char* sql) {
    // On the second start of a case the path holds the fresh database left by the first, whose
    // prefs table would make CREATE TABLE prefs fail.
    fs::remove(path);
    sqlite3* db = nullptr;
    sqlite3_open(path.c_str(), &db);
    sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    sqlite3_close(db);
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// A file that cannot be used is kept aside; what a read-only open still
// reads of it in full goes into the fresh file (a file SQLite reads but will
// not write started a new player), anything less starts from the defaults.
TEST_F(PrefsTest, AnUnusableFileIsKeptAsideAndPlayGoesOnWithWhatItStillReads) {
    struct Case {
        const char* what;
        std::function<std::string(const std::string&)> make;  // writes the file, returns its bytes
        bool readWhole = false;
    };
    const std::vector<Case> cases = {
        {"garbage bytes",
         [](const std::string& path) {
             std::string bytes = "this is not a database at all\x01\x02\x03";
             bytes.resize(8192, '\x7f');
             std::ofstream(path, std::ios::binary) << bytes;
             return bytes;
         }},
        {"a database of another program",
         [](const std::string& path) {
             return DatabaseMadeBy(path, "CREATE TABLE scores (name TEXT, points INTEGER);"
                                                  "INSERT INTO scores VALUES ('ann', 10);");
         }},
        {"a prefs table of another layout",
         [](const std::string& path) {
             return DatabaseMadeBy(path, "CREATE TABLE prefs (key TEXT PRIMARY KEY, value TEXT);"
                                                  "INSERT INTO prefs VALUES ('Lifes', '5');");
         }},
        {"a header with broken pages",
         [](const std::string& path) {
             std::string bytes = DatabaseMadeBy(
                 path, "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER, ivalue INTEGER, fvalue REAL, "
                       "svalue TEXT);"
                       "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500) "
                       "INSERT INTO prefs SELECT 'Level.' || i, 1, i, NULL, NULL FROM n;");
             for (size_t i = 4096; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 7);
             std::ofstream(path, std::ios::binary) << bytes;
             return bytes;
         }},
        // Found by fuzzing: SQLite answers "unsupported file format", a
        // plain error rather than "corrupt", and the file was left in place
        // to refuse every later start too.
        {"a file SQLite reads but will not write",
         [](const std::string& path) {
             std::string bytes = DatabaseMadeBy(
                 path, "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER, ivalue INTEGER, fvalue REAL, "
                       "svalue TEXT);"
                       "INSERT INTO prefs VALUES ('Level.1', 1, 3, NULL, NULL);");
             bytes[18] = 3;  // the file format's write version; 1 and 2 are the ones SQLite writes
             std::ofstream(path, std::ios::binary) << bytes;
             return bytes;
         },
         true},
        {"a schema format from the future",
         [](const std::string& path) {
             std::string bytes = DatabaseMadeBy(
                 path, "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER, ivalue INTEGER, fvalue REAL, "
                       "svalue TEXT);"
                       "INSERT INTO prefs VALUES ('Level.1', 1, 3, NULL, NULL);");
             bytes[47] = 9;  // the schema format number, 4 bytes from offset 44; SQLite knows 1 to 4
             std::ofstream(path, std::ios::binary) << bytes;
             return bytes;
         }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        fs::create_directories(dir_);
        std::map<fs::path, std::string> keptAside;  // name -> the bytes it must hold
        for (int start = 0; start < 2; ++start) {
            std::string original = c.make(file_);
            LogCapture log;
            Prefs prefs;
            ASSERT_TRUE(prefs.Open(file_));
            EXPECT_EQ(prefs.GetInt("Lifes", 3), 3);
            EXPECT_EQ(prefs.GetInt("Level.1"), c.readWhole ? 3 : 0);
            EXPECT_EQ(prefs.carriedOver(), c.readWhole);

            std::vector<fs::path> newNames;
            for (const auto& path : Damaged())
                if (!keptAside.count(path)) newNames.push_back(path);
            ASSERT_EQ(newNames.size(), 1u) << "each damaged start keeps its file under a name of its own";
            keptAside[newNames[0]] = original;
            for (const auto& [path, bytes] : keptAside) EXPECT_EQ(ReadBytes(path), bytes) << path;

            bool named = false;
            for (const auto& line : log.Errors())
                named |= line.find(file_ + " ") != std::string::npos &&
                         line.find(newNames[0].string()) != std::string::npos;
            EXPECT_TRUE(named) << "an error names the file and where it was kept";

            prefs.SetInt("Lifes", 5);  // the fresh file works
            prefs.Close();
            Prefs again;
            ASSERT_TRUE(again.Open(file_));
            EXPECT_EQ(again.GetInt("Lifes"), 5);
            EXPECT_EQ(again.GetInt("Level.1"), c.readWhole ? 3 : 0) << "in the fresh file";
        }
    }
}

// Sets or removes one environment variable for the length of a scope and puts the earlier state
// back at its end. It keeps the name pointer without copying, so the name must outlive the object;
// string literals do.
class ScopedEnv final {
public:
    ScopedEnv(const char* name, const char* value) : name_(name) {
        // Copied into a string because the setenv below may invalidate the pointer from getenv. An
        // empty optional means the variable was unset, which the destructor restores by unsetting
        // it, not by storing "".
        if (const char* old = getenv(name)) old_ = old;
        if (value)
            setenv(name, value, 1);
        else
            unsetenv(name);
    }
    ~ScopedEnv() {
        if (old_)
            setenv(name_, old_->c_str(), 1);
        else
            unsetenv(name_);
    }
    // A copy would restore the variable a second time, possibly after other code had changed it.
    ScopedEnv(const ScopedEnv&) = delete;
    ScopedEnv& operator=(const ScopedEnv&) = delete;

private:
    const char* name_;
    std::optional<std::string> old_;
};

// A file that goes bad while the game has it open (found by fuzzing: an
// index broken in a way the open did not notice) fails at the next write.
// Every value is still in memory, so none is lost: the damaged file is kept
// aside and all of them go into a fresh one.
TEST_F(PrefsTest, AFileDamagedDuringPlayIsReplacedWithEveryValue) {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(file_));
    for (int i = 1; i <= 50; ++i) prefs.SetInt("Level." + std::to_string(i), i);
    prefs.SetString("DateOfExit", "2026-12-24 10:00:00");
    prefs.Save();
    // Another program points the key index at the table's own pages.
    Sql("PRAGMA writable_schema = ON;"
        "UPDATE sqlite_schema SET rootpage = (SELECT rootpage FROM sqlite_schema WHERE name = 'prefs') "
        "WHERE name = 'sqlite_autoindex_prefs_1';"
        "PRAGMA schema_version = 77;");
    LogCapture log;
    // Only this key is pending, yet the fresh file must also receive the 51 values flushed
    // earlier, so replacing the file takes a full write and not just the changes.
    prefs.SetInt("Lifes", 4);
    prefs.Save();
    EXPECT_FALSE(prefs.Dirty()) << "written, to the fresh file";
    ASSERT_EQ(Damaged().size(), 1u) << "the damaged file is kept aside";
    EXPECT_TRUE(log.Contains("damaged"));
    prefs.Close();
    Prefs again;
    ASSERT_TRUE(again.Open(file_));
    EXPECT_EQ(again.GetInt("Lifes"), 4);
    EXPECT_EQ(again.GetInt("Level.50"), 50);
    EXPECT_EQ(again.GetString("DateOfExit"), "2026-12-24 10:00:00");
    // 50 levels, DateOfExit and Lifes.
    EXPECT_EQ(RowsInFile(), 52);
}

using Disk = test::FaultyDisk::State;

// Flushes with changes pending until the store has tried to open its file
// for writing again.
void FlushUntilRetried(Prefs& prefs) {
    for (int i = 0; i < Prefs::kRetryFlushes; ++i) prefs.FlushIfDirty();
}

// A disk that fills up or turns read-only, before the game starts or while
// it plays: the player's values are read (never a new player's), every
// change stays in memory, the store says why, and once the disk takes
// writes again everything reaches the file.
TEST_F(PrefsTest, AFileThatCannotBeWrittenIsReadAndWrittenOnceItCanBe) {
    struct Case {
        const char* what;
        Disk disk;
        bool fromTheStart;
        Prefs::Problem problem;
    };
    const Case cases[] = {
        {"a full disk at the start", Disk::Full, true, Prefs::Problem::DiskFull},
        {"a read-only folder at the start", Disk::ReadOnly, true, Prefs::Problem::ReadOnly},
        {"a disk that fills up during play", Disk::Full, false, Prefs::Problem::DiskFull},
        {"a folder that turns read-only during play", Disk::ReadOnly, false, Prefs::Problem::ReadOnly},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        fs::remove_all(dir_);
        {
            Prefs before;
            ASSERT_TRUE(before.Open(file_));
            before.SetInt("Level.001.StarsCount", 3);
            before.SetString("story", "told");
        }
        test::FaultyDisk disk(c.fromTheStart ? c.disk : Disk::Healthy);
        LogCapture log;
        Prefs prefs;
        EXPECT_EQ(prefs.Open(file_), !c.fromTheStart);
        EXPECT_EQ(prefs.GetInt("Level.001.StarsCount"), 3) << "the player's progress is read";
        EXPECT_EQ(prefs.GetString("story"), "told");
        disk.Set(c.disk);

        prefs.SetInt("Level.002.StarsCount", 3);
        prefs.Save();
        FlushUntilRetried(prefs);
        EXPECT_TRUE(prefs.Dirty());
        EXPECT_EQ(prefs.status().problem, c.problem) << prefs.status().detail;
        EXPECT_FALSE(prefs.status().unread);
        EXPECT_EQ(prefs.status().path, file_);
        EXPECT_FALSE(log.Contains("not an error")) << "the error is SQLite's own, read before it is reset";
        EXPECT_EQ(prefs.GetInt("Level.002.StarsCount"), 3);

        disk.Set(Disk::Healthy);
        FlushUntilRetried(prefs);
        EXPECT_FALSE(prefs.Dirty()) << "written once the disk took it";
        EXPECT_EQ(prefs.status().problem, Prefs::Problem::None);
        prefs.Close();
        Prefs after;
        ASSERT_TRUE(after.Open(file_));
        EXPECT_EQ(after.GetInt("Level.001.StarsCount"), 3);
        EXPECT_EQ(after.GetInt("Level.002.StarsCount"), 3);
    }
}

// A save that cannot be read at all is not a new player's: what is played
// meanwhile never reaches it, also when the disk recovers.
TEST_F(PrefsTest, AFileThatCannotBeReadIsNeverWrittenOver) {
    {
        Prefs before;
        ASSERT_TRUE(before.Open(file_));
        before.SetInt("Level.001.StarsCount", 3);
    }
    const std::string bytes = ReadBytes(file_);
    test::FaultyDisk disk(Disk::Broken);
    Prefs prefs;
    EXPECT_FALSE(prefs.Open(file_));
    EXPECT_FALSE(prefs.HasKey("Level.001.StarsCount"));
    EXPECT_EQ(prefs.status().problem, Prefs::Problem::DiskError);
    EXPECT_TRUE(prefs.status().unread);
    prefs.SetInt("Level.001.StarsCount", 1);
    prefs.SetString("story", "told");
    disk.Set(Disk::Healthy);
    FlushUntilRetried(prefs);
    prefs.Close();
    EXPECT_EQ(ReadBytes(file_), bytes);
    EXPECT_FALSE(fs::exists(file_ + "-wal")) << "nothing was written beside it either";
}

// A FIFO, a device or a folder where SQLite keeps a file: the open never
// waits on it (a FIFO as the journal stopped the start for good), nothing
// odd is opened or replaced, the values are read as the file lies, and
// writing waits until the odd one is gone.
TEST_F(PrefsTest, AnOddFileBesideTheSaveIsLeftAloneAndWaitedFor) {
    struct Case {
        const char* name;
        bool fifo;  // else a folder
    };
    const Case cases[] = {
        {"prefs.sqlite-journal", true}, {"prefs.sqlite-wal", true}, {"prefs.sqlite-shm", true},
        {"prefs.sqlite-journal", false}, {"prefs.sqlite", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.name) + (c.fifo ? " as a FIFO" : " as a folder"));
        fs::remove_all(dir_);
        const fs::path odd = dir_ / c.name;
        if (odd != fs::path(file_)) {
            Prefs before;
            ASSERT_TRUE(before.Open(file_));
            before.SetInt("Level.001.StarsCount", 3);
        }
        fs::create_directories(dir_);
        if (c.fifo) {
            ASSERT_EQ(mkfifo(odd.c_str(), 0644), 0);
        } else {
            fs::create_directory(odd);
        }
        Prefs prefs;
        EXPECT_FALSE(prefs.Open(file_));
        EXPECT_EQ(prefs.status().problem, Prefs::Problem::NotAFile);
        EXPECT_EQ(prefs.status().path, odd.string());
        if (odd != fs::path(file_)) {
            EXPECT_EQ(prefs.GetInt("Level.001.StarsCount"), 3);
        }
        prefs.SetInt("Level.002.StarsCount", 2);
        FlushUntilRetried(prefs);
        EXPECT_TRUE(prefs.Dirty());
        struct stat st {};
        ASSERT_EQ(::stat(odd.c_str(), &st), 0);
        EXPECT_EQ(c.fifo ? S_ISFIFO(st.st_mode) : S_ISDIR(st.st_mode), true) << "left as it was";

        fs::remove(odd);
        FlushUntilRetried(prefs);
        EXPECT_FALSE(prefs.Dirty());
        prefs.Close();
        Prefs after;
        ASSERT_TRUE(after.Open(file_));
        EXPECT_EQ(after.GetInt("Level.002.StarsCount"), 2);
    }
}

// A file only read as it lies (an odd file beside it) turns out unusable
// for writing once the odd one is gone: it is kept aside, and the values
// read from it, with the changes since, go into the fresh file instead of
// the changes alone.
TEST_F(PrefsTest, ValuesReadBeforeTheFileIsFoundUnusableGoIntoTheFreshOne) {
    DatabaseMadeBy(file_, "CREATE TABLE prefs (key TEXT PRIMARY KEY, type INTEGER, ivalue INTEGER, fvalue REAL, "
                          "svalue TEXT);"
                          "INSERT INTO prefs VALUES ('Level.001.StarsCount', 1, 3, NULL, NULL);");
    std::string bytes = ReadBytes(file_);
    bytes[18] = 3;  // a write version SQLite reads but will not write
    WriteBytes(file_, bytes);
    const std::string journal = file_ + "-journal";
    ASSERT_EQ(mkfifo(journal.c_str(), 0644), 0);
    Prefs prefs;
    EXPECT_FALSE(prefs.Open(file_));
    EXPECT_EQ(prefs.GetInt("Level.001.StarsCount"), 3);
    prefs.SetInt("Level.002.StarsCount", 2);

    fs::remove(journal);
    FlushUntilRetried(prefs);
    EXPECT_FALSE(prefs.Dirty());
    ASSERT_EQ(Damaged().size(), 1u);
    EXPECT_EQ(ReadBytes(Damaged()[0]), bytes) << "kept aside as it was";
    EXPECT_TRUE(prefs.carriedOver());
    prefs.Close();
    Prefs after;
    ASSERT_TRUE(after.Open(file_));
    EXPECT_EQ(after.GetInt("Level.001.StarsCount"), 3);
    EXPECT_EQ(after.GetInt("Level.002.StarsCount"), 2);
}

// The test set-up's fresh store: detached without writing, and empty.
TEST_F(PrefsTest, AResetStoreForgetsEverythingAndLeavesTheFileAlone) {
    Prefs prefs;
    ASSERT_TRUE(prefs.Open(file_));
    prefs.SetInt("Lifes", 4);
    prefs.Save();
    // Left unflushed on purpose: Reset must drop this change, unlike the destructor or Close,
    // which would write it.
    prefs.SetInt("Lifes", 1);
    prefs.Reset();
    EXPECT_FALSE(prefs.IsOpen());
    EXPECT_FALSE(prefs.HasKey("Lifes"));
    EXPECT_FALSE(prefs.Dirty());
    Prefs again;
    ASSERT_TRUE(again.Open(file_));
    EXPECT_EQ(again.GetInt("Lifes"), 4) << "the change after the last flush was dropped, the file kept";
}

TEST(PrefsDataDir, VariablesAreHonouredInOrder) {
    struct Case {
        const char* dataDir;
        const char* xdg;
        const char* home;
        const char* expected;
    };
    // The first variable is used as the whole path, while the other two are base folders that get
    // the application's folder appended. An empty value counts as unset, so the search moves on to
    // the next variable.
    const Case cases[] = {
        {"/data/gp", "/xdg", "/home/p", "/data/gp"},
        {nullptr, "/xdg", "/home/p", "/xdg/glimmerpop"},
        {"", "/xdg", "/home/p", "/xdg/glimmerpop"},
        {nullptr, nullptr, "/home/p", "/home/p/.local/share/glimmerpop"},
        {nullptr, "", "/home/p", "/home/p/.local/share/glimmerpop"},
        // A relative XDG_DATA_HOME is invalid and ignored: the save file must
        // not depend on the folder the game was started in.
        {nullptr, "xdg", "/home/p", "/home/p/.local/share/glimmerpop"},
        {nullptr, "./share", "/home/p", "/home/p/.local/share/glimmerpop"},
    };
    for (const auto& c : cases) {
        // The three guards are destroyed at the end of each pass, so every case starts from the
        // real environment and not from the previous case's values.
        ScopedEnv dataDir("GLIMMERPOP_DATA_DIR", c.dataDir);
        ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
        ScopedEnv home("HOME", c.home);
        EXPECT_EQ(Prefs::DefaultDataDir("GLIMMERPOP_DATA_DIR", "glimmerpop"), c.expected);
    }
    EXPECT_EQ(Prefs::FilePathIn("/d"), "/d/prefs.sqlite");
}

}  // namespace
}  // namespace gp
