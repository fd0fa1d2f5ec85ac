/*
 * Writes one file repeatedly through a FileReplacer and checks with File's static helpers what the
 * path holds afterwards. A replacer is built once for a path, and Write then takes the whole new
 * content each time, so the tests can change files, links and folders between two calls on the
 * same object. The last test uses no replacer and checks the bounded read
 * File::ReadAllBytesIfExists instead.
 */
#include "engine/storage/FileReplacer.h"
#include "engine/storage/File.h"

#include "StorageTestFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

using FileReplacerTest = testing::StorageTestFolder;

std::vector<std::uint8_t> BytesOf(std::string_view text) {
    return {text.begin(), text.end()};
}

// lstat does not follow a symbolic link, so a link left at the path would show its own bits, not
// its target's. The mask drops the file type: st_mode 0100600 gives 0600.
unsigned ModeOf(const std::filesystem::path& path) {
    struct stat info {};
    EXPECT_EQ(::lstat(path.c_str(), &info), 0);
    return static_cast<unsigned>(info.st_mode) & 0777u;
}

TEST_F(FileReplacerTest, RepeatedWritesReplaceTheFileAndLeaveNothingBehind) {
    const auto path = Folder() / "record.dat";
    FileReplacer file(path);
    file.Write(BytesOf("first, longer content"));
    EXPECT_EQ(File::ReadAllText(path), "first, longer content");
    file.Write(BytesOf("second"));
    EXPECT_EQ(File::ReadAllText(path), "second");
    // Empty content is a valid write: the file stays and has length 0.
    file.Write({});
    EXPECT_EQ(File::Length(path), 0u);
    EXPECT_FALSE(File::Exists(File::TempPathFor(path)));
    EXPECT_EQ(ModeOf(path), 0600u);
}

TEST_F(FileReplacerTest, ALeftoverTemporaryFileOrLinkIsReplacedNotWrittenThrough) {
    const auto path = Folder() / "record.dat";
    const auto outside = Folder() / "outside.txt";
    File::WriteAllText(outside, "keep me");
    // Opening the temporary path for writing with this link in place would follow it and overwrite
    // outside.txt, and the rename would then put the link itself at record.dat.
    std::filesystem::create_symlink(outside, File::TempPathFor(path));
    FileReplacer file(path);
    file.Write(BytesOf("saved"));
    EXPECT_EQ(File::ReadAllText(outside), "keep me");
    EXPECT_EQ(File::ReadAllText(path), "saved");
    EXPECT_FALSE(std::filesystem::is_symlink(path));
    EXPECT_EQ(ModeOf(path), 0600u);

    // A leftover plain file of a more open mode.
    File::WriteAllText(File::TempPathFor(path), "half a write");
    // perms::all is 0777. A write that reused this file would carry those bits over to record.dat
    // with the rename.
    std::filesystem::permissions(File::TempPathFor(path), std::filesystem::perms::all);
    file.Write(BytesOf("again"));
    EXPECT_EQ(File::ReadAllText(path), "again");
    EXPECT_EQ(ModeOf(path), 0600u);
}

TEST_F(FileReplacerTest, AFolderRemovedAndMadeAgainIsWrittenByItsPath) {
    const auto folder = Folder() / "data";
    File::CreateDirectories(folder);
    const auto path = folder / "record.dat";
    FileReplacer file(path);
    file.Write(BytesOf("one"));
    // A folder handle kept since the first write would now refer to the deleted folder, so the
    // second write has to find the new one by path.
    std::filesystem::remove_all(folder);
    File::CreateDirectories(folder);
    file.Write(BytesOf("two"));
    EXPECT_EQ(File::ReadAllText(path), "two");
}

TEST_F(FileReplacerTest, AMissingFolderRaisesNamingTheFile) {
    const auto folder = Folder() / "data";
    File::CreateDirectories(folder);
    FileReplacer file(folder / "record.dat");
    file.Write(BytesOf("one"));
    std::filesystem::remove_all(folder);
    try {
        file.Write(BytesOf("two"));
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("record.dat"), std::string::npos) << error.what();
    }
    // Building a replacer for an absent folder raises nothing; the error comes with Write.
    FileReplacer never(Folder() / "no-folder" / "record.dat");
    EXPECT_THROW(never.Write(BytesOf("x")), FileError);
}

TEST_F(FileReplacerTest, AFailedWriteKeepsThePreviousContent) {
    const auto path = Folder() / "record.dat";
    FileReplacer file(path);
    file.Write(BytesOf("previous"));
    // The folder refuses new files: the temporary file cannot be made.
    std::filesystem::permissions(Folder(), std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    // Root passes access(W_OK) whatever the mode bits say, and the write below would then succeed.
    if (::access(Folder().c_str(), W_OK) == 0)
        GTEST_SKIP() << "running with rights that ignore folder permissions";
    EXPECT_THROW(file.Write(BytesOf("next")), FileError);
    std::filesystem::permissions(Folder(), std::filesystem::perms::owner_all);
    EXPECT_EQ(File::ReadAllText(path), "previous");
}

TEST_F(FileReplacerTest, ReadIfExistsTellsAbsentFromEmptyAndBoundsTheLength) {
    const auto path = Folder() / "record.dat";
    EXPECT_FALSE(File::ReadAllBytesIfExists(path, 100).has_value());
    EXPECT_FALSE(File::ReadAllBytesIfExists(Folder(), 100).has_value()); // a folder is no file
    File::WriteAllText(path, "");
    EXPECT_FALSE(File::ReadAllBytesIfExists(path / "below-a-file", 100).has_value());
    ASSERT_TRUE(File::ReadAllBytesIfExists(path, 100).has_value());
    EXPECT_TRUE(File::ReadAllBytesIfExists(path, 100)->empty());
    File::WriteAllText(path, "0123456789");
    // The limit is inclusive: ten bytes pass with 10 and raise FileError with 9.
    EXPECT_EQ(File::ReadAllBytesIfExists(path, 10), BytesOf("0123456789"));
    try {
        File::ReadAllBytesIfExists(path, 9);
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        const std::string what = error.what();
        EXPECT_NE(what.find("record.dat"), std::string::npos) << what;
        EXPECT_EQ(what.find("0123"), std::string::npos) << what; // no content quoted
    }
}

} // namespace
} // namespace engine
