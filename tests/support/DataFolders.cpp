/*
 * Gives each test an empty folder for the engine's persistent data and reports whatever lands in a
 * substitute home folder instead. The listener calls BeginTest and EndTest around each test: the
 * first redirects the engine's path, the second puts the earlier path back, deletes the folder and
 * lists the strays. HOME and XDG_DATA_HOME point at the substitute only once GuardEnvironment has
 * been called.
 */
#include "support/DataFolders.h"

#include <cstdlib>
#include <random>
#include <system_error>
#include <unistd.h>

#include "engine/storage/Paths.h"

namespace testing_support {
namespace {

// Errors are swallowed, so a folder that does not exist is fine. A directory is visited before the
// iterator descends into it, so the rights added are in place when its children are listed and
// removed.
void RemoveTree(const std::filesystem::path& folder) {
    std::error_code ignored;
    // A test may leave a folder it made unwritable behind; the owner can always open it again.
    for (auto it = std::filesystem::recursive_directory_iterator(
             folder, std::filesystem::directory_options::skip_permission_denied, ignored);
         !ignored && it != std::filesystem::recursive_directory_iterator(); it.increment(ignored))
        if (it->is_directory(ignored))
            std::filesystem::permissions(it->path(), std::filesystem::perms::owner_all,
                                         std::filesystem::perm_options::add, ignored);
    ignored.clear();
    std::filesystem::remove_all(folder, ignored);
}

} // namespace

// m_guard is built from m_root, not from the moved-from parameter, which relies on m_root being
// declared first in the class.
DataFolders::DataFolders(std::filesystem::path root) : m_root(std::move(root)), m_guard(m_root / "home") {
    std::filesystem::create_directories(m_guard);
}

DataFolders::~DataFolders() {
    if (!m_test.empty())
        EndTest();
    RemoveTree(m_root);
}

std::filesystem::path DataFolders::MakeRoot() {
    std::random_device device;
    const std::filesystem::path base = std::filesystem::temp_directory_path();
    for (;;) {
        std::filesystem::path candidate =
            base / ("runner-tests-" + std::to_string(::getpid()) + "-" + std::to_string(device()));
        // False means the name is already taken, so another is drawn; any other failure throws and
        // ends the loop.
        if (std::filesystem::create_directory(candidate))
            return candidate;
    }
}

void DataFolders::GuardEnvironment() const {
    const std::filesystem::path data = m_guard / ".local" / "share";
    std::filesystem::create_directories(data);
    ::setenv("HOME", m_guard.c_str(), 1);
    ::setenv("XDG_DATA_HOME", data.c_str(), 1);
}

std::filesystem::path DataFolders::BeginTest() {
    // Without this, m_previous would become the unfinished test's folder, and the path restored
    // later would be a deleted one.
    if (!m_test.empty())
        EndTest();
    m_test = m_root / ("test-" + std::to_string(++m_count));
    RemoveTree(m_test);
    std::filesystem::create_directories(m_test);
    m_previous = engine::Paths::StartPersistentDataPath();
    m_hadPrevious = true;
    engine::Paths::RedirectPersistentData(m_test);
    return m_test;
}

std::vector<std::string> DataFolders::EndTest() {
    if (m_hadPrevious)
        engine::Paths::RedirectPersistentData(m_previous);
    m_hadPrevious = false;
    if (!m_test.empty())
        RemoveTree(m_test);
    m_test.clear();

    // The guard's own skeleton (.local/share) is no write; anything else is.
    std::vector<std::string> written;
    std::error_code error;
    for (auto it = std::filesystem::recursive_directory_iterator(m_guard, error);
         !error && it != std::filesystem::recursive_directory_iterator(); it.increment(error)) {
        const std::filesystem::path relative = it->path().lexically_relative(m_guard);
        if (relative == ".local" || relative == std::filesystem::path(".local") / "share")
            continue;
        // A folder with contents is spoken for by them: .config/game/a.txt gives one entry, not
        // three. An empty folder is listed itself.
        if (it->is_directory(error) && !std::filesystem::is_empty(it->path(), error))
            continue;
        written.push_back(relative.generic_string());
    }
    // Strays are cleared once listed, so the next test is not blamed for them.
    if (!written.empty()) {
        RemoveTree(m_guard);
        std::filesystem::create_directories(m_guard / ".local" / "share", error);
    }
    return written;
}

void DataFolderListener::OnTestStart(const ::testing::TestInfo&) {
    m_folders.BeginTest();
}

void DataFolderListener::OnTestEnd(const ::testing::TestInfo&) {
    for (const std::string& path : m_folders.EndTest())
        ADD_FAILURE() << "the test wrote outside its own data folder, into the home folder: " << path;
}

} // namespace testing_support
