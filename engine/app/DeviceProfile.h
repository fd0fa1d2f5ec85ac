#pragma once
// DeviceProfile: what the running device says about itself (platform, operating system, model,
// kind of device). A plain value injected into Application; tests set their own. The defaults
// describe the headless build, which reports itself as an Android handheld.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

enum class RuntimePlatform : std::uint8_t { Android, IPhonePlayer, LinuxPlayer, WindowsPlayer, OSXPlayer };

enum class DeviceType : std::uint8_t { Unknown, Handheld, Console, Desktop };

// "Unknown", "Handheld", "Console", "Desktop".
std::string_view ToString(DeviceType type);
// "Android", "IPhonePlayer", ...
std::string_view ToString(RuntimePlatform platform);

struct DeviceProfile {
    RuntimePlatform platform = RuntimePlatform::Android;
    std::string operatingSystem = "Android OS (headless)";
    std::string deviceModel = "Headless device";
    DeviceType deviceType = DeviceType::Handheld;
};

} // namespace engine
