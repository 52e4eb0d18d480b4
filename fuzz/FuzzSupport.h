#pragma once
// What the fuzz targets share: a failed property stops the run with a
// message (libFuzzer then keeps the input that broke it), the game's log
// kept quiet, and the shipped assets found as the game finds them.
#include <cstdio>
#include <cstdlib>
#include <string>

#include "platform/Log.h"

namespace gp::fuzz {

[[noreturn]] inline void Broken(const char* property, const std::string& detail = {}) {
    std::fprintf(stderr, "fuzz: property broken: %s%s%s\n", property, detail.empty() ? "" : ": ", detail.c_str());
    std::abort();
}

inline void Require(bool holds, const char* property, const std::string& detail = {}) {
    if (!holds) Broken(property, detail);
}

// The readers log their faults; millions of inputs would flood the output.
inline void QuietLog() {
    Log::SetSink([](Log::Level, const std::string&) {});
}

inline int LineCount(const std::string& text) {
    int lines = 1;
    for (char ch : text) lines += ch == '\n';
    return lines;
}

}  // namespace gp::fuzz
