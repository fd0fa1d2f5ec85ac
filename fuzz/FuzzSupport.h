#pragma once
// Shared by the fuzz targets and the seed writer: the bytes of one input as text, a quiet log
// (entries are captured and dropped, so a run is not slowed by stderr), a temporary folder per
// process, the failure of a property a target checks (an abort, which libFuzzer reports with the
// input that caused it), and the check that an error text quotes nothing of the input.

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <string_view>
#include <unistd.h>
#include <unordered_set>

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

// Stored and received values never reach an error text: no run of kQuoteWindow bytes of the
// text is a run of the input (shorter runs are too likely to match by chance). Only for readers
// whose errors name nothing the input may also hold (a member name, a key): those would match.
// Windows are compared by hash, never by comparing bytes: libFuzzer learns from every byte
// comparison it sees and would copy the error texts into its inputs.
inline constexpr std::size_t kQuoteWindow = 12;
inline std::uint64_t WindowHash(std::string_view window) {
    std::uint64_t hash = 1469598103934665603ull;
    for (const char c : window)
        hash = (hash ^ static_cast<std::uint8_t>(c)) * 1099511628211ull;
    return hash;
}
inline bool QuotesInput(std::string_view text, std::string_view input) {
    if (text.size() < kQuoteWindow || input.size() < kQuoteWindow)
        return false;
    std::unordered_set<std::uint64_t> windows;
    for (std::size_t at = 0; at + kQuoteWindow <= input.size(); ++at)
        windows.insert(WindowHash(input.substr(at, kQuoteWindow)));
    for (std::size_t at = 0; at + kQuoteWindow <= text.size(); ++at)
        if (windows.count(WindowHash(text.substr(at, kQuoteWindow))) != 0)
            return true;
    return false;
}
inline void CheckQuotesNothing(std::string_view text, std::string_view input) {
    if (QuotesInput(text, input)) {
        std::fprintf(stderr, "quoted: %.*s\n", static_cast<int>(text.size()), text.data());
        Fail("an error text quotes the input");
    }
}

} // namespace fuzz
