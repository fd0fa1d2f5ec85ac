/*
 * Google Test builds a new fixture object for each test and calls SetUp before and TearDown after
 * its body, which finds its folder through Folder().
 */
#pragma once
// A fresh folder under the system's temporary folder for one test, removed afterwards.

#include <gtest/gtest.h>

#include <filesystem>
#include <random>
#include <string>

namespace engine::testing {

class StorageTestFolder : public ::testing::Test {
protected:
    void SetUp() override {
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        std::random_device random;
        // The random number keeps repeated or parallel runs of the same test apart.
        m_folder = std::filesystem::temp_directory_path() /
                   ("runner-storage-" + std::string(info->test_suite_name()) + "-" + info->name() + "-" +
                    std::to_string(random()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override {
        std::error_code ignored;
        // A test may have made the folder read-only, which would stop the removal, so the owner's
        // rights are added back first.
        std::filesystem::permissions(m_folder, std::filesystem::perms::owner_all,
                                     std::filesystem::perm_options::add, ignored);
        std::filesystem::remove_all(m_folder, ignored);
    }
    const std::filesystem::path& Folder() const { return m_folder; }

private:
    std::filesystem::path m_folder;
};

} // namespace engine::testing
