// The main of every test program: GoogleTest, with each test in a data folder of its own and
// the engine's random source starting from a fixed seed, so that every run of a test repeats.

#include <gtest/gtest.h>

#include "engine/core/Random.h"
#include "engine/storage/Paths.h"
#include "support/TestProgram.h"

namespace testing_support {
namespace {
DataFolders* g_programFolders = nullptr;
} // namespace

DataFolders* ProgramDataFolders() {
    return g_programFolders;
}

} // namespace testing_support

int main(int argc, char** argv) {
    ::testing::InitGoogleTest(&argc, argv);
    engine::Random::FixStartSeed(testing_support::kTestSeed);

    testing_support::DataFolders folders(testing_support::DataFolders::MakeRoot());
    folders.GuardEnvironment();
    // Engines made outside a test (a suite's set-up) keep their data here.
    engine::Paths::RedirectPersistentData(folders.Root() / "outside-tests");
    testing_support::g_programFolders = &folders;
    // Appended after the result printer, so its end-of-test failures are printed with the test.
    ::testing::UnitTest::GetInstance()->listeners().Append(new testing_support::DataFolderListener(folders));

    const int result = RUN_ALL_TESTS();
    testing_support::g_programFolders = nullptr;
    return result;
}
