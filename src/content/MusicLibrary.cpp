#include "content/MusicLibrary.h"

#include <chrono>
#include <cstring>
#include <future>
#include <map>
#include <vector>

#include "content/ContentCache.h"
#include "content/MusicSynth.h"

namespace gp::content {
namespace {

struct Library {
    bool enabled = false;
    std::map<std::string, AudioClip> ready;
    std::map<std::string, std::future<std::vector<int16_t>>> rendering;
};

Library& L() {
    static Library library;
    return library;
}

std::string Entry(const std::string& name) { return "music-" + name; }
uint64_t Key(const synth::MusicInfo& m) {
    return DiskCache::Hash("music|" + m.name + "|" + std::to_string(m.Samples()));
}

AudioClip Keep(const std::string& name, std::vector<int16_t> samples) {
    return L().ready.emplace(name, AudioClip("music/" + name, std::move(samples))).first->second;
}

// A rendered piece into the cache for the next run, and kept for this one.
AudioClip Collect(const std::string& name, std::future<std::vector<int16_t>>& work) {
    std::vector<int16_t> samples = work.get();
    if (DiskCache* cache = ContentCache())
        if (const synth::MusicInfo* info = synth::FindMusic(name))
            cache->Store(Entry(name), Key(*info), samples.data(), samples.size() * sizeof(int16_t));
    return Keep(name, std::move(samples));
}

}  // namespace

void EnableMusic(bool on) {
    L().enabled = on;
    if (on) return;
    for (auto& [name, work] : L().rendering) work.wait();
    L().rendering.clear();
    L().ready.clear();
}
bool MusicEnabled() { return L().enabled; }

AudioClip MusicPiece(const std::string& name) {
    Library& l = L();
    if (!l.enabled) return {};
    if (auto it = l.ready.find(name); it != l.ready.end()) return it->second;
    const synth::MusicInfo* info = synth::FindMusic(name);
    if (!info) return {};
    if (auto it = l.rendering.find(name); it != l.rendering.end()) {
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return {};
        AudioClip clip = Collect(name, it->second);
        l.rendering.erase(it);
        return clip;
    }
    if (DiskCache* cache = ContentCache())
        if (auto bytes = cache->Load(Entry(name), Key(*info)); bytes && bytes->size() == info->Samples() * 2) {
            std::vector<int16_t> samples(info->Samples());
            std::memcpy(samples.data(), bytes->data(), bytes->size());
            return Keep(name, std::move(samples));
        }
    // Rendering takes about a second; the scene starts without its music.
    l.rendering.emplace(name, std::async(std::launch::async, [name] { return synth::RenderMusic(name); }));
    return {};
}

void PrefetchMusic(const std::string& name) { (void)MusicPiece(name); }

void FinishMusicWork() {
    // Work under way is finished and kept: the next run starts with it.
    for (auto& [name, work] : L().rendering) Collect(name, work);
    L().rendering.clear();
}

}  // namespace gp::content
