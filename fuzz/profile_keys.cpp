// The profile's key settings: any bytes as the settings file give the keys or nothing (logged),
// and any pair of texts through the same checks. Keys that are accepted derive a usable key.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "data/profile/ProfileKeySettings.h"
#include "data/protection/ProtectionService.h"
#include "engine/storage/File.h"
#include "fuzz/FuzzSupport.h"

using Project::Internal::PlayerData::ProfileKeySettings;

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    // The settings file is the source under test, not the environment.
    ::unsetenv(ProfileKeySettings::kTokenKeyVariable);
    ::unsetenv(ProfileKeySettings::kKeyForHashVariable);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog log;
    const std::string_view input = fuzz::Text(data, size);
    const auto folder = fuzz::ScratchFolder() / "persistent";
    const auto file = folder / ProfileKeySettings::kSettingsFile;
    engine::File::CreateDirectories(file.parent_path());
    engine::File::WriteAllText(file, input);
    if (const auto keys = ProfileKeySettings::Read(folder))
        fuzz::Check(Services::Protection::Utils::Extension::IsUsableKey(keys->tokenKey),
                    "keys read from the file are usable");

    // The same bytes as the two texts of the environment, split at the first line break.
    const std::size_t split = input.find('\n');
    const std::string token(input.substr(0, split));
    const std::string hash(split == std::string_view::npos ? std::string_view{} : input.substr(split + 1));
    if (const auto keys = ProfileKeySettings::FromTexts(token, hash, "fuzz"))
        fuzz::Check(Services::Protection::Utils::Extension::IsUsableKey(keys->tokenKey),
                    "keys from texts are usable");
    return 0;
}
