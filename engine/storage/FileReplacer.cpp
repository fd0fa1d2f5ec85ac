#include "engine/storage/FileReplacer.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/storage/File.h"

namespace engine {
namespace {

[[noreturn]] void ReplaceFailed(std::string_view what, const std::filesystem::path& path, int error) {
    throw FileError(std::string(what) + " \"" + path.string() + "\": " + std::strerror(error));
}

} // namespace

FileReplacer::FileReplacer(std::filesystem::path path)
    : m_path(std::move(path)), m_temp(File::TempPathFor(m_path)), m_folder(m_path.parent_path()),
      m_name(m_path.filename().string()), m_tempName(m_temp.filename().string()) {
    if (m_folder.empty())
        m_folder = ".";
}

FileReplacer::~FileReplacer() {
    CloseFolder();
}

int FileReplacer::OpenFolder() {
    if (m_folderFd < 0)
        m_folderFd = ::open(m_folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    return m_folderFd;
}

void FileReplacer::CloseFolder() {
    if (m_folderFd >= 0)
        ::close(m_folderFd);
    m_folderFd = -1;
}

int FileReplacer::CreateTemp() {
    // Synchronised writes: each write returns once its bytes (and the length) are on the disk,
    // as a write followed by a data flush would, in one call.
    constexpr int kFlags = O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC | O_DSYNC;
    int fd = ::openat(m_folderFd, m_tempName.c_str(), kFlags, File::kFileMode);
    if (fd < 0 && errno == EEXIST) {
        // A leftover of a write that did not finish (or anything else by that name).
        if (::unlinkat(m_folderFd, m_tempName.c_str(), 0) != 0 && errno != ENOENT)
            return -1;
        fd = ::openat(m_folderFd, m_tempName.c_str(), kFlags, File::kFileMode);
    }
    return fd;
}

void FileReplacer::Write(std::span<const std::uint8_t> bytes) {
    if (OpenFolder() < 0)
        ReplaceFailed("cannot create", m_temp, errno);
    int fd = CreateTemp();
    if (fd < 0 && errno == ENOENT) {
        // The folder kept open was removed; the path may name a new one.
        CloseFolder();
        if (OpenFolder() < 0)
            ReplaceFailed("cannot create", m_temp, errno);
        fd = CreateTemp();
    }
    if (fd < 0)
        ReplaceFailed("cannot create", m_temp, errno);
    int error = 0;
    const char* failed = nullptr;
    const std::uint8_t* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written < 0) {
            if (errno == EINTR)
                continue;
            error = errno;
            failed = "cannot write";
            break;
        }
        data += written;
        left -= static_cast<std::size_t>(written);
    }
    if (::close(fd) != 0 && !failed) {
        error = errno;
        failed = "cannot close";
    }
    if (failed) {
        ::unlinkat(m_folderFd, m_tempName.c_str(), 0);
        ReplaceFailed(failed, m_temp, error);
    }
    if (::renameat(m_folderFd, m_tempName.c_str(), m_folderFd, m_name.c_str()) != 0) {
        error = errno;
        ::unlinkat(m_folderFd, m_tempName.c_str(), 0);
        ReplaceFailed("cannot replace", m_path, error);
    }
    ::fsync(m_folderFd); // best effort: the rename itself has already happened
}

} // namespace engine
