#pragma once
// StateFile: how a stand-in reads the state file it keeps in the data folder. The reader is given
// the file's bytes; when the file is too large or unreadable, or the reader refuses it (any
// exception: a parse error, a wrong shape, a JSON type error), the file is set aside under a new
// name beside it (kept, never overwritten) and the stand-in starts from its empty state, with one
// warning that names the file and what became of it, never its content. Stateless; any thread.

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace platform::StateFile {

// Reads the file at `path` (at most `maxBytes`) and hands its bytes to `read`; nothing happens
// without a file. False when the file was damaged and set aside: the caller then starts empty
// (whatever `read` built before it threw must be dropped). `what` names the state in the warning
// ("The hosted-auth state"), `fallback` what the stand-in does instead ("starts signed out").
bool Read(const std::filesystem::path& path, std::size_t maxBytes, std::string_view what,
          std::string_view fallback, const std::function<void(const std::string& bytes)>& read);

// Moves the file (or folder) at `path` to the first free name of "<name>.damaged",
// "<name>.damaged-2", ... beside it; the new path, or none when nothing could be moved.
std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path);

} // namespace platform::StateFile
