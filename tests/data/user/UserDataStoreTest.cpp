// The player data store and its file: first start, a save/load round trip that keeps every
// element type, records of older versions, and every way a file can be bad (empty, cut short,
// garbage, damaged, a crash between writing and renaming, an unwritable folder) without losing
// the last good save or crashing.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <span>

#include "PlayerDataFixture.h"
#include "bench/AllocationCounter.h"
#include "data/user/UserDataFileSerializer.h"
#include "engine/log/Log.h"
#include "engine/storage/File.h"
#include "support/ScopedUmask.h"

namespace player_data_test {
namespace {

using DudirIvazidazi::PlayerData::DataValue;
using DudirIvazidazi::PlayerData::UserDataFileSerializer;
using DudirIvazidazi::PlayerData::UserDataFormatError;
using DudirIvazidazi::PlayerData::UserDataSaved;
using DudirIvazidazi::PlayerData::ValueList;

std::vector<std::uint8_t> Bytes(const std::filesystem::path& file) {
    return engine::File::ReadAllBytes(file);
}

void WriteRaw(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

class UserDataStoreTest : public PlayerDataTest {
protected:
    // A store opened, changed and saved, then a new engine-less reopen through Load.
    void SaveSomeProgress() {
        Store().Init();
        Record().SetGold(1234);
        Record().SetSeason_ID("S7");
        Record().SetPendingTRVK(0.125);
        Record().MechanicPassCount = 3;
        ASSERT_TRUE(Store().Save());
    }
};

TEST_F(UserDataStoreTest, FirstStartCreatesTheFolderAndAFreshFile) {
    Store().Init();
    EXPECT_TRUE(engine::File::Exists(DataFile()));
    EXPECT_EQ(DataFile().parent_path(), Folder() / "PlayerData");
    EXPECT_EQ(Record().PowerPointsPurchased(), 1);
    EXPECT_EQ(Record().SavedData->size(), 6u);
}

TEST_F(UserDataStoreTest, SaveAndLoadKeepValuesAndElementTypes) {
    SaveSomeProgress();
    Record().Section(UserDataSaved::GameContent).emplace_back(2.5f); // an entry beyond the schema
    Record()._temp_powerPoints = 9;
    ASSERT_TRUE(Store().Save());

    Store().Load();
    EXPECT_EQ(Record().Gold(), 1234);
    EXPECT_EQ(Record().Season_ID(), "S7");
    EXPECT_EQ(Record().PendingTRVK(), 0.125);
    EXPECT_EQ(Record().MechanicPassCount, 3);
    EXPECT_EQ(Record().TempPowerPoints(), 0);
    const ValueList& content = Record().SavedData->at(UserDataSaved::GameContent);
    ASSERT_EQ(content.size(), 2u);
    EXPECT_EQ(content[1], DataValue(2.5f));
    EXPECT_TRUE(std::holds_alternative<std::int64_t>(Record().SavedData->at(UserDataSaved::Finance)[0]));
}

TEST_F(UserDataStoreTest, AnOlderRecordGrowsToTheSchemasAndIsSavedGrown) {
    Store().Init();
    Record().SavedData->at(UserDataSaved::Stats) = {std::int32_t{5}, std::int32_t{2}, std::int32_t{6}};
    Record().SavedData->at(UserDataSaved::Finance) = {12.5f};
    UserDataFileSerializer::SerializeToFile(Record(), DataFile());

    Store().Load();
    EXPECT_EQ(Record().SavedData->at(UserDataSaved::Stats).size(), 5u);
    EXPECT_EQ(Record().PowerPointsPurchased(), 5);
    EXPECT_EQ(Record().HealthPointsByAd(), 0);
    EXPECT_EQ(Record().Gold(), 12);
    ASSERT_TRUE(Store().Save());
    EXPECT_EQ(
        UserDataFileSerializer::FromBytes(Bytes(DataFile()))->SavedData->at(UserDataSaved::Finance).size(),
        5u);
}

TEST_F(UserDataStoreTest, ARecordWithoutSectionsLoadsAsSuch) {
    Store().Init();
    Record().SavedData.reset();
    ASSERT_TRUE(Store().Save());
    Store().Load();
    EXPECT_FALSE(Record().SavedData.has_value());
}

TEST_F(UserDataStoreTest, AnEmptyFileIsReplacedByAFreshRecord) {
    SaveSomeProgress();
    WriteRaw(DataFile(), {});
    Store().Load();
    EXPECT_EQ(Record().Gold(), 0);
    EXPECT_GT(engine::File::Length(DataFile()), 0u);
}

TEST_F(UserDataStoreTest, BadFilesGiveAFreshRecordAndAreKeptAside) {
    SaveSomeProgress();
    const std::vector<std::uint8_t> good = Bytes(DataFile());
    struct Case {
        const char* name;
        std::vector<std::uint8_t> bytes;
    };
    std::vector<Case> cases;
    for (std::size_t length : {std::size_t{3}, std::size_t{9}, good.size() / 2, good.size() - 1})
        cases.push_back(
            {"truncated", std::vector<std::uint8_t>(good.begin(), good.begin() + static_cast<long>(length))});
    cases.push_back({"garbage", std::vector<std::uint8_t>(200, 0xA5)});
    std::vector<std::uint8_t> flipped = good;
    flipped[good.size() / 2] ^= 0x10;
    cases.push_back({"flipped byte", flipped});
    std::vector<std::uint8_t> version = good;
    version[4] = 9;
    cases.push_back({"future version", version});
    // Longer than any record: refused before it is read into memory.
    std::vector<std::uint8_t> huge = good;
    huge.resize(UserDataFileSerializer::kMaxFileBytes + 1, 0);
    cases.push_back({"too long", huge});

    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.name) + " " + std::to_string(c.bytes.size()));
        WriteRaw(DataFile(), c.bytes);
        engine::LogCapture log;
        Store().Load();
        EXPECT_EQ(Record().Gold(), 0);
        EXPECT_TRUE(log.Contains("cannot be read", engine::LogKind::Error));
        const auto aside = std::filesystem::path(DataFile().string() + ".damaged");
        EXPECT_EQ(Bytes(aside), c.bytes);
        // The fresh record was written and reads back.
        EXPECT_NO_THROW(UserDataFileSerializer::FromBytes(Bytes(DataFile())));
    }
}

TEST_F(UserDataStoreTest, ACrashBetweenWriteAndRenameKeepsThePreviousFile) {
    SaveSomeProgress();
    // What a crash after writing the temporary file, before the rename, leaves behind.
    Record().SetGold(999999);
    WriteRaw(engine::File::TempPathFor(DataFile()), UserDataFileSerializer::ToBytes(Record()));
    Store().Load();
    EXPECT_EQ(Record().Gold(), 1234);
    // A half-written temporary file is no harm either; the next save replaces it.
    WriteRaw(engine::File::TempPathFor(DataFile()), {1, 2, 3});
    Store().Load();
    EXPECT_EQ(Record().Gold(), 1234);
    Record().SetGold(5);
    ASSERT_TRUE(Store().Save());
    Store().Load();
    EXPECT_EQ(Record().Gold(), 5);
}

TEST_F(UserDataStoreTest, AFailedSaveReportsItAndKeepsThePreviousFile) {
    SaveSomeProgress();
    const std::vector<std::uint8_t> before = Bytes(DataFile());
    // A folder where the temporary file must go makes every write fail, even for root.
    std::filesystem::create_directory(engine::File::TempPathFor(DataFile()));
    Record().SetGold(77);
    engine::LogCapture log;
    EXPECT_FALSE(Store().Save());
    EXPECT_TRUE(log.Contains("could not be saved", engine::LogKind::Error));
    EXPECT_EQ(Bytes(DataFile()), before);
}

TEST_F(UserDataStoreTest, TheGameKeepsItsFilesToItsOwner) {
    using std::filesystem::perms;
    const testing_support::ScopedUmask usualMask(022);
    Store().Init();
    App().Preferences().SetInt("probe", 1);
    ASSERT_TRUE(App().Preferences().Save());
    auto mode = [](const std::filesystem::path& path) {
        return std::filesystem::status(path).permissions() & perms::mask;
    };
    EXPECT_EQ(mode(Folder()), perms::owner_all);
    EXPECT_EQ(mode(DataFile().parent_path()), perms::owner_all);
    EXPECT_EQ(mode(DataFile()), perms::owner_read | perms::owner_write);
    EXPECT_EQ(mode(App().Preferences().FilePath()), perms::owner_read | perms::owner_write);

    // A damaged file of an older, more open mode is kept aside as the owner's only.
    WriteRaw(DataFile(), std::vector<std::uint8_t>(64, 0xA5));
    std::filesystem::permissions(DataFile(), perms::owner_read | perms::owner_write | perms::group_read |
                                                 perms::others_read);
    engine::LogCapture log;
    Store().Load();
    EXPECT_EQ(mode(DataFile().string() + ".damaged"), perms::owner_read | perms::owner_write);
    EXPECT_EQ(mode(DataFile()), perms::owner_read | perms::owner_write);
}

TEST_F(UserDataStoreTest, ResetDataStartsOverWithOrWithoutAFile) {
    SaveSomeProgress();
    Store().ResetData();
    EXPECT_EQ(Record().Gold(), 0);
    EXPECT_EQ(Record().MechanicPassCount, 1);
    engine::File::Delete(DataFile());
    EXPECT_NO_THROW(Store().ResetData());
    EXPECT_TRUE(engine::File::Exists(DataFile()));
}

TEST(UserDataCheckValue, IsTheStandardCrc32AtEveryLengthAndAlignment) {
    const std::string check = "123456789";
    EXPECT_EQ(UserDataFileSerializer::CheckValue(
                  std::span(reinterpret_cast<const std::uint8_t*>(check.data()), check.size())),
              0xCBF43926u);
    EXPECT_EQ(UserDataFileSerializer::CheckValue({}), 0u);
    // Against the plain bytewise form, for every length and start up to a few blocks.
    std::vector<std::uint8_t> bytes(64);
    for (std::size_t i = 0; i < bytes.size(); ++i)
        bytes[i] = static_cast<std::uint8_t>(i * 37u + 11u);
    const auto bytewise = [](std::span<const std::uint8_t> data) {
        std::uint32_t crc = 0xFFFFFFFFu;
        for (const std::uint8_t byte : data) {
            crc ^= byte;
            for (int k = 0; k < 8; ++k)
                crc = (crc & 1u) ? 0xEDB88320u ^ (crc >> 1) : crc >> 1;
        }
        return crc ^ 0xFFFFFFFFu;
    };
    for (std::size_t start = 0; start < 8; ++start)
        for (std::size_t length = 0; start + length <= bytes.size(); ++length) {
            const auto part = std::span<const std::uint8_t>(bytes).subspan(start, length);
            ASSERT_EQ(UserDataFileSerializer::CheckValue(part), bytewise(part)) << start << " " << length;
        }
}

// The bytes with their last four replaced by the check value of the rest, so that an edit of the
// body reaches the reader instead of being refused as damage.
std::vector<std::uint8_t> Resealed(std::vector<std::uint8_t> bytes) {
    const std::size_t body = bytes.size() - 4;
    const std::uint32_t crc = UserDataFileSerializer::CheckValue(std::span(bytes).first(body));
    for (std::size_t i = 0; i < 4; ++i)
        bytes[body + i] = static_cast<std::uint8_t>(crc >> (8 * i));
    return bytes;
}

void SetU32(std::vector<std::uint8_t>& bytes, std::size_t at, std::uint32_t value) {
    for (std::size_t i = 0; i < 4; ++i)
        bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// The first section's element count sits after the header (7), the fields (10), the section
// count (4) and the key (4).
constexpr std::size_t kFirstElementCount = 25;
// What reading takes besides anything sized by the input: the record and a map node.
constexpr std::size_t kFixedAllowance = 4096;

std::string FormatErrorOf(std::span<const std::uint8_t> bytes) {
    try {
        UserDataFileSerializer::FromBytes(bytes);
    } catch (const UserDataFormatError& error) {
        return error.what();
    }
    return "no error";
}

TEST(UserDataFileFormat, ReadsNeverTrustCountsFromTheFile) {
    // A section claiming four billion elements in a few bytes is refused by the count check
    // itself, in an otherwise intact file, before anything is reserved for them.
    engine::Engine engine;
    UserData record;
    record.ResetSections();
    std::vector<std::uint8_t> bytes = UserDataFileSerializer::ToBytes(record);
    ASSERT_NO_THROW(UserDataFileSerializer::FromBytes(bytes));
    SetU32(bytes, kFirstElementCount, 0xFFFFFFFFu);
    bytes = Resealed(bytes);
    bench::LargestAllocationWatch watch;
    const std::string error = FormatErrorOf(bytes);
    EXPECT_NE(error.find("larger than the rest of the file"), std::string::npos) << error;
    EXPECT_LE(watch.Largest(), bytes.size() + kFixedAllowance);
}

TEST(UserDataFileFormat, ACountTheBytesCouldHoldReservesNoMoreThanTheInput) {
    // One long text and a count that the remaining bytes could just hold as two-byte elements:
    // the reader must not reserve that many in-memory values (each far larger than two bytes)
    // before it finds that the elements are not there.
    engine::Engine engine;
    UserData record;
    record.SavedData.emplace();
    (*record.SavedData)[UserDataSaved::GameContent] = ValueList{std::string(1 << 20, 'x')};
    std::vector<std::uint8_t> bytes = UserDataFileSerializer::ToBytes(record);
    const std::size_t left = bytes.size() - kFirstElementCount - 4 - 4; // after the count, before the CRC
    SetU32(bytes, kFirstElementCount, static_cast<std::uint32_t>(left / 2));
    bytes = Resealed(bytes);
    bench::LargestAllocationWatch watch;
    const std::string error = FormatErrorOf(bytes);
    EXPECT_NE(error.find("ends too early"), std::string::npos) << error;
    EXPECT_LE(watch.Largest(), bytes.size() + kFixedAllowance);
}

} // namespace
} // namespace player_data_test
