/*
 * Turns command-line words into a checked RunnerOptions, and a finished run into its closing line.
 * ParseRunnerOptions binds a CLI11 parser to local values, lets the two validators check the
 * number texts and hands back either options or an exit code with text to print. Limits then
 * translates the options into what the frame driver stops on, and GameSecondsAllowed reduces those
 * limits to one span of game time. Nothing here prints or exits, so the caller decides what to do
 * with each result.
 */
#include "app/RunnerOptions.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdio>
#include <sstream>

namespace app {
namespace {

// An exit code for a command line the runner cannot run.
constexpr int kUsageError = 2;

// Digits only, within 64 bits: a sign or a fraction is refused rather than wrapped or cut.
CLI::Validator WholeNumber(const char* what) {
    // CLI11 takes an empty returned string as accepted and other text as the error. The lambda
    // keeps only the pointer what, so the text passed in must outlive the validator, as a string
    // literal does.
    return CLI::Validator(
        [what](std::string& text) -> std::string {
            std::uint64_t value = 0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            // All three tests are needed: "12.5" parses as 12 but stops at the dot, "-1" gives an
            // error for an unsigned type, and 18446744073709551616 is out of range by one.
            if (text.empty() || error != std::errc() || stop != end)
                return std::string("expected ") + what + ", a whole number from 0 to 18446744073709551615";
            return {};
        },
        "");
}

CLI::Validator Seconds() {
    return CLI::Validator(
        [](std::string& text) -> std::string {
            double value = 0.0;
            const char* end = text.data() + text.size();
            const auto [stop, error] = std::from_chars(text.data(), end, value);
            // from_chars also reads "inf" and "nan" as doubles. NaN would pass the test for values
            // below 0, since comparisons with it are false, so finiteness is tested separately.
            if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value) || value < 0.0)
                return "expected seconds of game time, a finite number of 0 or more";
            return {};
        },
        "");
}

} // namespace

engine::RunLimits RunnerOptions::Limits() const {
    engine::RunLimits limits;
    // The fallback asks whether the options were given, not whether they are above 0. With
    // --levels 0 alone the run gets 54000 frames; with --levels 0 --frames 0 it gets no limit from
    // here at all.
    if (!frames && !seconds && levels == 0)
        limits.frames = kDefaultFrames;
    if (frames && *frames > 0)
        limits.frames = *frames;
    if (seconds && *seconds > 0.0)
        limits.seconds = *seconds;
    limits.realTime = realTime;
    return limits;
}

ParsedOptions ParseRunnerOptions(const std::vector<std::string>& arguments) {
    // The parser keeps references to the locals and to options and writes through them while
    // parsing, so they must all live until parse returns.
    CLI::App cli{"runner: the headless runner game. A run ends at the first limit reached, when the game "
                 "quits, or on Ctrl-C (which quits like the game would, so its state is saved).",
                 "runner"};
    std::uint64_t frames = 0;
    double seconds = 0.0;
    std::uint64_t seed = 0;
    RunnerOptions options;
    // The option handle is kept because frames is 0 both when the option is missing and when 0 was
    // typed; only its count tells the two apart.
    CLI::Option* framesOption =
        cli.add_option(
               "--frames", frames,
               "Frames to run (0: no frame limit). Without --frames and --seconds a run stops once its "
               "levels were played, or after " +
                   std::to_string(RunnerOptions::kDefaultFrames) + " frames with --levels 0")
            ->type_name("N")
            ->check(WholeNumber("a number of frames"));
    CLI::Option* secondsOption =
        cli.add_option("--seconds", seconds, "Seconds of game time to run (0: no time limit)")
            ->type_name("S")
            ->check(Seconds());
    cli.add_flag("--realtime", options.realTime,
                 "Step frames on the real clock, paced to the game's target frame rate (60 per second when "
                 "the game sets none); otherwise frames of 1/60 s run as fast as they can");
    cli.add_flag("--quiet", options.quiet, "Write only errors (and exceptions) to the log");
    cli.add_flag("--print-ui", options.printUi, "Print what the screens show when the run ends");
    cli.add_option("--levels", options.levels,
                   "Levels the autopilot plays before the run stops (0: no level limit; default " +
                       std::to_string(RunnerOptions::kDefaultLevels) + ")")
        ->type_name("N")
        ->check(WholeNumber("a number of levels"));
    cli.add_flag("--season", options.season,
                 "Play the season mode: start the backend stand-in, sign in through the auth scene with a "
                 "stand-in provider and play with the energy and chests the server grants");
    CLI::Option* seedOption =
        cli.add_option("--seed", seed,
                       "Seed of the game's random source, to repeat a run (default: from the system's "
                       "entropy); the seed used is printed")
            ->type_name("N")
            ->check(WholeNumber("a seed"));
    cli.add_option("--state-hashes", options.stateHashes,
                   "Write a digest of the game's state before every frame to FILE, one a line (the first " +
                       std::to_string(RunnerOptions::kMaxStateHashes) +
                       "), to compare two runs on one seed frame by frame")
        ->type_name("FILE");

    // CLI11 takes the words last first.
    std::vector<std::string> words(arguments.rbegin(), arguments.rend());
    ParsedOptions parsed;
    // CLI11 reports a request for help by throwing too, as a ParseError whose exit code is 0, so
    // this path serves both help and bad input.
    try {
        cli.parse(words);
    } catch (const CLI::ParseError& error) {
        std::ostringstream out;
        std::ostringstream err;
        const int code = cli.exit(error, out, err);
        // Each nonzero CLI11 code is folded into 2, so callers see one usage error whatever the
        // parser's own number was.
        parsed.exitCode = code == 0 ? 0 : kUsageError;
        parsed.message = code == 0 ? out.str() : err.str();
        return parsed;
    }
    if (framesOption->count() > 0)
        options.frames = frames;
    if (secondsOption->count() > 0)
        options.seconds = seconds;
    if (seedOption->count() > 0)
        options.seed = seed;
    // Set only once parsing has succeeded: an empty options member is how main knows to print the
    // message and leave.
    parsed.options = options;
    return parsed;
}

std::optional<double> GameSecondsAllowed(const engine::RunLimits& limits) {
    std::optional<double> allowed = limits.seconds;
    if (limits.frames) {
        // At a fixed delta of 1/60 s, 54000 frames come to 900 s. A time limit of 600 s would then
        // win, and one of 1000 s would give way to 900.
        const double byFrames = static_cast<double>(*limits.frames) * limits.fixedDelta;
        if (!allowed || byFrames < *allowed)
            allowed = byFrames;
    }
    return allowed;
}

std::string RunSummary(const engine::RunResult& result, double gameSeconds, const std::string& stopReason) {
    // The stop reason is tested first because the runner's frame hook returns true both when the
    // levels were played and when the game cannot go on, so result.end cannot separate the two.
    const char* why = !stopReason.empty()                         ? "the game could not go on"
                      : result.end == engine::RunEnd::Done        ? "the levels were played"
                      : result.end == engine::RunEnd::Quit        ? "the game quit"
                      : result.end == engine::RunEnd::TimeLimit   ? "the time limit"
                      : result.end == engine::RunEnd::Interrupted ? "it was interrupted"
                                                                  : "the frame limit";
    char seconds[64];
    std::snprintf(seconds, sizeof seconds, "%.2f", gameSeconds);
    return "runner: ran " + std::to_string(result.frames) + (result.frames == 1 ? " frame" : " frames") +
           " (" + seconds + " s of game time) until " + why;
}

} // namespace app
