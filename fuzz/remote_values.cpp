// The remote configuration's published values, any bytes: a JSON object of texts, numbers and
// booleans reads as the texts the service hands out, anything else raises PlatformError; every
// value read converts to a flag and a finite number; values read, published again as texts,
// read back the same.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "platform/PlatformError.h"
#include "platform/remoteconfig/RemoteConfig.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog log;
    std::map<std::string, std::string> values;
    // Errors name the key at fault, which the input holds too: no quote check here.
    try {
        values = platform::RemoteConfig::ParsePublished(fuzz::Text(data, size));
    } catch (const platform::PlatformError&) {
        return 0;
    }
    nlohmann::json texts = nlohmann::json::object();
    for (const auto& [key, text] : values) {
        const platform::RemoteConfig::Value value{text, platform::RemoteConfig::ValueSource::Remote};
        (void)value.AsBool();
        fuzz::Check(std::isfinite(value.AsDouble()), "a value reads as a finite number");
        texts[key] = text;
    }
    std::string published;
    try {
        published = texts.dump();
    } catch (const nlohmann::json::exception&) {
        return 0; // a value that is not UTF-8 cannot be published again as it is
    }
    try {
        fuzz::Check(platform::RemoteConfig::ParsePublished(published) == values,
                    "values published again as texts read back the same");
    } catch (const platform::PlatformError&) {
        fuzz::Fail("values published again read back");
    }
    return 0;
}
