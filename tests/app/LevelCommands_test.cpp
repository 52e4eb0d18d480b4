// `glimmerpop certify` against the table of the certificates' hashes: the
// shipped table agrees with the shipped certificates, a hash that differs
// fails its level naming the shot, and the table it writes is the one it
// checks against. `glimmerpop solve` says when the clock cut its search
// short.
#include "app/cli/LevelCommands.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include <unistd.h>

#include "core/TextTools.h"
#include "platform/Resources.h"
#include "tools/Certificate.h"
#include "support/RunBinary.h"

namespace gp {
namespace {

namespace fs = std::filesystem;

struct Certified {
    int code = 0;
    std::string out, err;
};

Certified Certify(int level, const std::string& table, bool write = false) {
    CertifyCommandOptions o;
    o.level = level;
    o.hashes = true;
    o.hashTable = table;
    o.writeHashTable = write;
    std::ostringstream out, err;
    Certified r;
    r.code = RunCertifyCommand(o, out, err);
    r.out = out.str();
    r.err = err.str();
    return r;
}

class CertifyHashes : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = fs::temp_directory_path() / ("glimmerpop_hashes_" + std::to_string(::getpid()));
        fs::create_directories(dir_);
        std::string error;
        auto text = ReadTextFile(Resources::AssetsDir() + "/" + kHashTablePath, error);
        ASSERT_TRUE(text) << error;
        ASSERT_TRUE(ParseHashTable(*text, kHashTablePath, shipped_, error)) << error;
    }
    void TearDown() override { fs::remove_all(dir_); }
    std::string Write(const HashTable& table) {
        const std::string path = (dir_ / "hashes.txt").string();
        std::ofstream(path) << HashTableText(table);
        return path;
    }
    fs::path dir_;
    HashTable shipped_;
};

TEST_F(CertifyHashes, TheShippedTableHoldsForTheShippedCertificates) {
    const Certified r = Certify(12, Resources::AssetsDir() + "/" + kHashTablePath);
    EXPECT_EQ(r.code, 0) << r.err;
    EXPECT_NE(r.out.find("\"hashes\": [\""), std::string::npos) << r.out;
}

TEST_F(CertifyHashes, AHashThatDiffersFailsItsLevelNamingTheShot) {
    HashTable changed = shipped_;
    ASSERT_GE(changed[12].size(), 2u);
    changed[12][1] ^= 1;
    const Certified r = Certify(12, Write(changed));
    EXPECT_EQ(r.code, 1);
    EXPECT_NE(r.err.find("level 12: " + (dir_ / "hashes.txt").string() + ": level 12: after shot 2 the model's hash is"),
              std::string::npos)
        << r.err;
    changed.erase(12);
    EXPECT_NE(Certify(12, Write(changed)).err.find("level 12 has no line in the hash table"), std::string::npos);
}

TEST_F(CertifyHashes, TheTableItWritesIsTheOneItChecks) {
    HashTable others{{3, {1, 2}}};
    const std::string path = Write(others);
    ASSERT_EQ(Certify(12, path, true).code, 0);
    std::string error;
    HashTable written;
    ASSERT_TRUE(ParseHashTable(ReadTextFile(path, error).value_or(""), path, written, error)) << error;
    EXPECT_EQ(written.at(12), shipped_.at(12));
    EXPECT_EQ(written.at(3), others.at(3)) << "levels it did not replay keep their lines";
    EXPECT_EQ(Certify(12, path).code, 0);
}

TEST(SolveCommand, ASearchTheClockCutShortSaysSoAndExitsWithTwo) {
    SolveCommandOptions o;
    o.level = 37;
    o.seed = 37;
    o.jobs = 1;
    std::ostringstream out, err;
    o.budget = 0;  // spent once the first shot deep is searched
    EXPECT_EQ(RunSolveCommand(o, out, err), 2);
    EXPECT_NE(out.str().find("\"stopped\": \"time\""), std::string::npos) << out.str();
    EXPECT_NE(err.str().find("glimmerpop solve: level 37: the search ran out of its 0 seconds after "),
              std::string::npos)
        << err.str();
    EXPECT_NE(err.str().find("this answer depends on the machine's speed"), std::string::npos) << err.str();
    // Ended by its budget of states, the answer is the same on any machine: exit code 0.
    o.budget = 3600;
    o.nodes = 50;
    std::ostringstream out2, err2;
    EXPECT_EQ(RunSolveCommand(o, out2, err2), 0) << err2.str();
    EXPECT_NE(out2.str().find("\"nodes\": 50, "), std::string::npos) << out2.str();
    EXPECT_EQ(err2.str(), "");
}

// The level generator makes the same bytes from the same plan and seeds,
// whatever it runs on: two makes of a range, one level at a time and eight
// side by side, write the very same level files and certificates.
TEST(MakeLevels, TwoMakesOfARangeGiveTheSameBytesOnOneThreadOrMany) {
    test::TempDir one, many;
    const std::string a = test::AssetsWith(one, {}), b = test::AssetsWith(many, {});
    for (const auto& [assets, jobs] : {std::pair{a, 1}, std::pair{b, 8}}) {
        const test::BinaryRun run = test::RunGlimmerpop(
            jobs == 1 ? one : many,
            "make-levels --from 141 --to 144 --assets '" + assets + "' --jobs " + std::to_string(jobs));
        ASSERT_EQ(run.code, 0) << run.err;
    }
    for (int level = 141; level <= 144; ++level)
        for (const std::string folder : {"Levels/", "Certificates/"}) {
            const std::string file = folder + std::to_string(level) + ".txt";
            const std::string first = test::ReadAll(a + "/" + file), second = test::ReadAll(b + "/" + file);
            EXPECT_FALSE(first.empty()) << file;
            EXPECT_EQ(first, second) << file;
        }
}

}  // namespace
}  // namespace gp
