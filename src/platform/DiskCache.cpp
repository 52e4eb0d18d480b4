/*
 * Maps a name and a 64-bit key to one file in folder_, and back to bytes. Store writes header and
 * payload to a temporary file and renames it; Load and OpenChecked both start in OpenEntry, which
 * settles what the header alone can prove, and then hash the payload themselves. The hash is
 * seeded with the key on both sides, so reading needs the key used for writing. A file that fails
 * a check ends in Reject, and a folder or file that cannot be created sets unwritable_, which
 * turns later Store calls off.
 */
#include "platform/DiskCache.h"

#include <unistd.h>

#include <algorithm>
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
// The key lies at 8, the size at 16, the checksum at 24 and the payload from 32: an entry of 100
// bytes makes a file of exactly 132.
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
    // The widening cast must come before the shift: a byte promotes only to int, too narrow for
    // shifts of up to 56.
    for (int i = 0; i < 8; ++i) v |= uint64_t(at[i]) << (8 * i);
    return v;
}

// File names keep to letters, digits, '.', '_' and '-'.
std::string SafeName(const std::string& name) {
    // Two names can end up alike ("a/b" and "a b" both give "a_b") and then share one file, where
    // the key check tells their contents apart.
    std::string out = name;
    for (char& c : out)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_' || c == '-')) c = '_';
    return out;
}

// An entry, or one being written.
bool IsCacheFile(const std::string& n) {
    const std::string suffix = kSuffix;
    // "x.cache" is an entry and "x.cache.tmp.12.1" a leftover of Store, but a bare ".cache" is
    // neither.
    return (n.size() > suffix.size() && n.compare(n.size() - suffix.size(), suffix.size(), suffix) == 0) ||
           n.find(suffix + ".tmp.") != std::string::npos;
}

// Says each thing once per run: a damaged cache would otherwise repeat
// the same line for every picture.
void SayOnce(const std::string& what) {
    static std::set<std::string> said;
    if (said.insert(what).second) Log::Message(what);
}


// The hash of an entry's bytes, fed in pieces: every piece but the last a
// whole number of 8-byte words, so a file can be checked without holding it.
class Hasher {
public:
    // The tail is padded with zeros, so without the size in the start value a trailing zero byte
    // could leave the hash unchanged.
    Hasher(uint64_t size, uint64_t seed) : h_(seed ^ k3 ^ (size * k2)) {}
    void Words(const unsigned char* p, size_t size) {
        size_t i = 0;
        for (; i + 8 <= size; i += 8) {
            uint64_t w;
            std::memcpy(&w, p + i, 8);
            h_ ^= Rotl(w * k2, 31) * k1;
            h_ = Rotl(h_, 27) * k1 + k3;
        }
        // 20 bytes go in as two words and leave four for the tail. A second uneven piece would be
        // OR-ed over the first one's bytes.
        for (size_t j = 0; i + j < size; ++j) tail_ |= uint64_t(p[i + j]) << (8 * j);
    }
    uint64_t Finish() {
        uint64_t h = h_;
        h ^= Rotl(tail_ * k2, 31) * k1;
        h ^= h >> 33;
        h *= k2;
        h ^= h >> 29;
        h *= k3;
        h ^= h >> 32;
        return h;
    }

private:
    static constexpr uint64_t k1 = 0x9E3779B185EBCA87ull, k2 = 0xC2B2AE3D27D4EB4Full, k3 = 0x165667B19E3779F9ull;
    uint64_t h_;
    uint64_t tail_ = 0;
};
}  // namespace

uint64_t DiskCache::Hash(const void* bytes, size_t size, uint64_t seed) {
    Hasher hasher(size, seed);
    hasher.Words(static_cast<const unsigned char*>(bytes), size);
    return hasher.Finish();
}

std::string DiskCache::DefaultDir(const char* variable, const std::string& folder) {
    if (const char* dir = variable ? EnvOrNull(variable) : nullptr) return dir;
    // A relative XDG_CACHE_HOME is invalid by the base-directory rules.
    if (const char* xdg = EnvOrNull("XDG_CACHE_HOME"); xdg && xdg[0] == '/') return std::string(xdg) + "/" + folder;
    const char* home = EnvOrNull("HOME");
    return std::string(home ? home : ".") + "/.cache/" + folder;
}

// folder_ is built from the members, not from the moved-from parameter, so dir_ and generation_
// must stay declared ahead of it.
DiskCache::DiskCache(std::string dir, std::string generation)
    : dir_(std::move(dir)), generation_(SafeName(generation)), folder_(dir_ + "/" + generation_) {}

std::string DiskCache::PathOf(const std::string& name) const { return folder_ + "/" + SafeName(name) + kSuffix; }

// The entry's file with its header checked; its bytes follow at kHeader.
struct DiskCache::Opened {
    std::shared_ptr<const ReadOnlyFile> file;
    uint64_t size = 0;
    uint64_t checksum = 0;
};

std::optional<DiskCache::Opened> DiskCache::OpenEntry(const std::string& path, uint64_t key) {
    std::string error;
    Opened o;
    o.file = ReadOnlyFile::Open(path, error);
    const char* why = nullptr;
    if (!o.file) {
        // Something in the entry's place that is no file (a FIFO) is
        // refused without waiting on it, and the entry made again.
        std::error_code ec;
        // symlink_status does not follow links, so a dangling link counts as something in the way
        // and not as a missing entry.
        if (fs::exists(fs::symlink_status(path, ec))) {
            Reject(path, error.c_str());
            return std::nullopt;
        }
        ++counters_.missing;
        return std::nullopt;
    }
    unsigned char header[kHeader];
    // The first failing test names the reason, and the order matters: the size is capped before it
    // is added to kHeader, so the sum cannot wrap and Load allocates at most 64 MiB for the
    // payload.
    if (o.file->ReadAt(0, header, kHeader) != kHeader) why = "is cut short";
    else if (std::memcmp(header, kMagic, sizeof kMagic) != 0) why = "is not a cache file";
    else if (Get64(header + 8) != key) why = "was made from other inputs";
    else if ((o.size = Get64(header + 16)) > kMaxEntryBytes) why = "claims an impossible size";
    else if (o.file->Size() < kHeader + o.size) why = "is cut short";
    else if (o.file->Size() > kHeader + o.size) why = "has bytes past its end";
    if (why) {
        Reject(path, why);
        return std::nullopt;
    }
    o.checksum = Get64(header + 24);
    return o;
}

// The bad file stays where it is until Store renames a new one over it, so each further read
// counts as rejected again though the log line appears once.
void DiskCache::Reject(const std::string& path, const char* why) {
    ++counters_.rejected;
    SayOnce("cache: " + path + " " + why + "; making it again");
}

std::optional<std::vector<uint8_t>> DiskCache::Load(const std::string& name, uint64_t key) {
    const std::string path = PathOf(name);
    auto o = OpenEntry(path, key);
    if (!o) return std::nullopt;
    const char* why = nullptr;
    std::vector<uint8_t> bytes(o->size);
    if (o->file->ReadAt(kHeader, bytes.data(), bytes.size()) != bytes.size()) why = "is cut short";
    else if (Hash(bytes.data(), bytes.size(), key) != o->checksum) why = "is damaged (checksum)";
    if (why) {
        Reject(path, why);
        return std::nullopt;
    }
    ++counters_.loaded;
    return bytes;
}

std::optional<DiskCache::Entry> DiskCache::OpenChecked(const std::string& name, uint64_t key) {
    const std::string path = PathOf(name);
    auto o = OpenEntry(path, key);
    if (!o) return std::nullopt;
    const char* why = nullptr;
    // Checked in pieces, so checking costs no more memory than one piece.
    constexpr size_t kPiece = size_t(64) << 10;
    std::vector<unsigned char> piece(kPiece);
    Hasher hasher(o->size, key);
    // 150000 bytes are read as 65536, 65536 and 18928. 65536 is a multiple of 8, so only the last
    // piece can be uneven, as Hasher requires.
    for (uint64_t at = 0; at < o->size && !why; at += kPiece) {
        const size_t n = size_t(std::min<uint64_t>(kPiece, o->size - at));
        if (o->file->ReadAt(kHeader + at, piece.data(), n) != n) why = "is cut short";
        else hasher.Words(piece.data(), n);
    }
    if (!why && hasher.Finish() != o->checksum) why = "is damaged (checksum)";
    if (why) {
        Reject(path, why);
        return std::nullopt;
    }
    ++counters_.loaded;
    // The caller shares ownership of the file object that was just checked, so it outlives this
    // call.
    return Entry{o->file, kHeader, o->size};
}

bool DiskCache::Store(const std::string& name, uint64_t key, const void* bytes, size_t size) {
    if (unwritable_ || size > kMaxEntryBytes) return false;
    std::error_code ec;
    if (!prepared_) {
        // Set before the attempt, so making the folder and the clean-up are tried at most once per
        // object.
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
    // The process id and the serial keep two writers off the same temporary file. It sits beside
    // the entry so that the rename stays within one folder, and its name fits the pattern
    // IsCacheFile accepts.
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
    // fclose stands first so that the file is closed even after a failed write, and its result
    // counts because buffered bytes may only be written out here.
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
    // "art-12" gives "art-", so "art-11" is a candidate for removal and "sound-3" is not.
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
