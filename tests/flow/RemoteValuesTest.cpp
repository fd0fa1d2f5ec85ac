// The run-tuning values from the remote configuration: typed by table, each remote text used when
// it reads as its type and the game flow's default otherwise; unusable defaults stop the build.

#include <gtest/gtest.h>

#include <string>

#include "engine/loop/Engine.h"
#include "flow/RemoteValues.h"
#include "net/RemoteSettingKeys.h"

namespace {

using flow::RemoteSettingsError;
using flow::RemoteValues;
using net::RemoteConfigSettings;
using net::RemoteFloatSetting;
using net::RemoteIntSetting;
using net::RemoteSettingKeys;
using net::RemoteTextSetting;

// Defaults for every key: whole numbers 1.., decimals 0.5, texts "default".
RemoteConfigSettings FullDefaults() {
    RemoteConfigSettings settings;
    // The numbers follow the order of the int key table, so a key's default is its position in it.
    // Adding or moving a key there shifts the defaults that the tests below expect.
    int n = 1;
    for (const auto& [id, key] : RemoteSettingKeys::IntSettingKeys())
        settings.valuesList.push_back({key, std::to_string(n++)});
    for (const auto& [id, key] : RemoteSettingKeys::FloatSettingKeys())
        settings.valuesList.push_back({key, "0.5"});
    for (const auto& [id, key] : RemoteSettingKeys::TextSettingKeys())
        settings.valuesList.push_back({key, "default"});
    return settings;
}

class RemoteValuesTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // Refers to the shared instance, not to a copy for each test.
    net::FirebaseRemoteConfigService& service = net::FirebaseRemoteConfigService::Instance();
};

TEST_F(RemoteValuesTest, RemoteTextsOfTheirTypeWinAndOthersFallBack) {
    const auto& boss = RemoteSettingKeys::Key(RemoteIntSetting::BossMinLife);     // default "4"
    const auto& delay = RemoteSettingKeys::Key(RemoteIntSetting::DelayTime);      // default "1"
    const auto& season = RemoteSettingKeys::Key(RemoteIntSetting::SeasonEndTime); // default "7"
    const auto& wall = RemoteSettingKeys::Key(RemoteFloatSetting::WallPowerReduce);
    const auto& speed = RemoteSettingKeys::Key(RemoteFloatSetting::RunSpeed);
    const auto& huge = RemoteSettingKeys::Key(RemoteFloatSetting::Sensitivity);
    const auto& id = RemoteSettingKeys::Key(RemoteTextSetting::SeasonId);
    const auto& link = RemoteSettingKeys::Key(RemoteTextSetting::WebLink);
    // Each entry tries one rule of reading: spaces around a number and a minus sign are accepted,
    // while a fraction for a whole number, a decimal comma and a value beyond the range of float
    // are not.
    service.ApplyFetchedValues({{boss, " -12 "},
                                {delay, "2.5"},
                                {season, ""},
                                {wall, "10.25"},
                                {speed, "1,5"},
                                {huge, "1e39"},
                                {id, "S2"},
                                {link, ""}});

    const auto values = RemoteValues::Build(service, FullDefaults());
    // One entry for each key of the three tables, whether or not the remote side sent a text for
    // it: 15 in all.
    EXPECT_EQ(values.size(), 8u + 5u + 2u);
    // A negative number is accepted from the remote side, although the same key refuses a negative
    // default, as the next test shows.
    EXPECT_EQ(engine::As<std::int32_t>(values.at(boss)), -12);
    EXPECT_EQ(engine::As<std::int32_t>(values.at(delay)), 1) << "a decimal point falls back";
    EXPECT_EQ(engine::As<std::int32_t>(values.at(season)), 7);
    EXPECT_FLOAT_EQ(engine::As<float>(values.at(wall)), 10.25f);
    EXPECT_FLOAT_EQ(engine::As<float>(values.at(speed)), 0.5f) << "a comma is no decimal point";
    // 1e39 is a valid number but exceeds the largest float, about 3.4e38; it must fall back and
    // not turn into infinity.
    EXPECT_FLOAT_EQ(engine::As<float>(values.at(huge)), 0.5f) << "too large for a float";
    EXPECT_EQ(engine::As<std::string>(values.at(id)), "S2");
    EXPECT_EQ(engine::As<std::string>(values.at(link)), "default");
}

TEST_F(RemoteValuesTest, UnusableDefaultsStopTheBuild) {
    const auto& boss = RemoteSettingKeys::Key(RemoteIntSetting::BossMinLife);
    const auto& wall = RemoteSettingKeys::Key(RemoteFloatSetting::WallPowerReduce);
    // Each row spoils one default, by a bad value or by removing it, for one int key and one float
    // key. NaN is listed because common number parsers accept it.
    const struct {
        const char* name;
        std::string key;
        const char* value; // nullptr: the default is removed
    } cases[] = {{"negative int", boss, "-4"},
                 {"missing int", boss, nullptr},
                 {"bad float", wall, "NaN"},
                 {"missing float", wall, nullptr}};
    for (const auto& c : cases) {
        // Built anew for each row, so the damage of one row does not carry over and the row's own
        // key is the only reason to throw.
        RemoteConfigSettings settings = FullDefaults();
        // The good entry has to go before the bad one is added. Two entries with one key throw by
        // themselves, which would hide whether the bad value was noticed.
        std::erase_if(settings.valuesList, [&](const auto& entry) { return entry.key == c.key; });
        if (c.value)
            settings.valuesList.push_back({c.key, c.value});
        EXPECT_THROW((void)RemoteValues::Build(service, settings), RemoteSettingsError) << c.name;
    }
    RemoteConfigSettings repeated = FullDefaults();
    // The copy has the same value as the first entry, so the repetition alone is refused, even
    // where the two do not contradict each other.
    repeated.valuesList.push_back(repeated.valuesList.front());
    EXPECT_THROW((void)RemoteValues::Build(service, repeated), RemoteSettingsError) << "repeated key";
}

TEST_F(RemoteValuesTest, MissingTextDefaultsReadAsEmpty) {
    RemoteConfigSettings settings = FullDefaults();
    const auto& link = RemoteSettingKeys::Key(RemoteTextSetting::WebLink);
    // A missing default stops the build for the number keys, but not for a text key: Build
    // returns, and the key is still in the result, or the lookup with at would throw.
    std::erase_if(settings.valuesList, [&](const auto& entry) { return entry.key == link; });
    const auto values = RemoteValues::Build(service, settings);
    EXPECT_EQ(engine::As<std::string>(values.at(link)), "");
}

} // namespace
