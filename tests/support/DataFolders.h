#pragma once
// Keeps test programs away from the player's real data. Every test gets a fresh, empty
// persistent-data folder of its own (new engines start there), removed when the test ends; the
// environment's home and data folders point at a guard folder, so code that finds its folder
// from the environment instead of the engine lands there, and the test that wrote there fails.

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

namespace testing_support {

class DataFolders {
public:
    // Everything lives under root (created, and removed with this object when it owns it).
    explicit DataFolders(std::filesystem::path root);
    ~DataFolders();
    DataFolders(const DataFolders&) = delete;
    DataFolders& operator=(const DataFolders&) = delete;

    // A fresh temporary root with a name of its own, under the system's temporary folder.
    static std::filesystem::path MakeRoot();

    const std::filesystem::path& Root() const { return m_root; }
    // Where HOME points; XDG_DATA_HOME is its .local/share.
    const std::filesystem::path& Guard() const { return m_guard; }
    // The current test's folder; empty between tests.
    const std::filesystem::path& TestFolder() const { return m_test; }

    // Points HOME and XDG_DATA_HOME at the guard folder. Once, before any test runs: the
    // environment is not changed while other threads may read it.
    void GuardEnvironment() const;
    // A fresh folder for the next test; engines made from now on keep their data there.
    std::filesystem::path BeginTest();
    // Removes the test's folder, puts back the redirection BeginTest replaced, and returns what
    // appeared in the guard folder since (paths relative to it), which is then removed.
    std::vector<std::string> EndTest();

private:
    std::filesystem::path m_root;
    std::filesystem::path m_guard;
    std::filesystem::path m_test;
    std::filesystem::path m_previous;
    bool m_hadPrevious = false;
    unsigned m_count = 0;
};

// Runs each test of the program between BeginTest and EndTest and fails a test that wrote into
// the guard folder.
class DataFolderListener : public ::testing::EmptyTestEventListener {
public:
    explicit DataFolderListener(DataFolders& folders) : m_folders(folders) {}
    void OnTestStart(const ::testing::TestInfo& test) override;
    void OnTestEnd(const ::testing::TestInfo& test) override;

private:
    DataFolders& m_folders;
};

} // namespace testing_support
