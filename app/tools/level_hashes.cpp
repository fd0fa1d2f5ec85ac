// runner-level-hashes: plays the sample level on a seed (the playable world, steered by the
// autopilot's steering) and writes the game's state digest of every frame, one hexadecimal number
// a line, so that two processes or two builds can be compared with a plain file comparison.
// runner-level-hashes --out FILE [--seed N] [--frames N]
// The play keeps its data in a fresh temporary folder, removed at the end: the player's own data
// folder is never read, so every launch starts alike.

#include <cstdint>
#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include <unistd.h>

#include <CLI/CLI.hpp>

#include "engine/log/Log.h"
#include "engine/storage/Paths.h"
#include "startup/StateHash.h"

int main(int argc, char** argv) {
    CLI::App cli("Writes the per-frame state digests of the sample level played on a seed");
    std::string out;
    std::uint64_t seed = 1;
    std::size_t frames = 1500;
    cli.add_option("--out", out, "file to write the digests to")->required();
    cli.add_option("--seed", seed, "the random seed");
    cli.add_option("--frames", frames, "frames to play")
        ->check(CLI::Range(std::size_t{1}, std::size_t{1000000}));
    CLI11_PARSE(cli, argc, argv);

    engine::Log::SetErrorsOnly(true);
    const std::filesystem::path data =
        std::filesystem::temp_directory_path() / ("runner-level-hashes-" + std::to_string(::getpid()));
    std::error_code ignored;
    std::filesystem::remove_all(data, ignored);
    engine::Paths::RedirectPersistentData(data);
    int code = 0;
    try {
        startup::WriteHashes(out, startup::PlaySampleLevelHashes(seed, frames));
    } catch (const std::exception& error) {
        std::fprintf(stderr, "runner-level-hashes: %s\n", error.what());
        code = 1;
    }
    std::filesystem::remove_all(data, ignored);
    return code;
}
