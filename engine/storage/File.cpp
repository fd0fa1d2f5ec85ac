/*
 * Wraps POSIX file calls and std::filesystem queries so that a failed read or replacement comes
 * out as a FileError naming the path and the system's reason. Reads loop over ReadSome until it
 * returns 0, while a Descriptor holds the open file so that a throw still closes it. WriteAllBytes
 * keeps the order that makes a replacement atomic: temporary file, flush, close, rename, then a
 * flush of the folder.
 */
#include "engine/storage/File.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace engine::File {
namespace {

// Takes the error number by value because building the message may itself change errno.
[[noreturn]] void Fail(std::string_view what, const std::filesystem::path& path, int error) {
    throw FileError(std::string(what) + " \"" + path.string() + "\": " + std::strerror(error));
}

[[noreturn]] void Fail(std::string_view what, const std::filesystem::path& path,
                       const std::error_code& error) {
    throw FileError(std::string(what) + " \"" + path.string() + "\": " + error.message());
}

// Closes a descriptor on every path out of a scope.
class Descriptor {
public:
    explicit Descriptor(int fd) : m_fd(fd) {}
    ~Descriptor() {
        if (m_fd >= 0) {
            ::close(m_fd);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int Get() const { return m_fd; }
    // Closes now, reporting the result (a close can report a failed write).
    int Close() {
        const int result = ::close(m_fd);
        // Cleared even when close failed, so that the destructor does not close a number another
        // thread may have been given since.
        m_fd = -1;
        return result;
    }

private:
    int m_fd;
};

// Reads what is there, up to `size` bytes, past interruptions; 0 at the end of the file.
std::size_t ReadSome(const Descriptor& file, void* to, std::size_t size, const std::filesystem::path& path) {
    for (;;) {
        const ssize_t got = ::read(file.Get(), to, size);
        if (got >= 0) {
            return static_cast<std::size_t>(got);
        }
        if (errno != EINTR) {
            Fail("cannot read", path, errno);
        }
    }
}

// write may take fewer bytes than asked, so the loop moves on by what was taken: of 10 bytes with
// 4 written, the next call starts at byte 4 with 6 left.
void WriteFully(int fd, const std::uint8_t* data, std::size_t size, const std::filesystem::path& path) {
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0) {
            if (errno == EINTR) {
                continue;
            }
            Fail("cannot write", path, errno);
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
}

void SyncDirectory(const std::filesystem::path& folder) {
    // A bare file name has an empty parent path, which stands for the current folder. Flushing the
    // folder is what makes the new name itself survive a power loss.
    const int fd = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd); // best effort: the rename itself has already happened
        ::close(fd);
    }
}

} // namespace

bool Exists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_regular_file(path, error);
}

bool DirectoryExists(const std::filesystem::path& path) {
    std::error_code error;
    return std::filesystem::is_directory(path, error);
}

void CreateDirectories(const std::filesystem::path& path) {
    // Folder by folder, so that each one made here is the owner's only (existing ones are left
    // as they are).
    std::filesystem::path current;
    for (const std::filesystem::path& part : path) {
        current /= part;
        if (part.empty() || part == current.root_path() || DirectoryExists(current)) {
            continue;
        }
        // EEXIST covers another process or thread making the folder after the check above. It also
        // covers a file by that name, which the next mkdir or the final check turns into an error.
        if (::mkdir(current.c_str(), kFolderMode) != 0 && errno != EEXIST) {
            Fail("cannot create folder", current, errno);
        }
    }
    if (!DirectoryExists(path)) {
        Fail("cannot create folder", path, std::make_error_code(std::errc::not_a_directory));
    }
}

std::uint64_t Length(const std::filesystem::path& path) {
    std::error_code error;
    const std::uintmax_t size = std::filesystem::file_size(path, error);
    if (error) {
        Fail("cannot read the length of", path, error);
    }
    return static_cast<std::uint64_t>(size);
}

// Reads until the end and not to a length asked for beforehand. A missing file raises here, unlike
// in ReadAllBytesIfExists, and there is no size limit.
std::vector<std::uint8_t> ReadAllBytes(const std::filesystem::path& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) {
        Fail("cannot open", path, errno);
    }
    Descriptor file(fd);
    std::vector<std::uint8_t> bytes;
    std::uint8_t buffer[16384];
    for (;;) {
        const std::size_t got = ReadSome(file, buffer, sizeof buffer, path);
        if (got == 0) {
            break;
        }
        bytes.insert(bytes.end(), buffer, buffer + got);
    }
    return bytes;
}

std::optional<std::vector<std::uint8_t>> ReadAllBytesIfExists(const std::filesystem::path& path,
                                                              std::uint64_t maxBytes) {
    // Non-blocking, so that a pipe by that name cannot hold the open up (it is no file to read).
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (fd < 0) {
        // ENOTDIR means that a parent in the path is itself a file, so nothing can exist below it.
        if (errno == ENOENT || errno == ENOTDIR) {
            return std::nullopt;
        }
        Fail("cannot open", path, errno);
    }
    Descriptor file(fd);
    struct stat info {};
    // Asks the open descriptor and not the path, so type and length belong to the file being read
    // even if the name is replaced meanwhile.
    if (::fstat(file.Get(), &info) != 0) {
        Fail("cannot read the length of", path, errno);
    }
    if (!S_ISREG(info.st_mode)) {
        return std::nullopt; // a folder or a device: no file, as Exists says
    }
    const auto tooLong = [&] {
        throw FileError("cannot read \"" + path.string() + "\": longer than " + std::to_string(maxBytes) +
                        " bytes");
    };
    const auto length = static_cast<std::uint64_t>(info.st_size);
    if (length > maxBytes) {
        tooLong();
    }
    // One byte more than the length, so that a file that grew since is seen to.
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(length) + 1);
    std::size_t filled = 0;
    for (;;) {
        // A full buffer means more bytes than fstat reported. With maxBytes 100 and a reported
        // length of 10 the buffer grows 11, 22, 44, 88, then 101: one byte past the limit is
        // enough to tell that the file is too long.
        if (filled == bytes.size()) {
            if (bytes.size() > maxBytes) {
                tooLong();
            }
            bytes.resize(std::min<std::uint64_t>(static_cast<std::uint64_t>(bytes.size()) * 2, maxBytes + 1));
        }
        const std::size_t got = ReadSome(file, bytes.data() + filled, bytes.size() - filled, path);
        if (got == 0) {
            break;
        }
        filled += got;
    }
    if (filled > maxBytes) {
        tooLong();
    }
    bytes.resize(filled);
    return bytes;
}

std::string ReadAllText(const std::filesystem::path& path) {
    const std::vector<std::uint8_t> bytes = ReadAllBytes(path);
    return std::string(bytes.begin(), bytes.end());
}

std::filesystem::path TempPathFor(const std::filesystem::path& path) {
    std::filesystem::path temp = path;
    // Extends the name itself, where /= would make a child path: "save.json" becomes
    // "save.json.tmp" in the same folder, as rename cannot cross file systems.
    temp += ".tmp";
    return temp;
}

// The temporary name depends only on the path, so two writes of the same path must not overlap.
void WriteAllBytes(const std::filesystem::path& path, std::span<const std::uint8_t> bytes) {
    const std::filesystem::path temp = TempPathFor(path);
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, kFileMode);
    if (fd < 0) {
        Fail("cannot create", temp, errno);
    }
    Descriptor file(fd);
    try {
        // Also a leftover temporary file of an earlier, more open mode ends up the owner's only.
        if (::fchmod(file.Get(), kFileMode) != 0) {
            Fail("cannot restrict the permissions of", temp, errno);
        }
        WriteFully(file.Get(), bytes.data(), bytes.size(), temp);
        // Must come before the rename: otherwise a crash could leave the new name on a file whose
        // data had not reached the disk.
        if (::fsync(file.Get()) != 0) {
            Fail("cannot flush", temp, errno);
        }
        if (file.Close() != 0) {
            Fail("cannot close", temp, errno);
        }
        if (::rename(temp.c_str(), path.c_str()) != 0) {
            Fail("cannot replace", path, errno);
        }
    } catch (...) {
        ::unlink(temp.c_str());
        throw;
    }
    SyncDirectory(path.parent_path());
}

void WriteAllText(const std::filesystem::path& path, std::string_view text) {
    WriteAllBytes(
        path, std::span<const std::uint8_t>(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

void CreatePrivateFile(const std::filesystem::path& path) {
    // No O_TRUNC, so the content of an existing file stays.
    const int fd = ::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, kFileMode);
    if (fd < 0) {
        Fail("cannot create", path, errno);
    }
    Descriptor file(fd);
    // A file made before, by a version that left it wider, is restricted too.
    if (::fchmod(file.Get(), kFileMode) != 0) {
        Fail("cannot restrict the permissions of", path, errno);
    }
    if (file.Close() != 0) {
        Fail("cannot close", path, errno);
    }
}

void CreatePrivateDatabaseFile(const std::filesystem::path& path) {
    CreatePrivateFile(path);
    for (const char* journal : {"-wal", "-shm", "-journal"}) {
        std::filesystem::path companion = path;
        companion += journal;
        // Without this check CreatePrivateFile would make an empty journal where there was none.
        if (Exists(companion)) {
            CreatePrivateFile(companion);
        }
    }
}

bool Delete(const std::filesystem::path& path) {
    std::error_code error;
    const bool removed = std::filesystem::remove(path, error);
    // A missing file leaves the error clear and gives false, so this is a real failure such as a
    // denied permission.
    if (error) {
        Fail("cannot delete", path, error);
    }
    return removed;
}

} // namespace engine::File
