#pragma once
// Shared by the fuzz targets and the seed writer: the bytes of one input as text, a quiet log
// (entries are captured and dropped, so a run is not slowed by stderr), a temporary folder per
// process, and the failure of a property a target checks (an abort, which libFuzzer reports with
// the input that caused it).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>

#include "engine/log/Log.h"

namespace fuzz {

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

// A folder of this process under the system's temporary folder, made on first use and removed
// at exit; the targets never touch the user's own data folder.
inline const std::filesystem::path& ScratchFolder() {
    static const std::filesystem::path folder = [] {
        auto path = std::filesystem::temp_directory_path() / ("runner-fuzz-" + std::to_string(::getpid()));
        std::filesystem::create_directories(path);
        std::atexit([] {
            std::error_code ignored;
            std::filesystem::remove_all(ScratchFolder(), ignored);
        });
        return path;
    }();
    return folder;
}

// Log entries of one input are kept off stderr and dropped with it.
using QuietLog = engine::LogCapture;

[[noreturn]] inline void Fail(const char* property) {
    std::fprintf(stderr, "fuzz property broken: %s\n", property);
    std::abort();
}

inline void Check(bool holds, const char* property) {
    if (!holds)
        Fail(property);
}

} // namespace fuzz
