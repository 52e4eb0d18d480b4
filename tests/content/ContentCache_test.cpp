// The art and sounds kept between runs: what comes back from the cache is
// exactly what the code makes, a damaged cache is made again, and the game
// drawn from the cache looks exactly like the game drawn from fresh art.
#include <cairo.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "content/ContentCache.h"
#include "content/SoundSynth.h"
#include "support/RunBinary.h"

namespace gp {
namespace {
namespace fs = std::filesystem;

// Flips one byte in the middle of every file of the cache.
int DamageEveryFile(const fs::path& folder) {
    // Returns how many files it touched, so a test can make sure that there was something to
    // damage before it checks the repair.
    int n = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder)) {
        if (!entry.is_regular_file()) continue;
        // Opening for both reading and writing keeps the content; output mode alone would empty
        // the file. The byte at size / 2 is then overwritten in place, at offset 500 of 1000, so
        // the length stays the same and cannot give the damage away.
        std::fstream f(entry.path(), std::ios::in | std::ios::out | std::ios::binary);
        f.seekg(0, std::ios::end);
        std::streamoff size = f.tellg();
        f.seekp(size / 2);
        f.put(char(0x5A));
        ++n;
    }
    return n;
}

// An unreadable PNG gives an empty list. Two failed pictures would therefore compare as equal,
// which is why the caller first asserts that the fresh one is not empty.
std::vector<uint32_t> Pixels(const std::string& png) {
    cairo_surface_t* s = cairo_image_surface_create_from_png(png.c_str());
    std::vector<uint32_t> out;
    if (cairo_surface_status(s) == CAIRO_STATUS_SUCCESS) {
        cairo_surface_flush(s);
        const int w = cairo_image_surface_get_width(s), h = cairo_image_surface_get_height(s);
        // The stride is in bytes and a pixel takes four. Rows may be padded at the end, so only w
        // pixels of each are copied.
        const int stride = cairo_image_surface_get_stride(s) / 4;
        const auto* data = reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(s));
        for (int y = 0; y < h; ++y) out.insert(out.end(), data + size_t(y) * size_t(stride), data + size_t(y) * size_t(stride) + w);
    }
    cairo_surface_destroy(s);
    return out;
}

TEST(ContentCache, SoundsFromTheCacheAreTheSynthesisedOnes) {
    test::TempDir dir;
    content::UseContentCache(dir.path().string());
    // Made directly by the synthesiser, so the reference does not pass through the cache under
    // test.
    const std::vector<AudioClip> fresh = synth::MakeAll("combo");
    auto same = [&](const std::vector<AudioClip>& clips) {
        if (clips.size() != fresh.size()) return false;
        for (size_t i = 0; i < clips.size(); ++i)
            if (clips[i].Name() != fresh[i].Name() || clips[i].Samples() != fresh[i].Samples()) return false;
        return true;
    };
    EXPECT_TRUE(same(content::CachedClips("combo"))) << "made and stored";
    // The counters keep adding up: the first request stores, the second loads, and the one after
    // the damage rejects and stores again, which takes stored to 2.
    EXPECT_EQ(content::ContentCache()->counters().stored, 1);
    EXPECT_TRUE(same(content::CachedClips("combo"))) << "read back";
    EXPECT_EQ(content::ContentCache()->counters().loaded, 1);
    ASSERT_EQ(DamageEveryFile(dir.path()), 1);
    EXPECT_TRUE(same(content::CachedClips("combo"))) << "damaged: made again";
    EXPECT_EQ(content::ContentCache()->counters().rejected, 1);
    EXPECT_EQ(content::ContentCache()->counters().stored, 2) << "and written anew";
    content::UseContentCache("");
}

TEST(ContentCache, TheGameDrawnFromTheCacheLooksExactlyAsDrawnFromFreshArt) {
    test::TempDir dir;
    const char* before = std::getenv("GLIMMERPOP_CACHE_DIR");
    // Copied into a string because the pointer from getenv may no longer be valid after setenv.
    const std::string saved = before ? before : "";
    setenv("GLIMMERPOP_CACHE_DIR", (dir / "cache").c_str(), 1);
    // Each run has its own data folder and screenshot, so the cache is what one run passes on to
    // the next.
    auto shot = [&](const std::string& name) {
        test::BinaryRun r = test::RunGlimmerpop(dir, "--headless --verbose --scene game --level 1 --frames 30 --data-dir '" +
                                                         (dir / ("data-" + name)) + "' --screenshot '" +
                                                         (dir / (name + ".png")) + "'");
        EXPECT_EQ(r.code, 0) << r.err;
        return std::make_pair(Pixels(dir / (name + ".png")), r.err);
    };
    auto [fresh, freshLog] = shot("fresh");
    ASSERT_FALSE(fresh.empty());
    ASSERT_TRUE(fs::exists(dir.path() / "cache")) << "the first run filled the cache";
    auto [cached, cachedLog] = shot("cached");
    EXPECT_EQ(cached, fresh) << "drawn from the cache";
    EXPECT_EQ(cachedLog.find("making it again"), std::string::npos) << cachedLog;

    // More than 20 files must have been hit, so the third run really meets a damaged cache.
    ASSERT_GT(DamageEveryFile(dir.path() / "cache"), 20);
    auto [mended, mendedLog] = shot("mended");
    EXPECT_EQ(mended, fresh) << "a damaged cache is never drawn from";
    EXPECT_NE(mendedLog.find("is damaged"), std::string::npos) << mendedLog;
    // A fourth run is needed because the third would look right even if it had not replaced the
    // damaged files.
    auto [after, afterLog] = shot("after");
    EXPECT_EQ(after, fresh);
    EXPECT_EQ(afterLog.find("making it again"), std::string::npos) << "the damaged files were written anew";

    // A variable that was not set before is removed, which is not the same as leaving it set but
    // empty.
    if (before)
        setenv("GLIMMERPOP_CACHE_DIR", saved.c_str(), 1);
    else
        unsetenv("GLIMMERPOP_CACHE_DIR");
}

}  // namespace
}  // namespace gp
