// The platform settings text: the client keys of the advert and analytics SDKs are read with the
// others; a key of the wrong type is refused, naming the member and never the value.

#include <gtest/gtest.h>

#include <string>

#include "platform/PlatformError.h"
#include "platform/settings/PlatformSettings.h"

namespace {

TEST(PlatformSettingsTest, TheSdkClientKeysAreReadAndBadOnesRefused) {
    const auto settings = platform::PlatformSettings::Parse(
        R"({"projectId": "p", "adSdkKey": "ad-key", "analyticsBridgeKey": "bridge-key"})");
    EXPECT_EQ(settings.adSdkKey, "ad-key");
    EXPECT_EQ(settings.analyticsBridgeKey, "bridge-key");
    EXPECT_EQ(platform::PlatformSettings::Parse(R"({"projectId": "p"})").adSdkKey, "");
    try {
        platform::PlatformSettings::Parse(R"({"projectId": "p", "adSdkKey": 12345})");
        FAIL() << "a number is not a key";
    } catch (const platform::PlatformError& error) {
        EXPECT_NE(std::string(error.what()).find("adSdkKey"), std::string::npos);
        EXPECT_EQ(std::string(error.what()).find("12345"), std::string::npos);
    }
}

TEST(PlatformSettingsTest, TheConnectivityCheckAddressIsASetting) {
    EXPECT_EQ(platform::PlatformSettings::Parse(
                  R"({"projectId": "p", "connectivityCheckUrl": "https://check.test/"})")
                  .connectivityCheckUrl,
              "https://check.test/");
    EXPECT_EQ(platform::PlatformSettings::Parse(R"({"projectId": "p"})").connectivityCheckUrl, "");
    EXPECT_THROW(platform::PlatformSettings::Parse(R"({"projectId": "p", "connectivityCheckUrl": []})"),
                 platform::PlatformError);
}

} // namespace
