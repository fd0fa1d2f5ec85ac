// The backend's season row kept up to date on the game loop: one new ticket record in the
// player's journal, handed to the writer with the journals as the listener gives them, counted
// in the ledger and written into the row. A journal of 10,000 records against one of 10 (the
// journal stays at its size: the record of the round before leaves it, out of the timing). The
// database's own write, the journals' snapshot and its delivery are the database's work and
// are left out of the timing: what is measured is the writer's work on one change. Files go to
// /dev/shm when there is one.

#include <malloc.h>

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "BenchFolder.h"
#include "Ratio.h"
#include "backend/BackendStore.h"
#include "backend/SeasonBoardWriter.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "net/BackendProtocol.h"
#include "net/LeaderboardRowKey.h"
#include "platform/database/DatabasePath.h"
#include "platform/database/RealtimeDatabase.h"

namespace {

constexpr std::int64_t kNow = 1'700'000'000;
const std::string kUser = "bench-player";

// The processor's caches are emptied before each change in both cases, so that what the
// database did with the larger journal just before (its snapshot, out of the timing) does not
// slow the writer's work down through cold caches in one case only.
constexpr std::size_t kScratchBytes = 64 << 20;
void Evict(std::vector<std::uint64_t>& scratch) {
    std::uint64_t sum = 0;
    for (std::uint64_t& word : scratch)
        sum += ++word;
    benchmark::DoNotOptimize(sum);
}

void BM_SeasonRowChange(benchmark::State& state) {
    engine::LogCapture quiet;
    const auto records = static_cast<std::int64_t>(state.range(0));
    BenchFolder folder("season-rows", true);
    engine::Engine engine;
    backend::BackendStore store(folder.Path() / "store.sqlite", "bench session key");
    store.SaveSession({"rk-bench", "signing-token", kUser, kNow + 3600});
    platform::RealtimeDatabase logs("https://log.bench.local", folder.Path());
    platform::RealtimeDatabase board("https://main.bench.local", folder.Path());
    const net::BackendProtocol protocol = net::BackendProtocol::Shared();
    const std::string journal = protocol.LogPath(kUser);
    nlohmann::json seeded = nlohmann::json::object();
    for (std::int64_t i = 0; i < records; ++i)
        seeded[std::to_string(kNow + i)] = "add_ticket 1";
    logs.ServiceWrite(platform::DatabasePath::Split(journal), seeded);

    backend::SeasonBoardOptions options;
    options.logDatabase = &logs;
    options.boardDatabase = &board;
    options.seasonId = [] { return std::string("season_1"); };
    options.signedIn = [] { return platform::AuthUser{kUser, "", "Bench", false}; };
    backend::SeasonBoardWriter writer(
        options, store, protocol, [] { return kNow; }, nullptr);
    engine.RunFrames(2);
    const std::vector<std::string> row = {"season_1", net::LeaderboardRowKey::Make("Bench", kUser)};
    if (board.Read(row) != std::optional<nlohmann::json>(records))
        state.SkipWithError("the seeded journal was not counted");

    std::int64_t key = kNow + 1'000'000;
    std::int64_t total = records;
    const std::vector<std::string> root = platform::DatabasePath::Split(protocol.logRoot);
    std::vector<std::uint64_t> scratch(kScratchBytes / sizeof(std::uint64_t), 1);
    for (auto _ : state) {
        state.PauseTiming();
        logs.Write(platform::DatabasePath::Split(journal + "/" + std::to_string(key++)),
                   nlohmann::json("add_ticket 1"));
        auto journals = std::make_unique<platform::DataSnapshot>(root.back(), logs.Read(root));
        malloc_trim(0);
        Evict(scratch);
        state.ResumeTiming();
        if (!writer.Collect(*journals))
            state.SkipWithError("the change was not handled");
        state.PauseTiming();
        journals.reset();
        engine.RunFrames(2); // the listener's own delivery of the same change
        state.ResumeTiming();
        ++total;
    }
    if (board.Read(row) != std::optional<nlohmann::json>(total))
        state.SkipWithError("a change was not counted");
}
BENCHMARK(BM_SeasonRowChange)->Arg(10)->Arg(10000)->Iterations(200)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(
        argc, argv,
        {{"BM_SeasonRowChange/10000/iterations:200", "BM_SeasonRowChange/10/iterations:200", "", 2.0}});
}
