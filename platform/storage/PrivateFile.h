#pragma once
// Owner-only files of the stand-ins: whole-file reads bounded by a size limit, and atomic
// writes (a temporary file of mode 0600 in the same folder, flushed, then renamed over the
// target, so a crash leaves the old or the new content). Bounded JSON parsing of stored bytes.
// Failures raise PlatformError naming the file, never its content. Stateless; any thread.

#include <cstddef>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

namespace platform::PrivateFile {

// The file's bytes, or none when there is no file; a file above `maxBytes` is an error.
std::optional<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes);
// Creates the folder (mode 0700 when new) and replaces the file atomically with mode 0600.
void Write(const std::filesystem::path& path, std::string_view bytes);
// Parses JSON text of at most `maxBytes` bytes and `maxDepth` levels of nesting, every byte of it
// (a NUL byte is refused wherever it stands); raises PlatformError with `what` and the position
// (line and column) otherwise.
nlohmann::json ParseBounded(std::string_view text, std::string_view what, std::size_t maxBytes, int maxDepth);

} // namespace platform::PrivateFile
