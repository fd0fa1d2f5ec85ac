#pragma once
// What the test programs' shared main sets up before any test runs.

#include <cstdint>

#include "support/DataFolders.h"

namespace testing_support {

// The seed every engine made in a test starts its random source from.
constexpr std::uint64_t kTestSeed = 0x5eed;

// The program's data folders; null outside the shared main.
DataFolders* ProgramDataFolders();

} // namespace testing_support
