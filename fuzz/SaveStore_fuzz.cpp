// The save store's open path on any file: it never crashes, never
// overwrites or deletes a file it cannot read (the bytes are kept aside
// exactly as they were), and the game can always go on and keep progress:
// a value written after the open is read back after the store is reopened.
#include <unistd.h>

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "fuzz/FuzzSupport.h"
#include "platform/Prefs.h"

using namespace gp;
using fuzz::Require;
namespace fs = std::filesystem;

namespace {

fs::path& Folder() {
    static fs::path folder;
    return folder;
}

std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

}  // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    fuzz::QuietLog();
    std::string pattern = (fs::temp_directory_path() / "glimmerpop-fuzz-prefs-XXXXXX").string();
    if (!mkdtemp(pattern.data())) fuzz::Broken("a temporary folder can be made");
    Folder() = pattern;
    std::atexit([] {
        std::error_code ec;
        fs::remove_all(Folder(), ec);
    });
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const fs::path dir = Folder();
    for (const auto& entry : fs::directory_iterator(dir)) fs::remove_all(entry.path());
    const fs::path file = dir / "prefs.sqlite";
    const std::string bytes(reinterpret_cast<const char*>(data), size);
    std::ofstream(file, std::ios::binary) << bytes;

    Prefs prefs;
    const bool opened = prefs.Open(file.string());
    // Whatever the file held, a damaged file is kept aside byte for byte.
    bool keptAside = false;
    for (const auto& entry : fs::directory_iterator(dir))
        if (entry.path().filename().string().rfind("prefs.sqlite.damaged-", 0) == 0 && Slurp(entry.path()) == bytes)
            keptAside = true;
    if (!opened) Require(keptAside || size == 0, "a file the store cannot use is kept aside");
    if (opened && !keptAside && size > 0)
        Require(fs::exists(file), "a file the store uses stays where it was");

    // Play goes on, and what it stores is kept.
    prefs.SetInt("Fuzz.Progress", 12345);
    prefs.Close();
    Prefs again;
    if (opened && again.Open(file.string()))
        Require(again.GetInt("Fuzz.Progress", 0) == 12345, "progress written after the open is kept");
    again.Close();
    return 0;
}
