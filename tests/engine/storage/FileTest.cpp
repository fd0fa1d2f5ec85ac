/*
 * Drives File and Paths against real files and checks content, permission bits and what is left on
 * disk after success and failure. The write tests follow two stages, a temporary file at
 * File::TempPathFor and then a rename over the target, and a failure at either stage must leave
 * what was there before. The Paths tests change environment variables of the whole process, so
 * they copy the old value first and put it back once the checks that need the change are done.
 */
#include "engine/storage/File.h"
#include "engine/storage/Paths.h"

#include "StorageTestFolder.h"
#include "support/ScopedUmask.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

namespace engine {
namespace {

using FileTest = testing::StorageTestFolder;

TEST_F(FileTest, WriteReadLengthDelete) {
    const auto path = Folder() / "data.bin";
    EXPECT_FALSE(File::Exists(path));
    // Zero bytes at both ends and 255 show that content is handled by length, not as text ending
    // at a zero.
    const std::vector<std::uint8_t> bytes = {0, 1, 2, 255, 0};
    File::WriteAllBytes(path, bytes);
    EXPECT_TRUE(File::Exists(path));
    EXPECT_EQ(File::Length(path), 5u);
    EXPECT_EQ(File::ReadAllBytes(path), bytes);
    File::WriteAllText(path, "shorter");
    EXPECT_EQ(File::ReadAllText(path), "shorter");
    EXPECT_FALSE(File::Exists(File::TempPathFor(path))); // nothing left behind
    EXPECT_TRUE(File::Delete(path));
    EXPECT_FALSE(File::Delete(path)); // missing: no error
    EXPECT_FALSE(File::Exists(path));
}

TEST_F(FileTest, EmptyFileAndFolders) {
    const auto nested = Folder() / "a" / "b" / "c";
    EXPECT_FALSE(File::DirectoryExists(nested));
    File::CreateDirectories(nested);
    File::CreateDirectories(nested); // existing is fine
    EXPECT_TRUE(File::DirectoryExists(nested));
    EXPECT_FALSE(File::Exists(nested)); // a folder is not a file
    File::WriteAllText(nested / "empty", "");
    EXPECT_EQ(File::Length(nested / "empty"), 0u);
    EXPECT_TRUE(File::ReadAllBytes(nested / "empty").empty());
}

TEST_F(FileTest, FailuresRaiseFileErrorNamingThePath) {
    const auto missing = Folder() / "missing.txt";
    EXPECT_THROW(File::ReadAllBytes(missing), FileError);
    EXPECT_THROW(File::Length(missing), FileError);
    try {
        File::WriteAllText(Folder() / "no-folder" / "x.txt", "x");
        ADD_FAILURE() << "no error";
    } catch (const FileError& error) {
        EXPECT_NE(std::string(error.what()).find("no-folder"), std::string::npos) << error.what();
    }
    // A plain file cannot be entered as a folder, so creating sub below it fails even with root's
    // rights.
    File::WriteAllText(Folder() / "plain", "x");
    EXPECT_THROW(File::CreateDirectories(Folder() / "plain" / "sub"), FileError);
}

TEST_F(FileTest, FailedWriteKeepsThePreviousContent) {
    if (::geteuid() == 0) {
        GTEST_SKIP() << "permissions do not stop root";
    }
    const auto folder = Folder() / "locked";
    File::CreateDirectories(folder);
    File::WriteAllText(folder / "save", "old");
    // Read and execute without write keeps save readable by name but bars new entries, and the
    // temporary file needs one.
    std::filesystem::permissions(folder,
                                 std::filesystem::perms::owner_read | std::filesystem::perms::owner_exec);
    EXPECT_THROW(File::WriteAllText(folder / "save", "new"), FileError);
    // The fixture's TearDown gives rights back to the top folder alone, so this nested one is
    // unlocked here; otherwise its content could not be removed.
    std::filesystem::permissions(folder, std::filesystem::perms::owner_all);
    EXPECT_EQ(File::ReadAllText(folder / "save"), "old");
}

TEST_F(FileTest, FailedRenameRemovesTheTempFile) {
    // A folder in the way makes the final rename fail, also for root.
    const auto path = Folder() / "save";
    // A rename cannot put a plain file over a directory. The temporary file is already written by
    // then, so the failing call has to delete it.
    File::CreateDirectories(path / "inside");
    EXPECT_THROW(File::WriteAllText(path, "new"), FileError);
    EXPECT_FALSE(File::Exists(File::TempPathFor(path)));
    EXPECT_TRUE(File::DirectoryExists(path / "inside"));
}

TEST_F(FileTest, LeftoverTempFileDoesNotDisturbTheNextWrite) {
    const auto path = Folder() / "save";
    File::WriteAllText(path, "saved");
    File::WriteAllText(File::TempPathFor(path), "half writ"); // a crash before the rename
    EXPECT_EQ(File::ReadAllText(path), "saved");
    File::WriteAllText(path, "next");
    EXPECT_EQ(File::ReadAllText(path), "next");
}

// The permission bits of a file or folder.
std::filesystem::perms ModeOf(const std::filesystem::path& path) {
    // perms::mask is 07777, so the set-user-ID, set-group-ID and sticky bits take part in the
    // comparisons too.
    return std::filesystem::status(path).permissions() & std::filesystem::perms::mask;
}

TEST_F(FileTest, WrittenFilesAndCreatedFoldersAreTheOwnersOnly) {
    using std::filesystem::perms;
    const testing_support::ScopedUmask usualMask(022); // which would leave 0644 files and 0755 folders
    const perms openFolder =
        perms::owner_all | perms::group_read | perms::group_exec | perms::others_read | perms::others_exec;
    // The top folder gets 0755 first, so that it differs from the 0700 of newly made folders and a
    // change to it would show below.
    std::filesystem::permissions(Folder(), openFolder);
    const auto folder = Folder() / "made" / "here";
    File::CreateDirectories(folder);
    EXPECT_EQ(ModeOf(Folder() / "made"), perms::owner_all);
    EXPECT_EQ(ModeOf(folder), perms::owner_all);
    EXPECT_EQ(ModeOf(Folder()), openFolder); // an existing folder is left as it is

    const auto path = folder / "save";
    File::WriteAllText(path, "first");
    EXPECT_EQ(ModeOf(path), perms::owner_read | perms::owner_write);
    // A file of an older, more open mode, and a leftover temporary file of that mode.
    std::filesystem::permissions(path, perms::owner_read | perms::owner_write | perms::group_read |
                                           perms::others_read);
    File::WriteAllText(File::TempPathFor(path), "half");
    std::filesystem::permissions(File::TempPathFor(path), perms::owner_read | perms::owner_write |
                                                              perms::group_read | perms::others_read);
    // Neither the old 0644 of save nor that of the leftover temporary file may survive the
    // replacement.
    File::WriteAllText(path, "next");
    EXPECT_EQ(ModeOf(path), perms::owner_read | perms::owner_write);
    EXPECT_EQ(File::ReadAllText(path), "next");
}

// A database file is made before its library opens it by name, so that it never exists wider;
// one left wider before, and its journals, are restricted, and what they hold is kept.
TEST_F(FileTest, DatabaseFilesAreMadeAndLeftTheOwnersOnly) {
    using std::filesystem::perms;
    const testing_support::ScopedUmask usualMask(022);
    const perms owner = perms::owner_read | perms::owner_write;
    const auto path = Folder() / "store.sqlite";
    File::CreatePrivateDatabaseFile(path);
    EXPECT_EQ(ModeOf(path), owner);
    EXPECT_EQ(File::Length(path), 0u);

    // The suffix is added to the string because operator/ would make -wal a child of store.sqlite.
    // SQLite names its write-ahead log this way.
    const std::filesystem::path wal = path.string() + "-wal";
    File::WriteAllText(path, "pages");
    File::WriteAllText(wal, "frames");
    for (const auto& file : {path, wal}) {
        std::filesystem::permissions(file, owner | perms::group_read | perms::others_read);
    }
    // This second call finds existing files: it narrows their mode from 0644 to 0600 and must not
    // truncate them, as the content checks below show.
    File::CreatePrivateDatabaseFile(path);
    EXPECT_EQ(ModeOf(path), owner);
    EXPECT_EQ(ModeOf(wal), owner);
    EXPECT_EQ(File::ReadAllText(path), "pages");
    EXPECT_EQ(File::ReadAllText(wal), "frames");
    EXPECT_FALSE(std::filesystem::exists(path.string() + "-shm")); // journals are not made here
    EXPECT_THROW(File::CreatePrivateDatabaseFile(Folder()), FileError);
}

TEST_F(FileTest, PathsDefaultsAndCreationOnDemand) {
    const char* previous = std::getenv("XDG_DATA_HOME");
    // The text is copied because the pointer from getenv may no longer be valid after setenv. The
    // pointer is later tested for null but not read, which tells an unset variable from one set to
    // an empty text.
    const std::string saved = previous ? previous : "";
    ::setenv("XDG_DATA_HOME", (Folder() / "xdg").c_str(), 1);
    EXPECT_EQ(Paths::DefaultPersistentDataPath(), Folder() / "xdg" / "runner");
    ::setenv("XDG_DATA_HOME", "relative/not/used", 1);
    // The XDG base directory rules have relative values ignored, so the default must not be built
    // on this one.
    EXPECT_NE(Paths::DefaultPersistentDataPath(), std::filesystem::path("relative/not/used/runner"));
    if (previous) {
        ::setenv("XDG_DATA_HOME", saved.c_str(), 1);
    } else {
        ::unsetenv("XDG_DATA_HOME");
    }

    Paths paths;
    // Setting the path creates nothing; the folder appears when PersistentDataPath is read.
    paths.SetPersistentDataPath(Folder() / "data" / "deep");
    EXPECT_FALSE(File::DirectoryExists(Folder() / "data" / "deep"));
    EXPECT_EQ(paths.PersistentDataPath(), (Folder() / "data" / "deep").string());
    EXPECT_TRUE(File::DirectoryExists(Folder() / "data" / "deep"));
    paths.SetStreamingAssetsPath(Folder() / "assets");
    EXPECT_EQ(paths.StreamingAssetsPath(), (Folder() / "assets").string());
    EXPECT_FALSE(File::DirectoryExists(Folder() / "assets")); // shipped, never created
    EXPECT_EQ(Paths::DefaultStreamingAssetsPath().filename(), "StreamingAssets");
}

// The streaming assets sit beside the executable unless the environment names an absolute folder.
TEST_F(FileTest, TheStreamingAssetsFollowTheEnvironmentWhenItNamesAnAbsoluteFolder) {
    const std::filesystem::path beside =
        std::filesystem::read_symlink("/proc/self/exe").parent_path() / "StreamingAssets";
    // Unset, empty and relative values fall back to the folder beside the executable. An absolute
    // one is normalised: /elsewhere/./assets loses its dot, while a trailing slash stays, and path
    // comparison tells /elsewhere/assets/ from /elsewhere/assets.
    const struct {
        const char* value; // nullptr: unset
        std::filesystem::path expected;
    } cases[] = {
        {nullptr, beside},
        {"", beside},
        {"relative/assets", beside},
        {"/elsewhere/assets/", "/elsewhere/assets/"},
        {"/elsewhere/./assets", "/elsewhere/assets"},
    };
    const char* previous = std::getenv(Paths::kStreamingAssetsVariable);
    const std::string saved = previous ? previous : "";
    for (const auto& test : cases) {
        if (test.value)
            ::setenv(Paths::kStreamingAssetsVariable, test.value, 1);
        else
            ::unsetenv(Paths::kStreamingAssetsVariable);
        EXPECT_EQ(Paths::DefaultStreamingAssetsPath(), test.expected) << (test.value ? test.value : "unset");
        // A new Paths is built for each row, since it must pick up the value in force at that
        // moment.
        EXPECT_EQ(Paths().StreamingAssetsPath(), test.expected.string())
            << (test.value ? test.value : "unset");
    }
    if (previous)
        ::setenv(Paths::kStreamingAssetsVariable, saved.c_str(), 1);
    else
        ::unsetenv(Paths::kStreamingAssetsVariable);
}

} // namespace
} // namespace engine
