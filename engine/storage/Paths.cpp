/*
 * Works out the two data folders when a Paths is made and keeps them as text. Each default is a
 * chain of choices, from an environment variable down to a relative fallback, and a process-wide
 * redirection under a lock goes before the persistent-data chain. A later redirection does not
 * touch a Paths that already exists.
 */
#include "engine/storage/Paths.h"

#include "engine/storage/File.h"

#include <cstdlib>
#include <mutex>
#include <system_error>

namespace engine {
namespace {

std::filesystem::path FromEnvironment(const char* name) {
    const char* value = std::getenv(name);
    if (value == nullptr || *value == '\0') {
        return {};
    }
    std::filesystem::path path(value);
    // A relative value counts as unset, so the caller goes on to its next choice. Normalising
    // works on the text alone: "/data/a/../b" becomes "/data/b".
    return path.is_absolute() ? path.lexically_normal() : std::filesystem::path();
}

// Set between tests on the main thread; the lock keeps a helper thread that makes an engine
// from reading it half-written.
std::mutex g_redirectLock;
std::optional<std::filesystem::path> g_redirect;

} // namespace

Paths::Paths()
    : m_persistentData(StartPersistentDataPath().string()),
      m_streamingAssets(DefaultStreamingAssetsPath().string()) {}

const std::string& Paths::PersistentDataPath() {
    // Checked on each call, so a folder removed during the run is made again.
    if (!File::DirectoryExists(m_persistentData)) {
        File::CreateDirectories(m_persistentData);
    }
    return m_persistentData;
}

void Paths::SetPersistentDataPath(std::filesystem::path folder) {
    m_persistentData = folder.string();
}

void Paths::SetStreamingAssetsPath(std::filesystem::path folder) {
    m_streamingAssets = folder.string();
}

std::filesystem::path Paths::DefaultPersistentDataPath() {
    if (std::filesystem::path xdg = FromEnvironment("XDG_DATA_HOME"); !xdg.empty()) {
        return xdg / "runner";
    }
    if (std::filesystem::path home = FromEnvironment("HOME"); !home.empty()) {
        return home / ".local" / "share" / "runner";
    }
    return std::filesystem::path("runner-data");
}

void Paths::RedirectPersistentData(std::optional<std::filesystem::path> folder) {
    const std::lock_guard lock(g_redirectLock);
    g_redirect = std::move(folder);
}

std::filesystem::path Paths::StartPersistentDataPath() {
    {
        const std::lock_guard lock(g_redirectLock);
        // The copy is made under the lock; the inner scope releases it before the environment is
        // read.
        if (g_redirect)
            return *g_redirect;
    }
    return DefaultPersistentDataPath();
}

std::filesystem::path Paths::DefaultStreamingAssetsPath() {
    if (std::filesystem::path chosen = FromEnvironment(kStreamingAssetsVariable); !chosen.empty()) {
        return chosen;
    }
    std::error_code error;
    // On Linux this link names the running program, so the result does not depend on the working
    // directory: "/opt/game/app" gives "/opt/game/StreamingAssets".
    const std::filesystem::path executable = std::filesystem::read_symlink("/proc/self/exe", error);
    if (error || executable.empty()) {
        return std::filesystem::path("StreamingAssets");
    }
    return executable.parent_path() / "StreamingAssets";
}

} // namespace engine
