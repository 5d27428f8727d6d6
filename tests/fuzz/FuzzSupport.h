#pragma once
// What the fuzz targets share: the input as text, a quiet log (the readers log every refusal, which would
// drown the fuzzer's own output), and a check that stops the run where a reader broke its promise.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "engine/Log.h"

namespace Fuzz {

inline std::string Text(const uint8_t* data, size_t size) { return std::string(reinterpret_cast<const char*>(data), size); }

// Above the error level: nothing reaches standard error.
inline void QuietLog() { Engine::Log::SetEchoLevel(static_cast<Engine::LogLevel>(static_cast<int>(Engine::LogLevel::ERROR) + 1)); }

// A broken promise is a finding: the fuzzer keeps the input that led to it.
inline void Expect(bool holds, const char* what) {
    if (holds) return;
    std::fprintf(stderr, "fuzz check failed: %s\n", what);
    std::abort();
}

}  // namespace Fuzz
