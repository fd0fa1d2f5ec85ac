#include "platform/storage/PrivateFile.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/PlatformError.h"

namespace platform::PrivateFile {

namespace {

[[noreturn]] void Raise(const std::string& what, const std::filesystem::path& path) {
    throw PlatformError(what + " " + path.string() + ": " + std::strerror(errno));
}

// "at line L, column C" of the byte at `index`, counted as the parser counts its positions.
std::string LineAndColumn(std::string_view text, std::size_t index) {
    const std::string_view before = text.substr(0, index);
    const std::size_t lineStart = before.rfind('\n') == std::string_view::npos ? 0 : before.rfind('\n') + 1;
    const auto lines = std::count(before.begin(), before.end(), '\n');
    return "at line " + std::to_string(lines + 1) + ", column " + std::to_string(index - lineStart + 1);
}

} // namespace

std::optional<std::string> Read(const std::filesystem::path& path, std::size_t maxBytes) {
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return std::nullopt;
    if (!std::filesystem::is_regular_file(path, error))
        throw PlatformError("Not a regular file: " + path.string());
    const auto size = std::filesystem::file_size(path, error);
    if (error)
        throw PlatformError("Cannot read the size of " + path.string() + ": " + error.message());
    if (size > maxBytes)
        throw PlatformError("The file " + path.string() + " is larger than " + std::to_string(maxBytes) +
                            " bytes");
    std::ifstream in(path, std::ios::binary);
    if (!in)
        Raise("Cannot open", path);
    std::string bytes(static_cast<std::size_t>(size), '\0');
    in.read(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (static_cast<std::size_t>(in.gcount()) != bytes.size())
        throw PlatformError("The file " + path.string() + " changed while it was read");
    return bytes;
}

void Write(const std::filesystem::path& path, std::string_view bytes) {
    const std::filesystem::path folder = path.parent_path();
    if (!folder.empty()) {
        std::error_code error;
        if (!std::filesystem::exists(folder, error)) {
            std::filesystem::create_directories(folder, error);
            if (error)
                throw PlatformError("Cannot create the folder " + folder.string() + ": " + error.message());
            std::filesystem::permissions(folder, std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::replace, error);
        }
    }
    std::filesystem::path temporary = path;
    temporary += ".tmp";
    const int fd = ::open(temporary.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        Raise("Cannot create", temporary);
    // An earlier leftover may carry wider rights: the file is owner-only whatever umask says.
    if (::fchmod(fd, 0600) != 0) {
        ::close(fd);
        Raise("Cannot restrict", temporary);
    }
    std::size_t written = 0;
    while (written < bytes.size()) {
        const ssize_t step = ::write(fd, bytes.data() + written, bytes.size() - written);
        if (step < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            Raise("Cannot write", temporary);
        }
        written += static_cast<std::size_t>(step);
    }
    if (::fsync(fd) != 0) {
        ::close(fd);
        Raise("Cannot flush", temporary);
    }
    if (::close(fd) != 0)
        Raise("Cannot close", temporary);
    if (::rename(temporary.c_str(), path.c_str()) != 0)
        Raise("Cannot replace", path);
}

nlohmann::json ParseBounded(std::string_view text, std::string_view what, std::size_t maxBytes,
                            int maxDepth) {
    if (text.size() > maxBytes)
        throw PlatformError(std::string(what) + " is larger than " + std::to_string(maxBytes) + " bytes");
    nlohmann::json::parser_callback_t limit = [&](int depth, nlohmann::json::parse_event_t event,
                                                  nlohmann::json&) {
        if ((event == nlohmann::json::parse_event_t::object_start ||
             event == nlohmann::json::parse_event_t::array_start) &&
            depth >= maxDepth) {
            throw PlatformError(std::string(what) + " nests deeper than " + std::to_string(maxDepth) +
                                " levels");
        }
        return true;
    };
    try {
        nlohmann::json value = nlohmann::json::parse(text.begin(), text.end(), limit);
        // The parser takes a NUL byte for the end of the text and ignores what follows it; no
        // JSON text holds one, so one that is still there after a whole value is refused.
        if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos)
            throw PlatformError(std::string(what) + " is not valid JSON (" + LineAndColumn(text, nul) +
                                ": a NUL byte)");
        return value;
    } catch (const nlohmann::json::exception& error) {
        // The parser's message quotes a few bytes of the text: keep only its position.
        std::string message = error.what();
        const auto at = message.find("at line");
        const std::string where = at == std::string::npos ? std::string() : message.substr(at);
        const auto colon = where.find(':');
        throw PlatformError(std::string(what) + " is not valid JSON" +
                            (where.empty() ? std::string() : " (" + where.substr(0, colon) + ")"));
    }
}

} // namespace platform::PrivateFile
