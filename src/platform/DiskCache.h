#pragma once
// What the game makes from code and keeps between runs, in the user's cache
// folder: one file per entry, in a folder named after the generation (what
// this build makes: its version and a hash of the code that makes it). A
// file holds its key (a hash of everything the entry was made from) and a
// checksum of its bytes; it is taken only when the magic, key, length and
// checksum all match, so a damaged, cut or stale file is made again and
// written anew, never loaded. Nothing in the cache is needed: without a
// usable folder the game makes everything each run.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ReadOnlyFile.h"

namespace gp {

class DiskCache final {
public:
    // The cache folder of the program named `folder`: $`variable` (the
    // program's own override), else $XDG_CACHE_HOME/`folder` (when
    // absolute), else ~/.cache/`folder`.
    static std::string DefaultDir(const char* variable, const std::string& folder);

    // Entries live in `dir`/`generation`. Folders of other generations of
    // the same kind (the part of the name before its last '-') are removed
    // the first time an entry is written, so old versions do not pile up.
    DiskCache(std::string dir, std::string generation);

    // The bytes stored under `name` for `key`; nullopt when there are none
    // or they do not check out (said once in the log, naming the file).
    std::optional<std::vector<uint8_t>> Load(const std::string& name, uint64_t key);

    // An entry read where it lies rather than into memory (a long sound
    // streamed as it plays): `size` bytes at `offset` of the open file.
    struct Entry {
        std::shared_ptr<const ReadOnlyFile> file;
        uint64_t offset = 0;
        uint64_t size = 0;
    };
    // The entry under `name` for `key`, checked all through as Load checks
    // it, but a piece at a time; nullopt as for Load.
    std::optional<Entry> OpenChecked(const std::string& name, uint64_t key);
    // Writes the entry through a temporary file renamed into place, so a
    // reader never sees half of it. False (said once) when it cannot.
    bool Store(const std::string& name, uint64_t key, const void* bytes, size_t size);

    // The file an entry lives in.
    std::string PathOf(const std::string& name) const;
    const std::string& folder() const { return folder_; }

    struct Counters {
        int loaded = 0;    // entries taken from disk
        int missing = 0;   // no file yet
        int rejected = 0;  // a file that did not check out
        int stored = 0;
    };
    const Counters& counters() const { return counters_; }

    // A 64-bit hash of bytes; also what keys are made with.
    static uint64_t Hash(const void* bytes, size_t size, uint64_t seed = 0);
    static uint64_t Hash(const std::string& text) { return Hash(text.data(), text.size()); }

    // Entries larger than this are neither written nor read.
    static constexpr size_t kMaxEntryBytes = size_t(64) << 20;

private:
    struct Opened;
    // The entry's file with its header checked; a file that does not
    // check out is rejected (said once) and gives nullopt, as does none.
    std::optional<Opened> OpenEntry(const std::string& path, uint64_t key);
    void Reject(const std::string& path, const char* why);
    void RemoveOtherGenerations();

    std::string dir_;
    std::string generation_;
    std::string folder_;
    bool prepared_ = false;
    bool unwritable_ = false;
    Counters counters_;
};

}  // namespace gp
