#include "platform/settings/PlatformSettings.h"

#include "platform/PlatformError.h"
#include "platform/storage/PrivateFile.h"

namespace platform {

namespace {

constexpr std::size_t kMaxSettingsBytes = 64 * 1024;
constexpr int kMaxSettingsDepth = 4;

void ReadText(const nlohmann::json& json, const char* name, std::string& into) {
    auto found = json.find(name);
    if (found == json.end() || found->is_null())
        return;
    if (!found->is_string())
        throw PlatformError(std::string("The platform setting \"") + name + "\" is not a text");
    into = found->get<std::string>();
}

} // namespace

PlatformSettings PlatformSettings::Parse(const std::string& text) {
    const nlohmann::json json =
        PrivateFile::ParseBounded(text, "The platform settings", kMaxSettingsBytes, kMaxSettingsDepth);
    if (!json.is_object())
        throw PlatformError("The platform settings are not a JSON object");
    PlatformSettings settings;
    std::string keyFile = settings.authSigningKeyFile.string();
    ReadText(json, "projectId", settings.projectId);
    ReadText(json, "authSigningKeyFile", keyFile);
    ReadText(json, "secureStoreKey", settings.secureStoreKey);
    ReadText(json, "googleWebClientId", settings.googleWebClientId);
    ReadText(json, "emailAccount", settings.emailAccount);
    ReadText(json, "emailPassword", settings.emailPassword);
    ReadText(json, "adSdkKey", settings.adSdkKey);
    ReadText(json, "analyticsBridgeKey", settings.analyticsBridgeKey);
    ReadText(json, "connectivityCheckUrl", settings.connectivityCheckUrl);
    if (settings.projectId.empty())
        throw PlatformError("The platform setting \"projectId\" is empty");
    settings.authSigningKeyFile = keyFile;
    return settings;
}

PlatformSettings PlatformSettings::Read(const std::filesystem::path& dataFolder) {
    const std::filesystem::path file = dataFolder / kSettingsFile;
    PlatformSettings settings;
    if (std::optional<std::string> text = PrivateFile::Read(file, kMaxSettingsBytes)) {
        try {
            settings = Parse(*text);
        } catch (const PlatformError& error) {
            throw PlatformError(std::string(error.what()) + " (" + file.string() + ")");
        }
    }
    if (settings.authSigningKeyFile.is_relative())
        settings.authSigningKeyFile = dataFolder / settings.authSigningKeyFile;
    return settings;
}

} // namespace platform
