/*
 * Checks PreferencesStore by opening it repeatedly: a store reads its JSON file when built,
 * answers and changes entries in memory, and puts them on disk when Save is called. Building
 * another store on the same path is therefore how the tests see what was really saved. Some tests
 * write the file by hand first, in the stored form where a key holds a type tag t (s, i or f) and
 * a value v. A LogCapture is created just before the step whose errors are counted, so earlier
 * messages stay out of the count.
 */
#include "engine/storage/PreferencesStore.h"
#include "engine/log/Log.h"
#include "engine/storage/File.h"

#include "StorageTestFolder.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

namespace engine {
namespace {

class PreferencesStoreTest : public testing::StorageTestFolder {
protected:
    // Inside the tests this method hides the class engine::File, yet File::WriteAllText still
    // compiles, because a name before :: is looked up among types and namespaces, not functions.
    // The prefs folder does not exist at first.
    std::filesystem::path File() const { return Folder() / "prefs" / "preferences.json"; }
};

TEST_F(PreferencesStoreTest, ReadsSeeWritesAndTypesStaySeparate) {
    PreferencesStore store(File());
    EXPECT_FALSE(store.HasKey("Auth.UserId"));
    EXPECT_EQ(store.GetString("Auth.UserId"), "");
    EXPECT_EQ(store.GetString("missing", "fallback"), "fallback");
    EXPECT_EQ(store.GetInt("missing", 7), 7);
    store.SetString("Auth.UserId", "u-1");
    store.SetInt("chest_opened_3", 2);
    store.SetFloat("volume", 0.1f);
    EXPECT_TRUE(store.HasKey("Auth.UserId"));
    EXPECT_EQ(store.GetString("Auth.UserId"), "u-1");
    EXPECT_EQ(store.GetInt("chest_opened_3"), 2);
    EXPECT_EQ(store.GetFloat("volume"), 0.1f);
    // An entry read with another type gives the default.
    EXPECT_EQ(store.GetInt("Auth.UserId", -1), -1);
    EXPECT_EQ(store.GetString("chest_opened_3", "d"), "d");
    // An int entry is not converted for a float read: the stored 2 is passed over and the default
    // 1.5 comes back.
    EXPECT_EQ(store.GetFloat("chest_opened_3", 1.5f), 1.5f);
    EXPECT_EQ(store.GetInt("volume"), 0);
    // Setting another type replaces the entry.
    store.SetInt("Auth.UserId", 5);
    EXPECT_EQ(store.GetInt("Auth.UserId"), 5);
    EXPECT_EQ(store.GetString("Auth.UserId"), "");
    store.DeleteKey("Auth.UserId");
    store.DeleteKey("never-there");
    EXPECT_FALSE(store.HasKey("Auth.UserId"));
    store.DeleteAll();
    EXPECT_FALSE(store.HasKey("volume"));
}

TEST_F(PreferencesStoreTest, SavedEntriesSurviveAReopen) {
    {
        PreferencesStore store(File());
        store.SetString("localEnergy", R"({"CurrentEnergy":5,"Cooldowns":[]})");
        // An empty string is a real entry. GetString gives the same text for an absent key, so
        // after the reopening HasKey has to tell them apart.
        store.SetString("empty", "");
        store.SetString("unicode", "пароль ✓");
        store.SetInt("min", std::numeric_limits<std::int32_t>::min());
        store.SetInt("max", std::numeric_limits<std::int32_t>::max());
        store.SetFloat("third", 1.0f / 3.0f);
        // 1e-45f rounds to the smallest positive float, a subnormal near 1.4e-45, which too few
        // digits or flushing to zero would lose.
        store.SetFloat("tiny", 1e-45f);
        // JSON numbers cannot express NaN or infinity, so these two need another form in the file.
        // NaN is checked with isnan below because it never equals itself.
        store.SetFloat("nan", std::numeric_limits<float>::quiet_NaN());
        store.SetFloat("inf", -std::numeric_limits<float>::infinity());
        ASSERT_TRUE(store.Save()); // also creates the missing folder
    }
    LogCapture log;
    PreferencesStore reopened(File());
    EXPECT_EQ(log.Count(LogKind::Error), 0u);
    EXPECT_EQ(reopened.GetString("localEnergy"), R"({"CurrentEnergy":5,"Cooldowns":[]})");
    EXPECT_TRUE(reopened.HasKey("empty"));
    EXPECT_EQ(reopened.GetString("unicode"), "пароль ✓");
    EXPECT_EQ(reopened.GetInt("min"), std::numeric_limits<std::int32_t>::min());
    EXPECT_EQ(reopened.GetInt("max"), std::numeric_limits<std::int32_t>::max());
    EXPECT_EQ(reopened.GetFloat("third"), 1.0f / 3.0f);
    EXPECT_EQ(reopened.GetFloat("tiny"), 1e-45f);
    EXPECT_TRUE(std::isnan(reopened.GetFloat("nan")));
    EXPECT_EQ(reopened.GetFloat("inf"), -std::numeric_limits<float>::infinity());
    // Types survive too.
    EXPECT_EQ(reopened.GetString("max", "d"), "d");
}

TEST_F(PreferencesStoreTest, UnsavedWritesAreLostAndDeleteAllNeedsASave) {
    {
        PreferencesStore store(File());
        store.SetInt("kept", 1);
        ASSERT_TRUE(store.Save());
        store.SetInt("lost", 2); // the process "dies" without Save
    }
    {
        PreferencesStore store(File());
        EXPECT_EQ(store.GetInt("kept"), 1);
        EXPECT_FALSE(store.HasKey("lost"));
        // This clears memory alone: the store goes out of scope without Save, so the file still
        // holds kept.
        store.DeleteAll();
    }
    PreferencesStore store(File());
    EXPECT_TRUE(store.HasKey("kept"));
    store.DeleteAll();
    ASSERT_TRUE(store.Save());
    EXPECT_FALSE(PreferencesStore(File()).HasKey("kept"));
}

TEST_F(PreferencesStoreTest, DamagedFileGivesEmptyStoreAndOneError) {
    // One bad entry discards the whole file: in the second text a is complete and b is cut, yet a
    // must be gone as well. 4294967296 is 2 to the power of 32, above the int32 maximum of
    // 2147483647, and would become 0 if narrowed unchecked.
    const std::string damaged[] = {
        "",                                          // truncated to nothing
        R"({"a":{"t":"s","v":"x"},"b":{"t":"i","v)", // cut in the middle
        "\x00\x01garbage",
        R"(["not","an","object"])",
        R"({"a":{"t":"s","v":12}})",         // value of the wrong kind
        R"({"a":{"t":"i","v":4294967296}})", // out of int32 range
        R"({"a":{"t":"i","v":1.5}})",
        R"({"a":{"t":"q","v":1}})", // unknown type tag
        R"({"a":{"v":1}})",
        R"({"a":"plain"})",
        R"({"a":{"t":"f","v":"fast"}})",
    };
    for (const std::string& content : damaged) {
        File::CreateDirectories(File().parent_path());
        File::WriteAllText(File(), content);
        LogCapture log;
        PreferencesStore store(File());
        EXPECT_EQ(log.Count(LogKind::Error), 1u) << content;
        EXPECT_TRUE(log.Contains("preferences.json", LogKind::Error)) << content;
        EXPECT_FALSE(store.HasKey("a")) << content;
        // The store works normally afterwards and a save repairs the file.
        store.SetInt("fresh", 3);
        ASSERT_TRUE(store.Save());
        EXPECT_EQ(PreferencesStore(File()).GetInt("fresh"), 3);
    }
}

TEST_F(PreferencesStoreTest, ErrorsNeverShowValues) {
    // Parser messages often quote the text near an error, so each row puts a recognisable marker
    // where that could happen: in a value of the wrong kind, a cut string, a bare word, a huge
    // number or a key.
    const std::string damaged[] = {
        R"({"token":{"t":"s","v":"secret-value"},"b":{"t":"i","v":"secret-value"}})",
        R"({"token":{"t":"s","v":"secret-value)",
        R"({"token":{"t":"s","v":"secret-value"x})",
        R"({"token":{"t":"i","v":secret-value}})",
        R"({"token":{"t":"s","v":"x"},"b":{"t":"f","v":-2718281828e99999}})", // beyond the double range
        R"({"secret-value":{"t":"q","v":1}})",                                // keys are stored text too
    };
    for (const std::string& content : damaged) {
        File::CreateDirectories(File().parent_path());
        File::WriteAllText(File(), content);
        LogCapture log;
        PreferencesStore store(File());
        EXPECT_EQ(log.Count(LogKind::Error), 1u);
        // Searching for the first half of secret-value also catches a message that quotes just a
        // part of it.
        EXPECT_EQ(log.AllText().find("secret"), std::string::npos) << log.AllText();
        EXPECT_EQ(log.AllText().find("2718281828"), std::string::npos) << log.AllText();
    }
}

TEST_F(PreferencesStoreTest, CrashBetweenWriteAndRenameLosesNothingSaved) {
    {
        PreferencesStore store(File());
        store.SetString("Auth.UserId", "u-42");
        store.SetInt("statPurchasedByAd", 3);
        ASSERT_TRUE(store.Save());
    }
    // A later save that died after writing part of its temporary file.
    File::WriteAllText(File::TempPathFor(File()), R"({"Auth.UserId":{"t":"s","v":"u-)");
    LogCapture log;
    PreferencesStore store(File());
    EXPECT_EQ(log.Count(LogKind::Error), 0u);
    EXPECT_EQ(store.GetString("Auth.UserId"), "u-42");
    EXPECT_EQ(store.GetInt("statPurchasedByAd"), 3);
    store.SetInt("statPurchasedByAd", 4);
    ASSERT_TRUE(store.Save());
    EXPECT_EQ(PreferencesStore(File()).GetInt("statPurchasedByAd"), 4);
}

TEST_F(PreferencesStoreTest, FailedSaveReportsFalseAndLogs) {
    // A plain file named prefs makes the folder impossible to create, so Save fails even with
    // root's rights.
    File::WriteAllText(Folder() / "prefs", "a file where the folder should be");
    PreferencesStore store(File());
    store.SetInt("x", 1);
    LogCapture log;
    EXPECT_FALSE(store.Save());
    EXPECT_EQ(log.Count(LogKind::Error), 1u);
    EXPECT_EQ(store.GetInt("x"), 1); // memory is untouched
}

} // namespace
} // namespace engine
