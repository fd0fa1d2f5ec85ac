// Remote settings: the key tables, and the typed reads with their sources (defaults before a
// fetch, the fetched values after, the hosted values directly with auto-init off) and with bad
// texts read as false or 0 with an error.

#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "net/FirebaseRemoteConfigService.h"
#include "net/RemoteSettingKeys.h"

namespace {

using net::FirebaseRemoteConfigService;
using net::RemoteConfigSettings;
using net::RemoteSettingKeys;

// A set drops repeated keys, so its size equals the summed table sizes only when no key occurs
// twice, be it within one table or across two.
TEST(RemoteSettingKeys, EveryIdHasItsOwnKey) {
    std::set<std::string> keys;
    std::size_t count = 0;
    // The loop runs over sizes and not over the tables, because the tables have different id types
    // and cannot share one initializer list.
    for (const auto& table :
         {RemoteSettingKeys::IntSettingKeys().size(), RemoteSettingKeys::FloatSettingKeys().size(),
          RemoteSettingKeys::TextSettingKeys().size()})
        count += table;
    for (const auto& [id, key] : RemoteSettingKeys::IntSettingKeys())
        keys.insert(key);
    for (const auto& [id, key] : RemoteSettingKeys::FloatSettingKeys())
        keys.insert(key);
    for (const auto& [id, key] : RemoteSettingKeys::TextSettingKeys())
        keys.insert(key);
    // The counts are written out, 8 + 5 + 2 = 15, so adding or removing a setting means changing
    // this line as well.
    EXPECT_EQ(count, 8u + 5u + 2u);
    EXPECT_EQ(keys.size(), count) << "two settings share a key";
    EXPECT_FALSE(keys.contains(""));
    EXPECT_EQ(RemoteSettingKeys::SceneNames().size(), 3u);
    EXPECT_EQ(RemoteSettingKeys::Key(net::RemoteIntSetting::BossMaxLife),
              RemoteSettingKeys::IntSettingKeys().at(net::RemoteIntSetting::BossMaxLife));
}

class RemoteConfigTest : public ::testing::Test {
protected:
    engine::Engine engine;
    FirebaseRemoteConfigService* service = nullptr;

    // Only Construct is called, so the service is not ready and each test decides for itself
    // whether fetched values arrive.
    void SetUp() override {
        service = &FirebaseRemoteConfigService::Instance();
        RemoteConfigSettings settings;
        settings.isAutoInit = true;
        // Apart from "flag", "speed" and "text", these values are near misses: a decimal comma,
        // numbers that are not finite, and a boolean with blanks around it. "text" appears twice
        // to show which entry wins.
        settings.valuesList = {{"flag", "TRUE"},  {"word", "yes"},    {"speed", "1.5"},
                               {"comma", "1,5"},  {"nan", "NaN"},     {"inf", "Infinity"},
                               {"text", "first"}, {"text", "second"}, {"spaced", " false "}};
        service->Construct(settings);
    }
};

TEST_F(RemoteConfigTest, BeforeAFetchTheDefaultsAnswer) {
    engine::LogCapture log;
    EXPECT_FALSE(service->IsReady());
    // logsError is true for every present key because each is read both ways and none of the texts
    // is valid for both. "flag" reads as true whatever its letter case, but fails as a number;
    // "speed" gives 1.5, but fails as a boolean.
    const struct {
        const char* key;
        bool asBool;
        double asDouble;
        bool logsError; // for either typed read of a present key
    } cases[] = {
        {"flag", true, 0.0, true},    {"word", false, 0.0, true},     {"speed", false, 1.5, true},
        {"comma", false, 0.0, true},  {"nan", false, 0.0, true},      {"inf", false, 0.0, true},
        {"spaced", false, 0.0, true}, {"missing", false, 0.0, false},
    };
    for (const auto& c : cases) {
        // Cleared for each case, so that an error from the previous key is not counted for this
        // one.
        log.Clear();
        EXPECT_EQ(service->GetBoolValues(c.key), c.asBool) << c.key;
        const double value = service->GetDoubleValues(c.key);
        // NaN must be turned into 0 and not passed on, since it would make every later comparison
        // false.
        EXPECT_FALSE(std::isnan(value)) << c.key;
        EXPECT_EQ(value, c.asDouble) << c.key;
        // A missing key gives false and 0 silently. Only a text that is present but unreadable is
        // reported.
        EXPECT_EQ(log.Count(engine::LogKind::Error) > 0, c.logsError) << c.key;
    }
    EXPECT_EQ(service->GetStringValues("text"), "second") << "a later default replaces an earlier one";
    EXPECT_EQ(service->GetStringValues("missing"), "");
}

// The values are applied directly, without a platform fetch, and nothing hands the defaults to a
// hosted store. "text" therefore reads as empty, while the Default... methods still return what
// Construct was given.
TEST_F(RemoteConfigTest, AfterAFetchTheFetchedValuesAnswer) {
    service->ApplyFetchedValues({{"speed", "2.25"}, {"other", "x"}});
    EXPECT_TRUE(service->IsReady());
    EXPECT_EQ(service->GetDoubleValues("speed"), 2.25);
    EXPECT_EQ(service->GetStringValues("text"), "") << "defaults no longer answer typed reads";
    EXPECT_EQ(service->DefaultStringValue("text"), "second");
    EXPECT_EQ(service->DefaultDoubleValue("speed"), 1.5);
    EXPECT_TRUE(service->DefaultBoolValue("flag"));
}

// With auto-init off, even successful dependencies do not make the service ready. The constructed
// 1.5 is not used as a fallback either, so the read gives 0.
TEST(RemoteConfigAutoInitOff, ReadsTheHostedValuesDirectlyAndIsNeverReady) {
    engine::Engine engine;
    auto& service = FirebaseRemoteConfigService::Instance();
    RemoteConfigSettings settings;
    settings.isAutoInit = false;
    settings.valuesList = {{"speed", "1.5"}};
    service.Construct(settings);
    service.CheckAndFixDependencies(true);
    EXPECT_FALSE(service.IsReady());
    EXPECT_EQ(service.GetDoubleValues("speed"), 0.0) << "the hosted store holds nothing yet";
}

} // namespace
