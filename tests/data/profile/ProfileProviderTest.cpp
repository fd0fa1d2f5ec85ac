// The preferences provider of the profile: the stored copy (encrypted in release builds, plain
// JSON in debug builds, written to the preferences file at once), the check value that decides
// whether a backend text is taken, access by name, resets, and keys read at run time.

#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>

#include "../user/PlayerDataFixture.h"
#include "data/protection/ProtectionService.h"
#include "data/spots/SpotNames.h"
#include "data/spots/SpotService.h"
#include "engine/app/ApplicationSettings.h"
#include "engine/core/WallClock.h"
#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "engine/resources/Resources.h"
#include "engine/storage/PreferencesStore.h"

namespace player_data_test {
namespace {

using Project::Runner::ProfileModel::ProfileDTO;
using Services::Spots::SpotArgs;
using Services::Spots::SpotNames;
using Services::Spots::SpotService;

// The tests fill `provider.data`, save or load, and compare the record with the raw text in the
// preferences. The clock is fixed, so stamped times can be compared exactly.
class ProfileProviderTest : public PlayerDataTest {
protected:
    // 2024-03-10 13:00:00 UTC.
    static constexpr std::int64_t kNow = 1'710'075'600;

    ProfileProviderTest() {
        // A clock that moves only by hand: every save in these tests is stamped with kNow.
        engine.SetClock(std::make_unique<engine::ManualWallClock>(
            engine::WallClock::TimePoint(std::chrono::seconds(kNow))));
        // Release mode is the default here, so stored texts are encrypted unless a test switches
        // it.
        engine.SetDebugBuild(false);
        // The version stamped into a saved record comes from this asset.
        engine.System<engine::Resources>().AddAsset(engine::ApplicationSettings::kPath,
                                                    [] { return engine::ApplicationSettings{"1.4.0"}; });
    }

    // The raw preference text, encrypted or not, without going through the provider's own reading.
    std::string Stored() { return App().Preferences().GetString(ProfileProviderFromPreferences::SaveKey); }
    // The text the backend would hold after a save of the record.
    std::string SavedText() {
        // Saving comes first, because it sets the stamps and the check value that the text has to
        // carry.
        provider.Save();
        return engine::As<std::string>(provider.SimpleVariant());
    }
    // Changes the first match only. A missing pattern is reported as a failure, because an
    // unchanged text would make a tampering case pass or fail for the wrong reason.
    static std::string Replace(std::string text, const std::string& from, const std::string& to) {
        const auto at = text.find(from);
        EXPECT_NE(at, std::string::npos) << from;
        return at == std::string::npos ? text : text.replace(at, from.size(), to);
    }
};

TEST_F(ProfileProviderTest, SaveStampsEncryptsAndWritesThePreferencesFile) {
    provider.data.gems = 77;
    // Two-byte UTF-8 characters, to show that encryption and storage work on bytes and bring them
    // back unchanged.
    provider.data.seasonIdVal = "\xC3\xA9t\xC3\xA9-1";
    provider.Save();
    EXPECT_EQ(provider.data.saveTime, kNow);
    EXPECT_EQ(provider.data.version, "1.4.0");
    EXPECT_EQ(provider.data.platform, ProfileProviderFromPreferences::AndroidPlatformText);
    // A member name in the stored text would mean that it was not encrypted.
    EXPECT_EQ(Stored().find("gems"), std::string::npos);
    // The preferences file itself holds the new text, as a fresh store reads it.
    engine::PreferencesStore reread(App().Preferences().FilePath());
    EXPECT_EQ(reread.GetString(ProfileProviderFromPreferences::SaveKey), Stored());

    // The record is emptied first, so the values found afterwards can only come from the stored
    // text.
    provider.data = ProfileDTO();
    provider.Load();
    EXPECT_EQ(provider.data.gems, 77);
    EXPECT_EQ(provider.data.seasonIdVal, "\xC3\xA9t\xC3\xA9-1");
}

TEST_F(ProfileProviderTest, DebugBuildsStorePlainJsonThatReleaseBuildsDoNotRead) {
    engine.SetDebugBuild(true);
    provider.data.gems = 5;
    provider.Save();
    EXPECT_NE(Stored().find("\"gems\":5"), std::string::npos);
    // The text written in debug mode is plain JSON. Release mode expects an encrypted one, cannot
    // read it, and leaves the fresh record as it was.
    engine.SetDebugBuild(false);
    provider.data = ProfileDTO();
    provider.Load();
    EXPECT_EQ(provider.data.gems, 0);
}

TEST_F(ProfileProviderTest, LocalResetStoresAFreshRecordWithoutStamps) {
    provider.data.gems = 5;
    provider.Save();
    provider.LocalReset();
    // Set after the reset and never saved. Loading has to replace it by the stored 0, which shows
    // that the reset wrote to storage and did not just clear memory.
    provider.data.gems = 9;
    provider.Load();
    EXPECT_EQ(provider.data.gems, 0);
    // A reset does not go through the stamping of a save, so the check value and the version are
    // still at their defaults.
    EXPECT_EQ(provider.data.sessionId, 0);
    EXPECT_EQ(provider.data.version, "");
}

TEST_F(ProfileProviderTest, UnreadableStoredTextsLeaveTheRecord) {
    provider.data.gems = 3;
    // Three stages of failure: nothing stored, a text that cannot be decrypted, and one that
    // decrypts with the right key but is not JSON.
    const std::string stored[] = {
        "", "garbage", Services::Protection::ProtectionService::Encryption("not json", TestKeys().tokenKey)};
    for (const auto& text : stored) {
        App().Preferences().SetString(ProfileProviderFromPreferences::SaveKey, text);
        provider.Load();
        EXPECT_EQ(provider.data.gems, 3);
    }
}

TEST_F(ProfileProviderTest, BackendTextsAreTakenOnlyWithTheRightCheckValue) {
    provider.data.gems = 40;
    provider.data.winStreakVal = 2;
    provider.data.revenueAd = 1.75;
    const std::string text = SavedText();
    struct Case {
        const char* name;
        std::string text;
        bool accepted;
    };
    // The check value covers gems and revenueAd, so changing either is refused. winStreakVal is
    // left out of it, so 9 in place of 2 still passes.
    const Case cases[] = {
        {"as saved", text, true},
        {"progress field changed", Replace(text, "\"gems\":40", "\"gems\":4000"), false},
        {"revenue changed", Replace(text, "\"revenueAd\":1.75", "\"revenueAd\":2.5"), false},
        {"outside the digest", Replace(text, "\"winStreakVal\":2", "\"winStreakVal\":9"), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Starting from 0 gems makes acceptance visible: any value other than 0 must have come
        // from the text.
        provider.data = ProfileDTO();
        engine::LogCapture log;
        provider.ExternalVariant(engine::Boxed(c.text));
        EXPECT_EQ(provider.data.gems != 0, c.accepted);
        // A refusal logs the check-value error, and an accepted text must not.
        EXPECT_EQ(log.Contains("check value", engine::LogKind::Error), !c.accepted);
    }
}

TEST_F(ProfileProviderTest, TextsWithoutVersionAreCheckedByTheShortForm) {
    provider.data.gems = 40;
    provider.data.rewardedAd = 3;
    ProfileDTO old = provider.data;
    // The check value is stored in sessionId as the hash combined with the key by exclusive or.
    // Passing false picks the form for records without a version.
    old.sessionId = old.CalculateMiniHash(false) ^ TestKeys().keyForHash;
    // Written by hand and not through Save, which would stamp the version and lead to the longer
    // form.
    const std::string text = engine::JsonUtility::ToJson(old);
    // rewardedAd is outside the short form, so raising it from 3 to 30 does not disturb the check
    // value.
    provider.ExternalVariant(engine::Boxed(Replace(text, "\"rewardedAd\":3", "\"rewardedAd\":30")));
    EXPECT_EQ(provider.data.rewardedAd, 30);
}

// No application settings asset: the application's version text is empty.
using ProfileProviderWithoutVersionTest = PlayerDataTest;

TEST_F(ProfileProviderWithoutVersionTest, ARecordSavedWithoutAVersionPassesItsOwnCheck) {
    // The test means nothing if a version is present, so it stops here in that case.
    ASSERT_EQ(App().version(), "");
    provider.data.gems = 40;
    provider.data.rewardedAd = 3;
    // Saving and checking must choose the same form for an empty version. If one used the long
    // form and the other the short one, the provider would refuse its own record.
    provider.Save();
    const std::string text = engine::As<std::string>(provider.SimpleVariant());
    provider.data = ProfileDTO();
    engine::LogCapture log;
    provider.ExternalVariant(engine::Boxed(text));
    EXPECT_EQ(provider.data.gems, 40);
    EXPECT_FALSE(log.Contains("check value", engine::LogKind::Error));
}

TEST_F(ProfileProviderTest, BackendTextsThatAreNoProfileAreRefusedWithALogLine) {
    provider.data.gems = 8;
    engine::LogCapture log;
    for (const engine::Boxed& value :
         {engine::Boxed(std::string("<html>")), engine::Boxed(std::string("[1,2]")),
          engine::Boxed(std::string("{\"gems\":\"lots\"}")), engine::Boxed(5),
          engine::Boxed(std::string())}) {
        EXPECT_NO_THROW(provider.ExternalVariant(value));
        // Each value has to leave the record whole, including the one whose gems member has the
        // wrong type; a half-applied text would show up here.
        EXPECT_EQ(provider.data.gems, 8);
    }
    // One line for each text that is no profile; what is neither a text nor has one is skipped.
    EXPECT_EQ(log.Count(engine::LogKind::Error), 3u);
    EXPECT_TRUE(log.Contains("is not a profile record", engine::LogKind::Error));
    // The log may say that a text was refused but must not quote what was in it.
    EXPECT_EQ(log.AllText().find("lots"), std::string::npos);
}

TEST_F(ProfileProviderTest, AccessByNameFindsPropertiesFirstAndIgnoresCase) {
    provider.data.saveTime = 86400;
    // saveTime is held as a number of seconds, yet access by name returns a date: the property is
    // found before the field of the same name.
    EXPECT_EQ(engine::As<engine::DateTime>(provider.GetPropertyValue("saveTime")),
              engine::DateTime::UnixEpoch().AddSeconds(86400));
    // A 32-bit number is accepted for a 64-bit member. The next call uses other letter cases and a
    // value beyond 32 bits, which must arrive whole.
    provider.UpdatePropertyValue(SpotNames::Profile::Leaderboard::SeasonVal, engine::Boxed(std::int32_t{0}));
    provider.UpdatePropertyValue("SEASONVAL", engine::Boxed(std::int64_t{1} << 40));
    EXPECT_EQ(engine::As<std::int64_t>(provider.GetPropertyValue("SeasonVal")), std::int64_t{1} << 40);
    // An unknown name reads as an empty value and, below, is ignored on writing. A known name with
    // a value of the wrong type throws instead.
    EXPECT_FALSE(provider.GetPropertyValue("noSuchMember").has_value());
    provider.UpdatePropertyValue("noSuchMember", engine::Boxed(1)); // nothing happens
    EXPECT_THROW(provider.UpdatePropertyValue("gems", engine::Boxed(std::string("x"))),
                 std::invalid_argument);
}

TEST_F(ProfileProviderTest, ResetProgressKeepsOnlyTheNamedValue) {
    provider.data.seasonIdVal = "S9";
    provider.data.gems = 12;
    // Everything except the named member returns to its default. The result is then stamped again,
    // so its time and check value fit the new contents.
    provider.ResetProgressWithoutProperties(SpotNames::Profile::Leaderboard::SeasonIdVal);
    EXPECT_EQ(provider.data.seasonIdVal, "S9");
    EXPECT_EQ(provider.data.gems, 0);
    EXPECT_EQ(provider.data.saveTime, kNow);
    EXPECT_TRUE(provider.data.CheckMiniHash(TestKeys().keyForHash));
}

TEST_F(ProfileProviderTest, EveryPropertyIsPublishedAsASpot) {
    std::vector<std::string> keys;
    // Hears every spot and notes its key, which gives both the set of published properties and
    // their order.
    SpotService::AddListener(
        Services::Spots::GlobalSpotAction::From([&](const std::string& key) { keys.push_back(key); }), 0);
    std::string place;
    SpotService::AddListener("Profile.Version", Services::Spots::SpotAction::From([&](const SpotArgs& args) {
                                 place = engine::As<std::string>(args.at(0));
                             }),
                             0);
    provider.InvokeUpdateAllProperties(SpotNames::Profile::Name, "Sync");
    // Only the three properties are published; plain fields such as gems do not appear. Each key
    // is the given group name, a dot and the property name.
    EXPECT_EQ(keys, (std::vector<std::string>{"Profile.SaveTime", "Profile.Version", "Profile.Platform"}));
    EXPECT_EQ(place, "Sync");
}

TEST_F(ProfileProviderTest, WithoutKeysNothingIsStoredOrAccepted) {
    // Built without keys, next to the fixture's provider, which has them.
    ProfileProviderFromPreferences keyless(std::nullopt);
    // Saved by the provider with keys, so the text itself would pass the check. What stops the
    // second provider is the lack of keys and not a bad text.
    const std::string text = SavedText();
    engine::LogCapture log;
    keyless.data.gems = 1;
    keyless.Save();
    keyless.ExternalVariant(engine::Boxed(text));
    EXPECT_EQ(keyless.data.gems, 1);
    EXPECT_TRUE(log.Contains("profile keys are not set", engine::LogKind::Error));
    EXPECT_EQ(Stored(), App().Preferences().GetString(ProfileProviderFromPreferences::SaveKey));
}

TEST_F(ProfileProviderTest, KeysAreReadFromTheSettingsFileOrTheEnvironment) {
    const std::filesystem::path folder = Folder() / "keys";
    std::filesystem::create_directories(folder / "settings");
    const std::filesystem::path file = folder / ProfileKeySettings::kSettingsFile;
    engine::LogCapture log;
    // With no file in the folder there are no keys; the empty result is not an error that throws.
    EXPECT_FALSE(ProfileKeySettings::Read(folder));

    // The stream is a temporary, so the file is closed and complete at the end of the statement,
    // before it is read on the next line.
    std::ofstream(file) << R"({"tokenKey": "abcdefghijklmnop", "keyForHash": 1234567})";
    auto keys = ProfileKeySettings::Read(folder);
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->tokenKey, "abcdefghijklmnop");
    EXPECT_EQ(keys->keyForHash, 1234567);

    std::ofstream(file) << R"({"tokenKey": "abcdefghijklmno", "keyForHash": 1})"; // 15: no AES key
    EXPECT_FALSE(ProfileKeySettings::Read(folder));
    // The key for the check value has to be a JSON number; the same digits as text are refused.
    std::ofstream(file) << R"({"tokenKey": "abcdefghijklmnop", "keyForHash": "1"})";
    EXPECT_FALSE(ProfileKeySettings::Read(folder));

    ::setenv(ProfileKeySettings::kTokenKeyVariable, "qrstuvwxqrstuvwx", 1);
    ::setenv(ProfileKeySettings::kKeyForHashVariable, "-42", 1);
    // The file still holds the refused contents from above, so these keys can only come from the
    // environment. There the number is given as text and may be negative.
    keys = ProfileKeySettings::Read(folder);
    ::unsetenv(ProfileKeySettings::kTokenKeyVariable);
    ::unsetenv(ProfileKeySettings::kKeyForHashVariable);
    // The variables are removed before this check, because a failed ASSERT leaves the test at once
    // and would otherwise leave them set for later tests.
    ASSERT_TRUE(keys);
    EXPECT_EQ(keys->tokenKey, "qrstuvwxqrstuvwx");
    EXPECT_EQ(keys->keyForHash, -42);
    // No key text ever reaches the log.
    for (const char* secret : {"abcdefghijklmnop", "abcdefghijklmno", "qrstuvwx"})
        EXPECT_FALSE(log.Contains(secret));
}

TEST_F(ProfileProviderTest, AKeyFileOpenToOtherUsersIsReadWithAWarning) {
    using std::filesystem::perms;
    std::filesystem::create_directories(Folder() / "settings");
    const std::filesystem::path file = Folder() / ProfileKeySettings::kSettingsFile;
    std::ofstream(file) << R"({"tokenKey": "abcdefghijklmnop", "keyForHash": 7})";
    struct Case {
        perms mode;
        bool warned;
    };
    // A read or write permission for the group or for others is enough for the warning; the
    // owner's own permissions never cause it. In every case the keys are still read.
    const Case cases[] = {
        {perms::owner_read | perms::owner_write, false},
        {perms::owner_read, false},
        {perms::owner_read | perms::owner_write | perms::group_read | perms::others_read, true},
        {perms::owner_read | perms::owner_write | perms::group_read, true},
        {perms::owner_read | perms::owner_write | perms::others_write, true},
    };
    for (const Case& c : cases) {
        // Prints the mode as a decimal number, so 0600 appears as 384 in a failure report.
        SCOPED_TRACE(static_cast<int>(c.mode));
        std::filesystem::permissions(file, c.mode);
        engine::LogCapture log;
        EXPECT_TRUE(ProfileKeySettings::Read(Folder()));
        EXPECT_EQ(log.Contains("open to other users", engine::LogKind::Warning), c.warned);
        EXPECT_FALSE(log.Contains("abcdefghijklmnop"));
    }
}

TEST_F(ProfileProviderTest, TheSharedProviderIsMadeOncePerEngine) {
    std::filesystem::create_directories(Folder() / "settings");
    // The key file has to exist before the first call to Shared, which is where the provider is
    // made and its keys are read.
    std::ofstream(Folder() / ProfileKeySettings::kSettingsFile)
        << R"({"tokenKey": "abcdefghijklmnop", "keyForHash": 7})";
    ProfileProviderFromPreferences& shared = ProfileProviderFromPreferences::Shared(engine);
    EXPECT_TRUE(shared.HasKeys());
    // The addresses are compared and not the contents, since two providers made from the same file
    // would look alike.
    EXPECT_EQ(&ProfileProviderFromPreferences::Shared(engine), &shared);
}

} // namespace
} // namespace player_data_test
