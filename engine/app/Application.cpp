/*
 * Names the device enums as text and carries out the parts of Application that reach beyond its
 * own fields: version() asks Resources at each call, and Quit() hands over to the Engine.
 * Preferences() creates the store and OnQuit saves it through the same pointer, which stays null
 * until the first request.
 */
#include "engine/app/Application.h"

#include <filesystem>

#include "engine/app/ApplicationSettings.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"

namespace engine {

std::string_view ToString(DeviceType type) {
    switch (type) {
    case DeviceType::Handheld:
        return "Handheld";
    case DeviceType::Console:
        return "Console";
    case DeviceType::Desktop:
        return "Desktop";
    case DeviceType::Unknown:
        break;
    }
    // Placed after the switch so that a value cast from outside the enum gets a text too.
    return "Unknown";
}

std::string_view ToString(RuntimePlatform platform) {
    switch (platform) {
    case RuntimePlatform::Android:
        return "Android";
    case RuntimePlatform::IPhonePlayer:
        return "IPhonePlayer";
    case RuntimePlatform::LinuxPlayer:
        return "LinuxPlayer";
    case RuntimePlatform::WindowsPlayer:
        return "WindowsPlayer";
    case RuntimePlatform::OSXPlayer:
        return "OSXPlayer";
    }
    return "Unknown";
}

Application::Application(Engine& engine) : m_engine(engine) {}

Application::~Application() = default;

std::string Application::version() const {
    auto settings = m_engine.System<Resources>().Load<ApplicationSettings>(ApplicationSettings::kPath);
    return settings ? settings->version : std::string();
}

PreferencesStore& Application::Preferences() {
    // The store is never replaced, so the returned reference holds for the life of this
    // Application, even if the data folder changes later.
    if (!m_preferences)
        m_preferences = std::make_unique<PreferencesStore>(
            std::filesystem::path(m_paths.PersistentDataPath()) / kPreferencesFileName);
    return *m_preferences;
}

void Application::Quit() {
    m_engine.Quit();
}

void Application::OnQuit(Engine&) {
    // A store never opened has nothing unsaved. Save logs its own failure.
    if (m_preferences)
        m_preferences->Save();
}

} // namespace engine
