#pragma once
// Application: the running application and its device: version text, platform, device profile,
// URL opening and clipboard (both recorded, never logged), the data folders and the preferences
// store. It owns the Paths and the PreferencesStore of its engine; the store is opened on first
// use from a file in the persistent-data folder and saved when the application quits normally
// (a process killed before that loses unsaved writes). One per engine
// (engine.System<Application>()); main thread only.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Clipboard.h"
#include "engine/app/DeviceProfile.h"
#include "engine/loop/EngineSystem.h"
#include "engine/storage/Paths.h"
#include "engine/storage/PreferencesStore.h"

namespace engine {

class Engine;

class Application final : public EngineSystem {
public:
    // The preferences file's name inside the persistent-data folder.
    static constexpr const char* kPreferencesFileName = "preferences.json";

    explicit Application(Engine& engine);
    ~Application() override;

    // The version text of the ApplicationSettings record in Resources; empty when there is none.
    std::string version() const;
    RuntimePlatform platform() const { return m_device.platform; }
    bool isEditor() const { return false; }
    const std::string& operatingSystem() const { return m_device.operatingSystem; }
    const std::string& deviceModel() const { return m_device.deviceModel; }
    DeviceType deviceType() const { return m_device.deviceType; }
    const DeviceProfile& device() const { return m_device; }
    void SetDeviceProfile(DeviceProfile profile) { m_device = std::move(profile); }

    // Hands the address to the device and returns at once; scheme checks are the caller's.
    void OpenURL(std::string_view url) { m_openedUrls.emplace_back(url); }
    // Every address opened, in order (for tests and the debug console).
    const std::vector<std::string>& OpenedUrls() const { return m_openedUrls; }
    Clipboard& clipboard() { return m_clipboard; }

    Paths& paths() { return m_paths; }
    const std::string& persistentDataPath() { return m_paths.PersistentDataPath(); }
    const std::string& streamingAssetsPath() const { return m_paths.StreamingAssetsPath(); }
    // The store, opened on first use from the persistent-data folder as it stands then.
    PreferencesStore& Preferences();

    // Quit hooks, then the preferences are saved; the loop stops after the frame.
    void Quit();

    void OnQuit(Engine& engine) override;

private:
    Engine& m_engine;
    DeviceProfile m_device;
    Paths m_paths;
    std::unique_ptr<PreferencesStore> m_preferences;
    std::vector<std::string> m_openedUrls;
    Clipboard m_clipboard;
};

} // namespace engine
