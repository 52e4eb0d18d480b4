// The cache of what the game makes from code: entries come back as they
// went in, a file that does not check out is refused (and written anew by
// whoever made it again), and old generations are cleared away.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "platform/DiskCache.h"
#include "platform/Log.h"
#include "support/RunBinary.h"

#include <sys/stat.h>

namespace gp {
namespace {
namespace fs = std::filesystem;

// The values run 11, 48, 85 and so on, wrapping at 256. As 37 is odd, they repeat only after 256
// bytes, so a shifted or swapped piece would usually show up in a comparison.
std::vector<uint8_t> Bytes(size_t n) {
    std::vector<uint8_t> b(n);
    for (size_t i = 0; i < n; ++i) b[i] = uint8_t(i * 37 + 11);
    return b;
}

using File = std::vector<char>;

File ReadFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(f), {}};
}

// Opening truncates what was there, and the temporary stream closes at the end of the statement,
// so the bytes are on file before the next line reads them.
void WriteFile(const std::string& path, const File& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), std::streamsize(bytes.size()));
}

void WriteFile(const std::string& path, const std::string& text) { WriteFile(path, File(text.begin(), text.end())); }

TEST(DiskCache, AnEntryComesBackAsStored) {
    test::TempDir dir;
    DiskCache cache(dir.path().string(), "content-1-abc");
    const auto stored = Bytes(100000);
    EXPECT_FALSE(cache.Load("art-ball", 42).has_value()) << "nothing yet";
    ASSERT_TRUE(cache.Store("art-ball", 42, stored.data(), stored.size()));
    // A new object on the same folder cannot answer from memory, so this load proves the entry was
    // read from disk.
    auto loaded = DiskCache(dir.path().string(), "content-1-abc").Load("art-ball", 42);
    ASSERT_TRUE(loaded.has_value()) << "another run finds it";
    EXPECT_EQ(*loaded, stored);
    EXPECT_TRUE(fs::exists(dir.path() / "content-1-abc" / "art-ball.cache"));
}

// A cache folder is anybody's to spoil: a FIFO in an entry's place once
// stopped the start for good, its open waiting for a writer that never came.
TEST(DiskCache, SomethingThatIsNoFileInAnEntrysPlaceIsMadeAgainWithoutWaiting) {
    test::TempDir dir;
    DiskCache cache(dir.path().string(), "content-1-abc");
    const auto stored = Bytes(1000);
    ASSERT_TRUE(cache.Store("music-menu", 42, stored.data(), stored.size()));
    const std::string path = cache.PathOf("music-menu");
    // mkfifo fails on a path that exists, so the real entry has to go first.
    fs::remove(path);
    ASSERT_EQ(mkfifo(path.c_str(), 0644), 0);
    LogCapture log;
    // Both ways of reading are tried, since each opens the path and could block there on its own.
    EXPECT_FALSE(cache.Load("music-menu", 42).has_value());
    EXPECT_FALSE(cache.OpenChecked("music-menu", 42).has_value());
    EXPECT_TRUE(log.Contains(path + " is not a regular file; making it again"));
    // Storing has to replace the FIFO. Writing into it would wait for a reader, and the load below
    // would find no file.
    ASSERT_TRUE(cache.Store("music-menu", 42, stored.data(), stored.size()));
    EXPECT_EQ(cache.Load("music-menu", 42), stored);
}

// A long entry (music) is read where it lies, after the same checks.
TEST(DiskCache, AnEntryCanBeReadWhereItLies) {
    test::TempDir dir;
    DiskCache cache(dir.path().string(), "content-1-abc");
    EXPECT_FALSE(cache.OpenChecked("music-menu", 5).has_value()) << "nothing yet";
    const auto stored = Bytes(300001);  // several pieces of the check, and a tail
    ASSERT_TRUE(cache.Store("music-menu", 5, stored.data(), stored.size()));
    auto entry = cache.OpenChecked("music-menu", 5);
    ASSERT_TRUE(entry.has_value());
    ASSERT_EQ(entry->size, stored.size());
    std::vector<uint8_t> read(stored.size());
    // The entry's bytes do not start at the beginning of the file, so reads must count from
    // entry->offset.
    ASSERT_EQ(entry->file->ReadAt(entry->offset, read.data(), read.size()), read.size());
    EXPECT_EQ(read, stored);
    // The miss at the start is not counted as a load.
    EXPECT_EQ(cache.counters().loaded, 1);
}

TEST(DiskCache, AFileThatDoesNotCheckOutIsRefused) {
    test::TempDir dir;
    const auto stored = Bytes(4096);
    struct Case {
        const char* what;
        std::function<File(File)> damage;
        // Matches the key used by Store below, so the damaged cases fail through their bytes
        // alone; just the last case asks with another key.
        uint64_t key = 7;
    };
    // Each function takes the whole file and returns what is written back. The last one changes
    // nothing: its entry is stored under 7 and asked for with 8, so a sound file must still be
    // refused when the key differs.
    const Case cases[] = {
        {"a byte flipped in the middle", [](File f) { f[2000] = char(f[2000] ^ 0x10); return f; }},
        {"cut short", [](File f) { f.pop_back(); return f; }},
        {"cut inside the header", [](File f) { f.resize(20); return f; }},
        {"bytes past its end", [](File f) { f.push_back('x'); return f; }},
        {"not a cache file", [](File f) { f[0] = 'X'; return f; }},
        {"a size beyond any entry", [](File f) { f[23] = char(0x7f); return f; }},
        {"empty", [](File) { return File(); }},
        {"made from other inputs", [](File f) { return f; }, 8},
    };
    for (const Case& c : cases) {
        // A new cache for each case starts the counters at zero. The folder is shared, so this
        // Store also has to replace the file left by the case before.
        DiskCache cache(dir.path().string(), "content-1-abc");
        ASSERT_TRUE(cache.Store("sound-pops", 7, stored.data(), stored.size()));
        const std::string path = cache.PathOf("sound-pops");
        WriteFile(path, c.damage(ReadFile(path)));
        LogCapture log;
        EXPECT_FALSE(cache.Load("sound-pops", c.key).has_value()) << c.what;
        EXPECT_FALSE(cache.OpenChecked("sound-pops", c.key).has_value()) << c.what << ", read where it lies";
        // One refusal from Load and one from OpenChecked.
        EXPECT_EQ(cache.counters().rejected, 2) << c.what;
        // Whoever made it makes it again and writes it anew.
        ASSERT_TRUE(cache.Store("sound-pops", c.key, stored.data(), stored.size()));
        auto again = cache.Load("sound-pops", c.key);
        ASSERT_TRUE(again.has_value()) << c.what;
        EXPECT_EQ(*again, stored) << c.what;
    }
}

TEST(DiskCache, ANewGenerationClearsTheOldOnesAndNothingElse) {
    test::TempDir dir;
    const auto bytes = Bytes(64);
    DiskCache old(dir.path().string(), "content-0.9-aaa");
    ASSERT_TRUE(old.Store("art-ball", 1, bytes.data(), bytes.size()));
    // The two neighbours each match the old generation in one way only: this folder has the
    // "content-" beginning but holds a file that is not a cache entry, and other-0.9 holds a
    // .cache file under another beginning. Both must match before a folder is cleared.
    fs::create_directories(dir.path() / "content-keepme");
    WriteFile((dir.path() / "content-keepme" / "notes.txt").string(), "someone else's");
    fs::create_directories(dir.path() / "other-0.9");
    WriteFile((dir.path() / "other-0.9" / "x.cache").string(), "");

    DiskCache current(dir.path().string(), "content-1.0-bbb");
    ASSERT_TRUE(current.Store("art-ball", 2, bytes.data(), bytes.size()));
    // Checked after the new generation's first Store, so this does not pin down whether the
    // constructor or Store does the clearing.
    EXPECT_FALSE(fs::exists(dir.path() / "content-0.9-aaa")) << "the old generation is gone";
    EXPECT_TRUE(fs::exists(dir.path() / "content-keepme" / "notes.txt")) << "a folder with other files stays";
    EXPECT_TRUE(fs::exists(dir.path() / "other-0.9")) << "another kind stays";
}

TEST(DiskCache, AFolderThatCannotBeWrittenOnlyMeansNoCache) {
    test::TempDir dir;
    // A file in the folder's place makes the attempt fail for every user, where permission bits
    // would not stop root.
    WriteFile((dir.path() / "blocked").string(), "a file where the folder should be");
    DiskCache cache((dir.path() / "blocked").string(), "content-1-abc");
    const auto bytes = Bytes(16);
    LogCapture log;
    EXPECT_FALSE(cache.Store("art-ball", 1, bytes.data(), bytes.size()));
    EXPECT_TRUE(log.Contains("cannot make"));
    // After the failed Store, a load is an ordinary miss, so callers need no separate path for a
    // cache that does not work.
    EXPECT_FALSE(cache.Load("art-ball", 1).has_value());
}

}  // namespace
}  // namespace gp
