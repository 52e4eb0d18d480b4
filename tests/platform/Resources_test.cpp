/*
 * Exercises Resources against real files in a temporary folder. The fixture writes one level file
 * under an assets folder and another file just outside it, then points the static override at that
 * folder, so the load tests all resolve paths against the same root. A load hands back the bytes
 * or nullopt, and the failing cases also read the captured log, because the reason appears there
 * and not in the result.
 */
#include "platform/Resources.h"

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/Log.h"
#include "support/RunBinary.h"

namespace gp {
namespace {

namespace fs = std::filesystem;

class ResourcesTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir_ = temp_.path();
        fs::create_directories(dir_ / "assets" / "Levels");
        // Binary mode stops the stream from translating line ends, so the load test compares
        // against exactly these bytes.
        std::ofstream(dir_ / "assets" / "Levels" / "12.txt", std::ios::binary) << "MODE 0\r\nSIZE 11/70\r\n";
        // Exists on disk, so "../secret.txt" can't come back empty merely because nothing is
        // there.
        std::ofstream(dir_ / "secret.txt") << "outside";
        Resources::SetAssetsDir((dir_ / "assets").string());
    }
    void TearDown() override { Resources::SetAssetsDir(""); }
    test::TempDir temp_;
    fs::path dir_;
};

TEST_F(ResourcesTest, LoadTextReadsTheFileByResourcePath) {
    for (const char* path : {"Levels/12", "Levels/12.txt", "./Levels/12"}) {
        SCOPED_TRACE(path);
        auto text = Resources::LoadText(path);
        ASSERT_TRUE(text.has_value());
        EXPECT_EQ(*text, "MODE 0\r\nSIZE 11/70\r\n") << "bytes come back untouched, line ends included";
    }
}

TEST_F(ResourcesTest, LoadTextRefusesPathsThatLeaveTheAssetsFolder) {
    for (const char* path : {"../secret", "../secret.txt", "Levels/../../secret", "/etc/passwd", "..\\secret", ""}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(Resources::LoadText(path), std::nullopt);
        EXPECT_TRUE(log.Contains("refused")) << "an error says why";
    }
}

TEST_F(ResourcesTest, LoadTextOfAMissingFileIsEmptyWithAnError) {
    // "Levels" is an existing folder, not a file, and must fail like a missing name.
    for (const char* path : {"Levels/13", "Levels", "Nowhere/1"}) {
        SCOPED_TRACE(path);
        LogCapture log;
        EXPECT_EQ(Resources::LoadText(path), std::nullopt);
        EXPECT_TRUE(log.Contains(path));
    }
}

TEST_F(ResourcesTest, AssetsDirPrefersTheOverrideThenTheVariable) {
    const char* old = getenv("GLIMMERPOP_ASSETS");
    // Copied because the setenv and unsetenv calls below may invalidate the pointer getenv
    // returned.
    std::string saved = old ? old : "";
    setenv("GLIMMERPOP_ASSETS", "/from/variable", 1);
    EXPECT_EQ(Resources::AssetsDir(), (dir_ / "assets").string());
    Resources::SetAssetsDir("");
    EXPECT_EQ(Resources::AssetsDir(), "/from/variable");
    unsetenv("GLIMMERPOP_ASSETS");
    EXPECT_FALSE(Resources::AssetsDir().empty());
    if (old) setenv("GLIMMERPOP_ASSETS", saved.c_str(), 1);
}

}  // namespace
}  // namespace gp
