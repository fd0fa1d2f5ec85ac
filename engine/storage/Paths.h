#pragma once
// The folders the engine keeps data in: the persistent-data folder (saves, preferences) and the
// streaming-assets folder (read-only files shipped with the game). Owned by the running engine
// instance, one per instance; main thread only. Both are settable, e.g. by tests.

#include <filesystem>
#include <optional>
#include <string>

// Defaults: persistent data in $XDG_DATA_HOME/runner (when that is an absolute path), else
// ~/.local/share/runner, else ./runner-data; streaming assets in $RUNNER_STREAMING_ASSETS (when
// that is an absolute path), else StreamingAssets next to the executable (the build puts a copy of
// the shipped files there, so a build folder can be moved or copied with its executables). The
// persistent-data folder is created (with its parents) whenever it is asked for and missing.

namespace engine {

class Paths {
public:
    // The environment variable that points the streaming assets elsewhere (an absolute path).
    static constexpr const char* kStreamingAssetsVariable = "RUNNER_STREAMING_ASSETS";

    Paths();

    // The folder, created on demand; raises FileError when it cannot be created.
    const std::string& PersistentDataPath();
    void SetPersistentDataPath(std::filesystem::path folder);
    // Not created: the folder is the game's own, shipped alongside.
    const std::string& StreamingAssetsPath() const { return m_streamingAssets; }
    void SetStreamingAssetsPath(std::filesystem::path folder);

    // The default folders, from the environment and the executable's location.
    static std::filesystem::path DefaultPersistentDataPath();
    static std::filesystem::path DefaultStreamingAssetsPath();

    // The persistent-data folder every Paths made from now on starts with, in place of the
    // default; nullopt goes back to the default. Test programs point it at a fresh temporary
    // folder per test so that no test reads or writes the player's real data. Main thread.
    static void RedirectPersistentData(std::optional<std::filesystem::path> folder);
    // The folder new Paths start with: the redirection when one is set, else the default.
    static std::filesystem::path StartPersistentDataPath();

private:
    std::string m_persistentData;
    std::string m_streamingAssets;
};

} // namespace engine
