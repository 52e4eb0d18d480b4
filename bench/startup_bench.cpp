// Start-up as a player meets it: the game binary from nothing to the first
// frame of level 1 drawn into a picture (headless; a screenshot draws every
// picture at its size at once), with the cache of art and sounds empty
// (cold) and filled (warm). The window's own start-up is measured by
// scripts/measure-window.
#include <benchmark/benchmark.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace {
namespace fs = std::filesystem;

std::string Folder(const std::string& name) {
    fs::path p = fs::temp_directory_path() / ("glimmerpop-bench-" + std::to_string(getpid()) + "-" + name);
    fs::create_directories(p);
    return p.string();
}

void RunGame(const std::string& cache, const std::string& data) {
    std::string cmd = "SDL_VIDEODRIVER=dummy SDL_AUDIODRIVER=dummy GLIMMERPOP_CACHE_DIR='" + cache + "' '" +
                      GLIMMERPOP_BINARY "' --headless --scene game --level 1 --frames 1 --data-dir '" + data + "' --screenshot '" +
                      data + "/first.png' >/dev/null 2>&1";
    int status = std::system(cmd.c_str());
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) std::abort();
}

void BM_StartToFirstFrameCold(benchmark::State& state) {
    const std::string cache = Folder("cold-cache"), data = Folder("cold-data");
    for (auto _ : state) {
        state.PauseTiming();
        fs::remove_all(cache);
        state.ResumeTiming();
        RunGame(cache, data);
    }
    fs::remove_all(cache);
    fs::remove_all(data);
}
BENCHMARK(BM_StartToFirstFrameCold)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

void BM_StartToFirstFrameWarm(benchmark::State& state) {
    const std::string cache = Folder("warm-cache"), data = Folder("warm-data");
    RunGame(cache, data);  // fills the cache
    for (auto _ : state) RunGame(cache, data);
    fs::remove_all(cache);
    fs::remove_all(data);
}
BENCHMARK(BM_StartToFirstFrameWarm)->Unit(benchmark::kMillisecond)->Iterations(10)->UseRealTime();

}  // namespace
