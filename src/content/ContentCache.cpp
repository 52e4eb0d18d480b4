/*
 * Serves the game's pictures and sound clips from a disk cache when one is in use, and makes them
 * afresh otherwise. Pictures and clips take the same path: a description of the item is hashed
 * into a key, the stored entry is loaded, and its layout is checked against what was asked for. On
 * a miss or a mismatch the item is drawn or synthesised and its bytes are stored. UseContentCache
 * sets the one cache that both share, so it has to run before the first lookup that should use it.
 */
#include "content/ContentCache.h"

#include <cairo.h>

#include <cstring>
#include <memory>

#include "content/ContentInputs.h"
#include "content/SoundSynth.h"

namespace gp::content {
namespace {
// A static inside the function is built on first use, so no other file's start-up code can meet it
// unbuilt.
std::unique_ptr<DiskCache>& Current() {
    static std::unique_ptr<DiskCache> cache;
    return cache;
}

// Writes the low byte first on every machine: 540 (0x21C) goes out as 1C 02 00 00, and GetU32
// reads it back the same way.
void PutU32(std::vector<uint8_t>& out, uint32_t v) {
    for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}

// Reads four bytes without knowing where the buffer ends, so callers check the length first.
uint32_t GetU32(const uint8_t* at) {
    return uint32_t(at[0]) | uint32_t(at[1]) << 8 | uint32_t(at[2]) << 16 | uint32_t(at[3]) << 24;
}
}  // namespace

std::string ContentGeneration() { return std::string("content-") + GLIMMERPOP_VERSION + "-" + GLIMMERPOP_CONTENT_INPUTS; }

// Either branch destroys the previous cache, so a pointer taken earlier from ContentCache() must
// not be kept across this call.
void UseContentCache(const std::string& dir) {
    if (dir.empty())
        Current().reset();
    else
        Current() = std::make_unique<DiskCache>(dir, ContentGeneration());
}

DiskCache* ContentCache() { return Current().get(); }

Image CachedPicture(const std::string& name, int width, int height, Image (*draw)(const std::string&)) {
    DiskCache* cache = ContentCache();
    if (!cache) return draw(name);
    const std::string entry = "art-" + name;
    const uint64_t key = DiskCache::Hash("picture|" + name + "|" + std::to_string(width) + "x" +
                                         std::to_string(height) + "|cairo " + cairo_version_string());
    if (auto bytes = cache->Load(entry, key)) {
        // The checksum held; the size must still be the one asked for.
        const size_t pixels = size_t(width) * size_t(height);
        // The length is compared first, so GetU32 runs only when the eight header bytes exist. A
        // 128x128 picture must be 8 + 16384 * 4 = 65544 bytes.
        if (bytes->size() == 8 + pixels * 4 && GetU32(bytes->data()) == uint32_t(width) &&
            GetU32(bytes->data() + 4) == uint32_t(height)) {
            Image image(width, height);
            std::memcpy(image.pixels.data(), bytes->data() + 8, pixels * 4);
            return image;
        }
    }
    Image image = draw(name);
    std::vector<uint8_t> bytes;
    bytes.reserve(8 + image.pixels.size() * 4);
    PutU32(bytes, uint32_t(image.width));
    PutU32(bytes, uint32_t(image.height));
    const auto* px = reinterpret_cast<const uint8_t*>(image.pixels.data());
    bytes.insert(bytes.end(), px, px + image.pixels.size() * 4);
    // A picture that came out in another size would fail the check above on every later load, so
    // it is returned but not stored.
    if (image.width == width && image.height == height) cache->Store(entry, key, bytes.data(), bytes.size());
    return image;
}

std::vector<AudioClip> CachedClips(const std::string& slot) {
    DiskCache* cache = ContentCache();
    if (!cache) return synth::MakeAll(slot);
    const int variants = synth::VariantCount(slot);
    const std::string entry = "sound-" + slot;
    const uint64_t key = DiskCache::Hash("sound|" + slot + "|" + std::to_string(variants));
    if (auto bytes = cache->Load(entry, key)) {
        // Per clip: name length, name, sample count, samples.
        std::vector<AudioClip> clips;
        size_t at = 0;
        const size_t n = bytes->size();
        bool ok = true;
        for (int v = 0; v < variants && ok; ++v) {
            if (at + 4 > n) break;
            uint32_t nameLength = GetU32(bytes->data() + at);
            at += 4;
            // The extra 4 keeps room for the sample count that is read straight after the name.
            if (nameLength > 256 || at + nameLength + 4 > n) break;
            std::string name(reinterpret_cast<const char*>(bytes->data() + at), nameLength);
            at += nameLength;
            uint32_t count = GetU32(bytes->data() + at);
            at += 4;
            // Halving the bytes left, instead of doubling the count, keeps a huge count from
            // wrapping round in 32 bits.
            if (count > (n - at) / 2) break;
            std::vector<int16_t> samples(count);
            std::memcpy(samples.data(), bytes->data() + at, size_t(count) * 2);
            at += size_t(count) * 2;
            clips.emplace_back(std::move(name), std::move(samples));
        }
        // Accepted only with every variant present and no byte left over; anything else falls
        // through to synthesis, which stores a new entry.
        if (int(clips.size()) == variants && at == n) return clips;
    }
    std::vector<AudioClip> clips = synth::MakeAll(slot);
    std::vector<uint8_t> bytes;
    for (const AudioClip& c : clips) {
        PutU32(bytes, uint32_t(c.Name().size()));
        bytes.insert(bytes.end(), c.Name().begin(), c.Name().end());
        PutU32(bytes, uint32_t(c.Samples().size()));
        const auto* s = reinterpret_cast<const uint8_t*>(c.Samples().data());
        bytes.insert(bytes.end(), s, s + c.Samples().size() * 2);
    }
    cache->Store(entry, key, bytes.data(), bytes.size());
    return clips;
}

}  // namespace gp::content
