// The runner's options: every bad value is refused with a clear error, and each limit does what
// the help says, checked through the frame loop.

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "app/RunnerOptions.h"
#include "engine/loop/Engine.h"
#include "engine/loop/FrameDriver.h"

namespace {

using app::ParseRunnerOptions;
using app::RunnerOptions;

// Feeds word lists to ParseRunnerOptions and checks either the refusal (no options, an exit code,
// a message) or the options it returns. Limits() turns accepted options into engine::RunLimits,
// and FrameDriver::Run steps an Engine until a limit, a quit or the interrupt flag ends the run.
// The frames counted and the reason for the end are then compared with what the command line asked
// for. RunSummary is checked on its own, with results written by hand.
TEST(RunnerOptions, BadValuesAreRefusedWithAnErrorNamingTheOption) {
    // The edge cases differ in kind: 18446744073709551616 is 2^64, one more than 64 bits hold;
    // 1e999 is beyond a double; "" is a value that is present but empty, while a lone --frames has
    // none. The last two rows are an unknown option and a stray word.
    const struct {
        std::vector<std::string> words;
        const char* named;
    } cases[] = {
        {{"--frames", "-1"}, "--frames"},
        {{"--frames", "18446744073709551616"}, "--frames"},
        {{"--frames", "1.5"}, "--frames"},
        {{"--frames", "ten"}, "--frames"},
        {{"--frames", ""}, "--frames"},
        {{"--frames"}, "--frames"},
        {{"--seconds", "-1"}, "--seconds"},
        {{"--seconds", "nan"}, "--seconds"},
        {{"--seconds", "inf"}, "--seconds"},
        {{"--seconds", "1e999"}, "--seconds"},
        {{"--seconds", "2s"}, "--seconds"},
        {{"--seed", "-3"}, "--seed"},
        {{"--seed", "0x10"}, "--seed"},
        {{"--realtime=yes-please"}, "--realtime"},
        {{"--levels", "-2"}, "--levels"},
        {{"--levels", "two"}, "--levels"},
        {{"--season=maybe"}, "--season"},
        {{"--speed", "2"}, "--speed"},
        {{"extra"}, "extra"},
    };
    for (const auto& test : cases) {
        const app::ParsedOptions parsed = ParseRunnerOptions(test.words);
        const std::string line = ::testing::PrintToString(test.words);
        EXPECT_FALSE(parsed.options.has_value()) << line;
        // Refusal and --help both return no options, so the exit code is what tells them apart: 2
        // here, 0 for help.
        EXPECT_EQ(parsed.exitCode, 2) << line;
        EXPECT_NE(parsed.message.find(test.named), std::string::npos) << line << ": " << parsed.message;
    }
}

TEST(RunnerOptions, ValuesAndFlagsAreTakenAsGiven) {
    // An option that was not given stays an empty optional, which keeps "not given" distinct from
    // a given 0.
    const app::ParsedOptions none = ParseRunnerOptions({});
    ASSERT_TRUE(none.options);
    EXPECT_FALSE(none.options->frames);
    EXPECT_FALSE(none.options->seconds);
    EXPECT_FALSE(none.options->seed);
    EXPECT_FALSE(none.options->realTime || none.options->quiet || none.options->printUi);

    // The frame count is 2^64 - 1, the largest value accepted, next to the refused 2^64 above.
    // --season stands directly before --state-hashes to show that a flag does not swallow the next
    // word as its value.
    const app::ParsedOptions all = ParseRunnerOptions(
        {"--frames", "18446744073709551615", "--seconds", "2.5", "--seed", "42", "--realtime", "--quiet",
         "--print-ui", "--levels", "7", "--season", "--state-hashes", "digests.txt"});
    ASSERT_TRUE(all.options) << all.message;
    EXPECT_EQ(all.options->frames, std::numeric_limits<std::uint64_t>::max());
    // 2.5 has an exact binary form, so comparing with == is fine here.
    EXPECT_EQ(all.options->seconds, 2.5);
    EXPECT_EQ(all.options->seed, 42u);
    EXPECT_TRUE(all.options->realTime && all.options->quiet && all.options->printUi);
    EXPECT_EQ(all.options->levels, 7u);
    EXPECT_TRUE(all.options->season);
    EXPECT_EQ(all.options->stateHashes, "digests.txt");
    EXPECT_EQ(none.options->stateHashes, "");
    EXPECT_EQ(none.options->levels, RunnerOptions::kDefaultLevels);
    EXPECT_FALSE(none.options->season);
}

TEST(RunnerOptions, HelpNamesEveryOptionAndEndsTheProgramWell) {
    const app::ParsedOptions help = ParseRunnerOptions({"--help"});
    EXPECT_FALSE(help.options);
    EXPECT_EQ(help.exitCode, 0);
    for (const char* option : {"--frames", "--seconds", "--realtime", "--quiet", "--print-ui", "--seed",
                               "--levels", "--season", "--state-hashes"})
        EXPECT_NE(help.message.find(option), std::string::npos) << option;
    // The number is taken from the constant, so a changed default needs no change here as long as
    // the help text follows it.
    EXPECT_NE(help.message.find(std::to_string(RunnerOptions::kDefaultFrames)), std::string::npos)
        << "the default frame limit is told";
}

TEST(RunnerOptions, EachLimitEndsTheRunWhereTheHelpSays) {
    // Whichever limit comes first wins, at 60 frames per second of game time: 1 s is 60 frames and
    // ends before 90, while 2 s would be 120, so the 90 frames end it. A 0 switches off that
    // limit, and --levels 0 with nothing else falls back to the default frame count.
    const struct {
        std::vector<std::string> words;
        std::uint64_t frames;
        engine::RunEnd end;
    } cases[] = {
        {{"--levels", "0"}, RunnerOptions::kDefaultFrames, engine::RunEnd::FrameLimit},
        {{"--frames", "5"}, 5, engine::RunEnd::FrameLimit},
        {{"--frames", "5", "--levels", "50"}, 5, engine::RunEnd::FrameLimit},
        {{"--frames", "1"}, 1, engine::RunEnd::FrameLimit},
        // A time limit alone is not cut short by the default frame count.
        {{"--seconds", "20"}, 1200, engine::RunEnd::TimeLimit},
        {{"--seconds", "20", "--frames", "0"}, 1200, engine::RunEnd::TimeLimit},
        {{"--seconds", "1", "--frames", "90"}, 60, engine::RunEnd::TimeLimit},
        {{"--seconds", "2", "--frames", "90"}, 90, engine::RunEnd::FrameLimit},
        {{"--seconds", "0", "--frames", "7"}, 7, engine::RunEnd::FrameLimit},
    };
    for (const auto& test : cases) {
        const app::ParsedOptions parsed = ParseRunnerOptions(test.words);
        ASSERT_TRUE(parsed.options) << parsed.message;
        // Each row gets a new engine, so game time and frame count start from the beginning.
        engine::Engine engine;
        const engine::RunResult result = engine::FrameDriver::Run(engine, parsed.options->Limits());
        const std::string line = ::testing::PrintToString(test.words);
        EXPECT_EQ(result.frames, test.frames) << line;
        EXPECT_EQ(result.end, test.end) << line;
    }
}

// Neither limit is set here, so the default frame count does not cut a run by levels short;
// whoever runs these limits has to end the run when the levels are done. This also holds for no
// words at all, where the default level count applies.
TEST(RunnerOptions, ALevelCountWithoutFramesOrSecondsIsTheOnlyLimit) {
    for (const std::vector<std::string>& words :
         {std::vector<std::string>{}, {"--levels", "50"}, {"--levels", "1", "--season"}}) {
        const app::ParsedOptions parsed = ParseRunnerOptions(words);
        ASSERT_TRUE(parsed.options) << parsed.message;
        const engine::RunLimits limits = parsed.options->Limits();
        EXPECT_FALSE(limits.frames) << ::testing::PrintToString(words);
        EXPECT_FALSE(limits.seconds) << ::testing::PrintToString(words);
    }
}

TEST(RunnerOptions, NoFrameLimitRunsUntilTheGameQuitsOrTheRunIsInterrupted) {
    // One pass ends through Quit(), the other through the interrupt flag, with the same limits
    // otherwise.
    for (const bool quitByGame : {true, false}) {
        const app::ParsedOptions parsed = ParseRunnerOptions({"--frames", "0"});
        ASSERT_TRUE(parsed.options) << parsed.message;
        engine::RunLimits limits = parsed.options->Limits();
        EXPECT_FALSE(limits.frames);
        EXPECT_FALSE(limits.seconds);

        struct StopAt : engine::ComponentOf<StopAt> {
            std::atomic<bool>* interrupt = nullptr;
            bool quit = true;
            void Update() override {
                // Does nothing until the frame count reaches 2000, the total that both endings
                // must report.
                if (engine().time().frameCount < 2000)
                    return;
                if (quit)
                    engine().Quit();
                else
                    interrupt->store(true);
            }
        };
        // The limits hold only a pointer to this flag, so it has to live until Run has returned.
        std::atomic<bool> interrupt{false};
        limits.interrupt = &interrupt;
        engine::Engine engine;
        auto& stopper = engine.CreateObject("stopper").AddComponent<StopAt>();
        // Set before the run starts: the pointer is null by default and would be dereferenced in
        // the interrupted pass.
        stopper.interrupt = &interrupt;
        stopper.quit = quitByGame;
        const engine::RunResult result = engine::FrameDriver::Run(engine, limits);
        EXPECT_EQ(result.end, quitByGame ? engine::RunEnd::Quit : engine::RunEnd::Interrupted);
        EXPECT_EQ(result.frames, 2000u);
    }
}

TEST(RunnerOptions, TheSummaryCountsFramesInWords) {
    // One sixtieth of a second is 0.0167, rounded to 0.02. Only a count of 1 takes the singular
    // "frame"; 0 takes the plural.
    EXPECT_EQ(app::RunSummary({engine::RunEnd::FrameLimit, 1}, 1.0 / 60.0),
              "runner: ran 1 frame (0.02 s of game time) until the frame limit");
    EXPECT_EQ(app::RunSummary({engine::RunEnd::TimeLimit, 1200}, 20.0),
              "runner: ran 1200 frames (20.00 s of game time) until the time limit");
    EXPECT_EQ(app::RunSummary({engine::RunEnd::Quit, 0}, 0.0),
              "runner: ran 0 frames (0.00 s of game time) until the game quit");
    EXPECT_EQ(app::RunSummary({engine::RunEnd::Interrupted, 3}, 0.05),
              "runner: ran 3 frames (0.05 s of game time) until it was interrupted");
    // Done is the ending for a run bounded by its levels, not by frames or seconds.
    EXPECT_EQ(app::RunSummary({engine::RunEnd::Done, 2400}, 40.0),
              "runner: ran 2400 frames (40.00 s of game time) until the levels were played");
}

} // namespace
