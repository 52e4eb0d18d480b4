// The test binary's main. Before any test runs, every folder the game
// would write to is pointed into a temporary folder of this run (the
// content cache into the build tree), so no test touches the player's own
// save data or caches, even when the binary is started by hand. Each test
// makes its own games (contexts), so nothing of a game carries from one
// test to the next; before each test the little that is process-wide (the
// log's errors reported once, the content cache, the input devices) is put
// back, so the tests pass in any order and when repeated in one process
// (--gtest_shuffle, --gtest_repeat).
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "content/ContentCache.h"
#include "core/GameIdentity.h"
#include "platform/Input.h"
#include "platform/Log.h"

namespace {

class FreshProcessState final : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        gp::Log::ForgetOnce();
        // Pictures and sounds come from the content cache, as in the game:
        // drawn by the first test process that needs them, not by each.
        gp::content::UseContentCache(gp::game::CacheDir());
        // No key held from a test before, and the screen of a fresh process
        // (a window of another size may have set its own).
        gp::Input::Reset();
        gp::Input::SetScreenSize({540, 960});
    }
};

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    std::string pattern = (std::filesystem::temp_directory_path() / "glimmerpop-tests-XXXXXX").string();
    if (!mkdtemp(pattern.data())) {
        std::perror("glimmerpop_tests: cannot make a temporary folder");
        return 2;
    }
    const std::filesystem::path home = pattern;
    setenv("GLIMMERPOP_DATA_DIR", (home / "data").c_str(), 1);
    setenv("XDG_DATA_HOME", (home / "share").c_str(), 1);
    setenv("XDG_CACHE_HOME", (home / "cache").c_str(), 1);
    // Temporary files of the tests too: test processes run side by side
    // (ctest -j, other builds on the machine) and must not meet in /tmp.
    std::filesystem::create_directories(home / "tmp");
    setenv("TMPDIR", (home / "tmp").c_str(), 1);
    // No window, no sound device.
    setenv("SDL_VIDEODRIVER", "dummy", 0);
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    // Pictures and sounds are shared by every test process of this build
    // (ctest starts one per test): a folder next to the binary.
    std::error_code ec;
    const std::filesystem::path binary = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (!ec) setenv("GLIMMERPOP_CACHE_DIR", (binary.parent_path() / "test-cache").c_str(), 0);
    gp::game::UseGameNames();
    testing::UnitTest::GetInstance()->listeners().Append(new FreshProcessState);
    int result = RUN_ALL_TESTS();
    std::filesystem::remove_all(home, ec);
    return result;
}
