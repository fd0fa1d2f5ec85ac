// The client's backend settings file (settings/backend.json), any bytes: it reads as settings
// whose sign-in keys key the envelope, or raises std::runtime_error naming the file or the
// field; nothing else escapes. Settings read write and read back the same.

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <stdexcept>
#include <string>

#include "engine/json/JsonUtility.h"
#include "fuzz/FuzzSupport.h"
#include "net/BackendProtocol.h"
#include "platform/storage/PrivateFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog log;
    const auto folder = fuzz::ScratchFolder() / "data";
    std::filesystem::remove_all(folder);
    platform::PrivateFile::Write(folder / net::BackendSettings::kSettingsFile, fuzz::Text(data, size));
    net::BackendSettings settings;
    // Errors name the field at fault, which the input spells too: no quote check here.
    try {
        settings = net::BackendSettings::Read(folder);
    } catch (const std::runtime_error&) {
        return 0;
    }
    const std::string written = engine::JsonUtility::ToJson(settings);
    platform::PrivateFile::Write(folder / net::BackendSettings::kSettingsFile, written);
    try {
        fuzz::Check(engine::JsonUtility::ToJson(net::BackendSettings::Read(folder)) == written,
                    "settings written read back the same");
    } catch (const std::runtime_error&) {
        fuzz::Fail("settings written read back");
    }
    return 0;
}
