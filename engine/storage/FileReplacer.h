#pragma once
// FileReplacer: replaces one file's content atomically, again and again, for a file that is
// written often (the player data). Each write makes the same promise as File::WriteAllBytes: the
// bytes go to "<file>.tmp" in the same folder and reach the disk (the file is opened for
// synchronised writes, so no separate flush is needed), the temporary file is renamed
// over the file and the rename is flushed, so a crash leaves the old or the new content, never a
// mix, and the file is readable and writable by its owner only (0600, less what the umask takes).
// What it saves over the free function is the work around the write: the folder stays open
// between writes (the names are resolved against it, and the rename is flushed through it), and
// the temporary file is created afresh (exclusively, so a leftover one, or a link planted in its
// place, is removed first rather than written through).
// When the folder has been removed since the last write, the next write opens it again by its
// path (and fails with FileError when it is gone). Not copyable; one thread at a time.

#include <cstdint>
#include <filesystem>
#include <span>
#include <string>

namespace engine {

class FileReplacer {
public:
    // No file work here: the folder is opened by the first write.
    explicit FileReplacer(std::filesystem::path path);
    ~FileReplacer();
    FileReplacer(const FileReplacer&) = delete;
    FileReplacer& operator=(const FileReplacer&) = delete;

    // Replaces the file's content; raises FileError (naming the file) when it could not, and
    // then the previous content is unchanged.
    void Write(std::span<const std::uint8_t> bytes);

    const std::filesystem::path& Path() const { return m_path; }

private:
    int OpenFolder();
    void CloseFolder();
    // Creates the temporary file in the open folder; -1 with errno set when it could not.
    int CreateTemp();

    std::filesystem::path m_path;
    std::filesystem::path m_temp;
    std::filesystem::path m_folder;
    std::string m_name;
    std::string m_tempName;
    int m_folderFd = -1;
};

} // namespace engine
