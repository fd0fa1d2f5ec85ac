#pragma once
// File and folder helpers for the engine's data files. Whole-file reads and writes; a write
// goes to "<file>.tmp" in the same folder, is flushed to disk, then renamed over the file, so a
// crash leaves either the old or the new content, never a mix (a leftover .tmp is harmless and
// is replaced by the next write). Stateless; calls on different files may run on any thread.
// Failures other than "not there" raise FileError with the path and the system's reason.
// Files written here are readable and writable by their owner only (0600) and folders created
// here are the owner's only (0700): saves, preferences and keys are nobody else's business.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class FileError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

namespace File {

inline constexpr unsigned kFileMode = 0600;
inline constexpr unsigned kFolderMode = 0700;

// True for an existing regular file (false for a folder or nothing).
bool Exists(const std::filesystem::path& path);
bool DirectoryExists(const std::filesystem::path& path);
// Creates the folder and any missing parents (kFolderMode); an existing folder is fine.
void CreateDirectories(const std::filesystem::path& path);
// Size in bytes of an existing file.
std::uint64_t Length(const std::filesystem::path& path);
std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path);
std::string ReadAllText(const std::filesystem::path& path);
// The whole file, or nothing when there is no regular file at the path (as Exists); a file longer than
// maxBytes raises FileError before anything is allocated for it. One open, no separate existence check.
std::optional<std::vector<std::uint8_t>> ReadAllBytesIfExists(const std::filesystem::path& path,
                                                              std::uint64_t maxBytes);
// Replaces the file's content atomically (see the header comment), leaving it kFileMode; the
// folder must exist.
void WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes);
void WriteAllText(const std::filesystem::path& path, std::string_view text);
// Creates the file empty (kFileMode) when it is missing and leaves an existing one kFileMode, for
// a file that a library then opens by name and would otherwise create as its umask allows.
void CreatePrivateFile(const std::filesystem::path& path);
// CreatePrivateFile for a database file, and kFileMode for the journal files beside it that exist
// ("<file>-wal", "<file>-shm", "<file>-journal"; an earlier version may have left them wider).
// The library gives the journals it creates later the database file's mode.
void CreatePrivateDatabaseFile(const std::filesystem::path& path);
// Removes a file; returns false, without an error, when there was none.
bool Delete(const std::filesystem::path& path);
// The temporary file a write of `path` goes through.
std::filesystem::path TempPathFor(const std::filesystem::path& path);

} // namespace File
} // namespace engine
