#include "platform/storage/StateFile.h"

#include <exception>
#include <system_error>

#include "engine/log/Log.h"
#include "platform/PlatformError.h"
#include "platform/storage/PrivateFile.h"

namespace platform::StateFile {

namespace {

// Enough for every damaged copy a player would keep; past them the last name is reused.
constexpr int kMaxAsideNames = 100;

} // namespace

std::optional<std::filesystem::path> SetAside(const std::filesystem::path& path) {
    std::error_code error;
    if (!std::filesystem::exists(std::filesystem::symlink_status(path, error)))
        return std::nullopt;
    std::filesystem::path aside;
    for (int n = 1; n <= kMaxAsideNames; ++n) {
        aside = path;
        aside += n == 1 ? std::string(".damaged") : ".damaged-" + std::to_string(n);
        if (!std::filesystem::exists(std::filesystem::symlink_status(aside, error)))
            break;
    }
    std::filesystem::remove_all(aside, error); // only the last name is ever reused
    std::filesystem::rename(path, aside, error);
    if (error)
        return std::nullopt;
    return aside;
}

bool Read(const std::filesystem::path& path, std::size_t maxBytes, std::string_view what,
          std::string_view fallback, const std::function<void(const std::string& bytes)>& read) {
    std::string reason;
    try {
        if (const std::optional<std::string> bytes = PrivateFile::Read(path, maxBytes))
            read(*bytes);
        return true;
    } catch (const PlatformError& error) {
        // The project's own texts name what was wrong and where, never a stored value.
        reason = error.what();
    } catch (const std::exception&) {
        // A library's text may quote what it read: it is not logged.
        reason = "a value is not of the expected type";
    }
    const std::optional<std::filesystem::path> aside = SetAside(path);
    std::string line = std::string(what) + " " + path.string() + " is damaged (" + reason + "); ";
    line += aside ? "it is kept as " + aside->filename().string() : std::string("it could not be set aside");
    line += " and the stand-in " + std::string(fallback);
    engine::Log::Warning(line);
    return false;
}

} // namespace platform::StateFile
