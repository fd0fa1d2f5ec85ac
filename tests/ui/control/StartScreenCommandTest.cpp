// The typed forms of the screen commands: the arrays they build read back to the same operands,
// and an array of another command or shape is refused with a clear error.

#include <gtest/gtest.h>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>

#include "core/observer/Pack.h"
#include "engine/core/Boxed.h"
#include "ui/control/StartScreenCommand.h"

namespace {

namespace commands = ui::commands;
using ui::StartScreenCommand;

// Args puts the command at index 0 and the operand at index 1. Read checks the command and returns
// the operands as a tuple, hence the get<0> around each call.
TEST(StartScreenCommandTest, ArgsStartWithTheCommandAndReadBackToTheirOperands) {
    const engine::ObjectArray points = commands::ShowStatsFinalPoints::Args(42);
    ASSERT_EQ(points.size(), 2u);
    EXPECT_EQ(engine::As<StartScreenCommand>(points[0]), StartScreenCommand::ShowStatsFinalPoints);
    EXPECT_EQ(std::get<0>(commands::ShowStatsFinalPoints::Read(points)), 42);

    EXPECT_FLOAT_EQ(std::get<0>(commands::SetStatCostAmpl::Read(commands::SetStatCostAmpl::Args(1.5f))),
                    1.5f);
    EXPECT_EQ(std::get<0>(commands::ShowInfo::Read(commands::ShowInfo::Args("Hello"))), "Hello");
    EXPECT_TRUE(std::get<0>(commands::IsSeasonMode::Read(commands::IsSeasonMode::Args(true))));
    const Selvane::Pack chest = Selvane::Pack::Of(std::string("chest"), std::int32_t{2});
    const Selvane::Pack read =
        std::get<0>(commands::ShowChestInfo::Read(commands::ShowChestInfo::Args(chest)));
    EXPECT_EQ(read.Parameters, chest.Parameters); // the same shared array, not a copy

    // A command without operands is an array of one. Is answers false for another command, an
    // empty array or a plain integer, where Read would throw.
    const engine::ObjectArray none = commands::HideStatsViwer::Args();
    ASSERT_EQ(none.size(), 1u);
    EXPECT_TRUE(commands::HideStatsViwer::Is(none));
    EXPECT_FALSE(commands::HideInfo::Is(none));
    EXPECT_FALSE(commands::HideInfo::Is({}));
    EXPECT_FALSE(commands::HideInfo::Is({std::int32_t{4}})); // the number, not the command
}

// The array's length tells the two forms apart: the command alone reads as no value, the command
// followed by 3 reads as 3.
TEST(StartScreenCommandTest, TheLevelIndexIsOptional) {
    const engine::ObjectArray without = commands::UpdateLevelIndex::Args();
    EXPECT_EQ(without.size(), 1u);
    EXPECT_EQ(commands::UpdateLevelIndex::Read(without), std::nullopt);
    const engine::ObjectArray with = commands::UpdateLevelIndex::Args(3);
    EXPECT_EQ(with.size(), 2u);
    EXPECT_EQ(commands::UpdateLevelIndex::Read(with), std::optional<std::int32_t>{3});
}

// The exception type names the failure: invalid_argument for the wrong command or none,
// out_of_range for a missing operand, InvalidCastError for an operand of another type.
TEST(StartScreenCommandTest, ArraysOfAnotherCommandOrShapeAreRefused) {
    EXPECT_THROW(commands::ShowStatsFinalPoints::Read(commands::HideStatsViwer::Args()),
                 std::invalid_argument);
    EXPECT_THROW(commands::UpdateLevelIndex::Read({}), std::invalid_argument);
    // The operand missing, or of another type.
    EXPECT_THROW(commands::ShowStatsFinalPoints::Read({StartScreenCommand::ShowStatsFinalPoints}),
                 std::out_of_range);
    // Operands are matched by exact type, so a 64-bit 42 is not narrowed to the expected 32-bit
    // value.
    EXPECT_THROW(
        commands::ShowStatsFinalPoints::Read({StartScreenCommand::ShowStatsFinalPoints, std::int64_t{42}}),
        engine::InvalidCastError);
    // An operand that is present with the wrong type is an error; being optional does not turn it
    // into no value.
    EXPECT_THROW(commands::UpdateLevelIndex::Read({StartScreenCommand::UpdateLevelIndex, 3.0f}),
                 engine::InvalidCastError);
}

} // namespace
