#include "platform/DiskCache.h"

#include <unistd.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <set>

#include "platform/Log.h"

namespace gp {
namespace fs = std::filesystem;

namespace {
constexpr char kMagic[8] = {'G', 'P', 'C', 'A', 'C', 'H', 'E', '1'};
constexpr const char* kSuffix = ".cache";
constexpr size_t kHeader = 32;  // magic, key, size, checksum

const char* EnvOrNull(const char* name) {
    const char* v = std::getenv(name);
    return v && *v ? v : nullptr;
}

uint64_t Rotl(uint64_t x, int k) { return (x << k) | (x >> (64 - k)); }

void Put64(unsigned char* at, uint64_t v) {
    for (int i = 0; i < 8; ++i) at[i] = static_cast<unsigned char>(v >> (8 * i));
}

uint64_t Get64(const unsigned char* at) {
    uint64_t v = 0;
    for (int i = 0; i < 8; ++i) v |= uint64_t(at[i]) << (8 * i);
    return v;
}

// File names keep to letters, digits, '.', '_' and '-'.
std::string SafeName(const std::string& name) {
    std::string out = name;
    for (char& c : out)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-')) c = '_';
    return out;
}

// An entry, or one being written.
bool IsCacheFile(const std::string& n) {
    const std::string suffix = kSuffix;
    return (n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0) ||
           n.find(suffix + ".tmp.") != std::string::npos;
}

// Says each thing once per run: a damaged cache would otherwise repeat
// the same line for every picture.
void SayOnce(const std::string& what) {
    static std::set<std::string> said;
    if (said.insert(what).second) Log::Message(what);
}
}  // namespace

uint64_t DiskCache::Hash(const void* bytes, size_t size, uint64_t seed) {
    constexpr uint64_t k1 = 0x9E3779B185EBCA87ull, k2 = 0xC2B2AE3D27D4EB4Full, k3 = 0x165667B19E3779F9ull;
    const auto* p = static_cast<const unsigned char*>(bytes);
    uint64_t h = seed ^ k3 ^ (uint64_t(size) * k2);
    size_t i = 0;
    for (; i + 8 <= size; i += 8) {
        uint64_t w;
        std::memcpy(&w, p + i, 8);
        h ^= Rotl(w * k2, 31) * k1;
        h = Rotl(h, 27) * k1 + k3;
    }
    uint64_t tail = 0;
    for (size_t j = 0; i + j < size; ++j) tail |= uint64_t(p[i + j]) << (8 * j);
    h ^= Rotl(tail * k2, 31) * k1;
    h ^= h >> 33;
    h *= k2;
    h ^= h >> 29;
    h *= k3;
    h ^= h >> 32;
    return h;
}

std::string DiskCache::DefaultDir(const char* variable, const std::string& folder) {
    if (const char* dir = variable ? EnvOrNull(variable) : nullptr) return dir;
    // A relative XDG_CACHE_HOME is invalid by the base-directory rules.
    if (const char* xdg = EnvOrNull("XDG_CACHE_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/" + folder;
    const char* home = EnvOrNull("HOME");
    return std::string(home ? home : ".") + "/.cache/" + folder;
}

DiskCache::DiskCache(std::string dir, std::string generation)
    : dir_(std::move(dir)), generation_(SafeName(generation)), folder_(dir_ + "/" + generation_) {}

std::string DiskCache::PathOf(const std::string& name) const { return folder_ + "/" + SafeName(name) + kSuffix; }

std::optional<std::vector<uint8_t>> DiskCache::Load(const std::string& name, uint64_t key) {
    const std::string path = PathOf(name);
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (!f) {
        ++counters_.missing;
        return std::nullopt;
    }
    auto reject = [&](const char* why) -> std::optional<std::vector<uint8_t>> {
        std::fclose(f);
        ++counters_.rejected;
        SayOnce("cache: " + path + " " + why + "; making it again");
        return std::nullopt;
    };
    unsigned char header[kHeader];
    if (std::fread(header, 1, kHeader, f) != kHeader) return reject("is cut short");
    if (std::memcmp(header, kMagic, sizeof kMagic) != 0) return reject("is not a cache file");
    if (Get64(header + 8) != key) return reject("was made from other inputs");
    const uint64_t size = Get64(header + 16);
    if (size > kMaxEntryBytes) return reject("claims an impossible size");
    std::vector<uint8_t> bytes(size);
    if (std::fread(bytes.data(), 1, bytes.size(), f) != bytes.size()) return reject("is cut short");
    if (std::fgetc(f) != EOF) return reject("has bytes past its end");
    if (Hash(bytes.data(), bytes.size(), key) != Get64(header + 24)) return reject("is damaged (checksum)");
    std::fclose(f);
    ++counters_.loaded;
    return bytes;
}

bool DiskCache::Store(const std::string& name, uint64_t key, const void* bytes, size_t size) {
    if (unwritable_ || size > kMaxEntryBytes) return false;
    std::error_code ec;
    if (!prepared_) {
        prepared_ = true;
        fs::create_directories(folder_, ec);
        if (ec) {
            unwritable_ = true;
            SayOnce("cache: cannot make " + folder_ + " (" + ec.message() + "); pictures and sounds are made each run");
            return false;
        }
        RemoveOtherGenerations();
    }
    const std::string path = PathOf(name);
    static int serial = 0;
    const std::string temp = path + ".tmp." + std::to_string(getpid()) + "." + std::to_string(++serial);
    std::FILE* f = std::fopen(temp.c_str(), "wb");
    if (!f) {
        unwritable_ = true;
        SayOnce("cache: cannot write in " + folder_ + "; pictures and sounds are made each run");
        return false;
    }
    unsigned char header[kHeader];
    std::memcpy(header, kMagic, sizeof kMagic);
    Put64(header + 8, key);
    Put64(header + 16, size);
    Put64(header + 24, Hash(bytes, size, key));
    bool ok = std::fwrite(header, 1, kHeader, f) == kHeader && std::fwrite(bytes, 1, size, f) == size;
    ok = std::fclose(f) == 0 && ok;
    if (ok) {
        fs::rename(temp, path, ec);
        ok = !ec;
    }
    if (!ok) {
        fs::remove(temp, ec);
        SayOnce("cache: cannot write " + path + "; it is made again next run");
        return false;
    }
    ++counters_.stored;
    return true;
}

void DiskCache::RemoveOtherGenerations() {
    const std::string kind = generation_.substr(0, generation_.find('-')) + "-";
    std::error_code ec;
    for (const auto& entry : fs::directory_iterator(dir_, ec)) {
        const std::string folder = entry.path().filename().string();
        if (folder == generation_ || folder.rfind(kind, 0) != 0 || !entry.is_directory(ec)) continue;
        // Only a folder holding nothing but cache files is ours to remove.
        bool ours = true;
        for (const auto& file : fs::directory_iterator(entry.path(), ec))
            if (!file.is_regular_file(ec) || !IsCacheFile(file.path().filename().string())) {
                ours = false;
                break;
            }
        if (ours) fs::remove_all(entry.path(), ec);
    }
}

}  // namespace gp
