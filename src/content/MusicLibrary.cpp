#include "content/MusicLibrary.h"

#include <chrono>
#include <future>
#include <map>
#include <vector>

#include "content/ContentCache.h"
#include "content/MusicSynth.h"

namespace gp::content {
namespace {

// A piece is a minute or more of sound: the library keeps it in the cache
// file and the player reads it from there as it plays, so a piece costs a
// small read buffer rather than megabytes. Only without a usable cache is
// a piece held in memory, and then only the one asked for last.
struct Library {
    bool enabled = false;
    std::map<std::string, AudioClip> inFile;
    std::string heldName;
    AudioClip held;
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

// The piece as it lies in the cache, when it is there and checks out.
AudioClip FromCache(const synth::MusicInfo& info) {
    DiskCache* cache = ContentCache();
    if (!cache) return {};
    auto entry = cache->OpenChecked(Entry(info.name), Key(info));
    if (!entry || entry->size != uint64_t(info.Samples()) * 2) return {};
    AudioClip clip("music/" + info.name, entry->file, entry->offset, info.Samples());
    return L().inFile.emplace(info.name, clip).first->second;
}

// A rendered piece goes into the cache for this run and the next; it stays
// in memory only when the cache cannot take it.
AudioClip Collect(const std::string& name, std::future<std::vector<int16_t>>& work, bool wanted) {
    std::vector<int16_t> samples = work.get();
    const synth::MusicInfo* info = synth::FindMusic(name);
    if (DiskCache* cache = ContentCache(); cache && info)
        if (cache->Store(Entry(name), Key(*info), samples.data(), samples.size() * sizeof(int16_t)))
            if (AudioClip clip = FromCache(*info); !clip.Empty()) return clip;
    if (!wanted) return {};
    Library& l = L();
    l.heldName = name;
    l.held = AudioClip("music/" + name, std::move(samples));
    return l.held;
}

}  // namespace

void EnableMusic(bool on) {
    L().enabled = on;
    if (on) return;
    for (auto& [name, work] : L().rendering) work.wait();
    L().rendering.clear();
    L().inFile.clear();
    L().held = {};
    L().heldName.clear();
}
bool MusicEnabled() { return L().enabled; }

AudioClip MusicPiece(const std::string& name) {
    Library& l = L();
    if (!l.enabled) return {};
    if (auto it = l.inFile.find(name); it != l.inFile.end()) return it->second;
    if (!l.held.Empty() && l.heldName == name) return l.held;
    const synth::MusicInfo* info = synth::FindMusic(name);
    if (!info) return {};
    if (auto it = l.rendering.find(name); it != l.rendering.end()) {
        if (it->second.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return {};
        AudioClip clip = Collect(name, it->second, true);
        l.rendering.erase(it);
        return clip;
    }
    if (AudioClip clip = FromCache(*info); !clip.Empty()) return clip;
    // Rendering takes about a second; the scene starts without its music.
    l.rendering.emplace(name, std::async(std::launch::async, [name] { return synth::RenderMusic(name); }));
    return {};
}

void PrefetchMusic(const std::string& name) { (void)MusicPiece(name); }

void FinishMusicWork() {
    // Work under way is finished and kept in the cache: the next run starts with it.
    for (auto& [name, work] : L().rendering) Collect(name, work, false);
    L().rendering.clear();
}

}  // namespace gp::content
