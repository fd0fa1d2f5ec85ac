// The season leaderboard over 100,000 seeded rows: the hot list (1 % of the board, answered from
// memory once loaded) and the full list (every row, read anew because the cache time is 0 and the
// server clock moves on between calls), each against the same ordered query run directly on the
// realtime-database stand-in's store. The leaderboard's reads wait for the stand-in's request to
// end on a later frame; the frame steps are part of their measured time. Then a frame while the
// full board is read on the stand-in's worker, against a frame with nothing in flight.

#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "BenchFolder.h"
#include "Ratio.h"
#include "data/profile/IProfile.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "meta/LeaderboardService.h"
#include "meta/leaderboard/LeaderboardSeeder.h"
#include "net/FirebaseDataBaseService.h"
#include "net/FirebaseRemoteConfigService.h"
#include "net/HostedServiceTypes.h"
#include "net/ServerTime.h"
#include "platform/database/RealtimeDatabase.h"

namespace {

// One number serves as the seeded row count, the size the remote config reports and the length of
// the full list, so that both sides of each pair cover the same board. The hot list is then 1 % of
// it: 1,000 rows.
constexpr std::int32_t kRows = 100000;
constexpr const char* kSeason = "season_bench";

// Answers the leaderboard's settings from constants. Its season id has to be the key the board is
// seeded under, or the service would look at a branch without rows.
struct Remote : net::IRemoteConfigService {
    bool IsReady() const override { return true; }
    std::string GetStringValues(std::string_view key) const override {
        if (key == meta::LeaderboardService::SeasonIdKey)
            return kSeason;
        if (key == meta::LeaderboardService::SizeKey)
            return std::to_string(kRows);
        // Any other key reads as zero, the cache time among them; the full-list benchmark depends
        // on that to make its calls read again.
        return "0";
    }
    bool GetBoolValues(std::string_view) const override { return false; }
    bool DefaultBoolValue(std::string_view) const override { return false; }
    std::string DefaultStringValue(std::string_view) const override { return {}; }
};

// A player who is signed in from the start. Listeners are dropped and no sign-in event is ever
// raised, so the state can only be learnt by asking IsAuthenticated().
struct Auth : net::IAuthenticate {
    void AddAuthenticatedEvent(const net::AuthenticatedListener&) override {}
    void RemoveAuthenticatedEvent(const net::AuthenticatedListener&) override {}
    bool IsAuthenticated() const override { return true; }
    void SignInAnonymously() override {}
    void SignInWithEmail(const std::string&, const std::string&) override {}
    void SignInWithApple(const std::string&, const std::string&, const std::string&) override {}
    void SignInWithApple() override {}
    void SignInWithFacebook(const std::string&, const std::string&) override {}
    void SignInWithGoogle(const std::string&, const std::string&) override {}
    void GetIdToken(std::function<void(const std::string&)>, std::function<void()>) override {}
    void SignOut() override {}
    std::string CurrentUserId() const override { return {}; }
};

// A profile kept as a plain map, with nothing loaded or saved. It starts in the season the remote
// config names, so the two agree when the service is constructed.
struct Profile : Project::Internal::PlayerData::IProfile {
    // std::less<> lets GetPropertyValue look up a string_view without building a string for it.
    std::map<std::string, engine::Boxed, std::less<>> fields{{"seasonVal", std::int64_t{0}},
                                                             {"seasonIdVal", std::string(kSeason)}};
    void Construct(Project::Internal::PlayerData::Provider*,
                   std::shared_ptr<net::WebRequestHandler>) override {}
    void Load() override {}
    void Save() override {}
    void LocalReset() override {}
    void HardReset() override {}
    void ResetProgressWithoutProperties(std::string_view) override {}
    void UpdatePropertyValue(std::string_view name, const engine::Boxed& value) override {
        fields[std::string(name)] = value;
    }
    engine::Boxed GetPropertyValue(std::string_view name) override {
        auto found = fields.find(name);
        // An unknown name gives an empty Boxed and adds no entry to the map.
        return found == fields.end() ? engine::Boxed() : found->second;
    }
    void ExternalVariant(const engine::Boxed&) override {}
    void InvokeUpdateAllProperties(std::string_view, std::string_view) override {}
    void UpdatePlayerLogs(std::shared_ptr<Project::Internal::PlayerData::PlayerLogList>) override {}
    void UpdatePlayerLog(const net::Log&) override {}
    void AddPlayerLog(const net::Log&) override {}
    std::shared_ptr<Project::Internal::PlayerData::PlayerLogList> GetPlayerLogs() override { return {}; }
    engine::Boxed SimpleVariant() override { return {}; }
    bool IsReady() const override { return true; }
};

struct Database : net::IDataBaseService {
    std::unique_ptr<platform::RealtimeDatabase> database;
    void InitWithPlayerID(const std::string&) override {}
    engine::Task<std::optional<std::string>>
    PullData(std::string, std::function<void(const std::optional<std::string>&)>) override {
        co_return std::nullopt;
    }
    engine::Task<bool> PushData(std::any, std::string) override { co_return false; }
    platform::RealtimeDatabase* Provider() override { return database.get(); }
    engine::Task<bool> SendLogData(std::string, std::string, std::string) override { co_return false; }
    engine::Task<std::optional<LogMap>> GetLogData(std::string) override { co_return std::nullopt; }
    engine::Task<void> RemoveLogData(std::string, std::string) override { co_return; }
    engine::Task<void> HardReset(std::string) override { co_return; }
};

// One seeded board and an active leaderboard over it, shared by every benchmark of the program.
struct Board {
    Board() {
        engine.System<engine::Application>();
        database.database =
            std::make_unique<platform::RealtimeDatabase>("https://bench.stand-in.local", folder.Path());
        meta::SeedLeaderboard(*database.database, kSeason,
                              {.seed = 11, .rows = kRows, .maxScore = 1'000'000});
        service = &meta::LeaderboardService::Instance();
        // The service is a process-wide instance that is handed plain pointers to this board's
        // members, so the board has to stay in place for as long as the service is used.
        service->Construct(&remote, &auth, &profile, &database, &net::ServerTime::Instance());
        engine.RunUntil([this] { return service->IsListening(); }, 120);
        engine.RunFrames(3); // the hot list's read
    }
    ~Board() { database.database.reset(); }
    // Runs one list call to its end: the task is started, frames are stepped until it completes,
    // and only then is its result taken. Frames needed by a read therefore count in the caller's
    // measured time.
    std::vector<meta::LeaderboardEntry> List(std::int32_t size) {
        auto task = service->ListEntries(size);
        engine.RunUntil([&] { return task.IsCompleted(); }, 1000);
        return task.Result();
    }

    // Declared first and so destroyed last, after the engine and the database that use it.
    BenchFolder folder{"leaderboard", /*inMemory=*/true};
    engine::Engine engine;
    Remote remote;
    Auth auth;
    Profile profile;
    Database database;
    meta::LeaderboardService* service = nullptr;
};

// Built on the first call and kept until the program exits. Each benchmark calls this ahead of its
// loop, so the seeding of 100,000 rows stays out of the measured time.
Board& SharedBoard() {
    static Board board;
    return board;
}

// Ordering by value puts the highest last, so keeping the last `rows` entries gives the top of the
// board: 1,000 for the hot query, all 100,000 for the full one. No frame is stepped, which leaves
// the bare cost of the store.
std::vector<std::pair<std::string, nlohmann::json>> DirectQuery(Board& board, std::uint32_t rows) {
    platform::DatabaseQuery query;
    query.orderBy = platform::DatabaseQuery::OrderBy::Value;
    query.limitToLast = rows;
    return board.database.database->Query({kSeason}, query);
}

void BM_LeaderboardHotList(benchmark::State& state) {
    Board& board = SharedBoard();
    const std::int32_t hot = board.service->HotSize();
    for (auto _ : state) {
        auto rows = board.List(hot);
        // A short answer would look fast, so the count is checked against the size asked for.
        if (rows.size() != static_cast<std::size_t>(hot))
            state.SkipWithError("the hot list is not 1 % of the board");
        benchmark::DoNotOptimize(rows);
    }
}

void BM_DirectHotQuery(benchmark::State& state) {
    Board& board = SharedBoard();
    const auto hot = static_cast<std::uint32_t>(board.service->HotSize());
    for (auto _ : state) {
        auto rows = DirectQuery(board, hot);
        if (rows.size() != hot)
            state.SkipWithError("the query did not return the hot rows");
        benchmark::DoNotOptimize(rows);
    }
}

void BM_LeaderboardFullList(benchmark::State& state) {
    Board& board = SharedBoard();
    auto& clock = net::ServerTime::Instance();
    for (auto _ : state) {
        // Cache time 0: each call after the clock moved on reads again.
        state.PauseTiming();
        // The clock is read in seconds and set in milliseconds: at 1,710,075,600 it is set to
        // 1,710,075,601,000, one second on. It is shared by the whole process, so the shift
        // remains after this benchmark.
        clock.SyncTime((clock.CurrentUtcTimeStamp() + 1) * 1000);
        state.ResumeTiming();
        auto rows = board.List(kRows);
        if (rows.size() != static_cast<std::size_t>(kRows))
            state.SkipWithError("the full list is not every row");
        benchmark::DoNotOptimize(rows);
    }
}

void BM_DirectFullQuery(benchmark::State& state) {
    Board& board = SharedBoard();
    for (auto _ : state) {
        auto rows = DirectQuery(board, kRows);
        if (rows.size() != static_cast<std::size_t>(kRows))
            state.SkipWithError("the query did not return every row");
        benchmark::DoNotOptimize(rows);
    }
}

// A frame of the running leaderboard while the stand-in reads the full board on its worker,
// against a frame with nothing in flight. The database delivers as the game's does (no frame
// waits for it); a read that ends is replaced by a new one outside the measured time.
void BM_FrameWhileTheFullBoardIsRead(benchmark::State& state) {
    Board& board = SharedBoard();
    platform::RealtimeDatabase& database = *board.database.database;
    // The delivery mode belongs to the shared database, so it is switched back below, once the
    // last read has ended; List() in other benchmarks would otherwise run under this mode.
    database.SetDelivery(platform::RealtimeDatabase::Delivery::WhenReady);
    platform::DatabaseQuery query;
    query.orderBy = platform::DatabaseQuery::OrderBy::Value;
    query.limitToLast = static_cast<std::uint32_t>(kRows);
    // Started ahead of the loop so that the first measured frame already has a read in flight.
    platform::PendingPtr<platform::DataSnapshot> read = database.GetReference(kSeason).QueryAsync(query);
    std::int64_t reads = 0;
    for (auto _ : state) {
        board.engine.Step(1.0 / 60.0);
        if (read->IsDone()) {
            state.PauseTiming();
            // A read can be done without having completed, so its value is touched only after
            // IsCompleted() holds.
            if (!read->IsCompleted() || read->Value()->Children().size() != static_cast<std::size_t>(kRows)) {
                // Google Benchmark expects its timer calls to come before an error is reported, so
                // timing resumes first.
                state.ResumeTiming();
                state.SkipWithError("the full board was not read");
                break;
            }
            ++reads;
            // Replacing the finished read here, with the timer paused, keeps both the new request
            // and the release of the old one out of the frame's cost.
            read = database.GetReference(kSeason).QueryAsync(query);
            state.ResumeTiming();
        }
    }
    // After the measured loop: the last read ends before the next benchmark runs.
    board.engine.RunUntil([&] { return read->IsDone(); }, 1u << 30);
    read.reset();
    database.SetDelivery(platform::RealtimeDatabase::Delivery::OnScriptedFrame);
    // Counts the reads that ended inside the loop; the one waited for afterwards is not included.
    state.counters["reads"] = static_cast<double>(reads);
}

void BM_FrameAlone(benchmark::State& state) {
    // Nothing is in flight here, because the benchmark above waits for its last read. The step is
    // the same sixtieth of a second, so the two differ only by the read.
    Board& board = SharedBoard();
    for (auto _ : state)
        board.engine.Step(1.0 / 60.0);
}

// Benchmarks run in the order registered by default, so the hot list is measured before the full
// list starts moving the clock.
BENCHMARK(BM_LeaderboardHotList)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_DirectHotQuery)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LeaderboardFullList)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_DirectFullQuery)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FrameWhileTheFullBoardIsRead)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_FrameAlone)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    // Logging goes off before any benchmark runs, and so before the shared board is built and
    // seeded.
    engine::Log::SetEnabled(false);
    // Each row names a benchmark, its baseline and the highest ratio allowed, and the names must
    // match the registered functions. With 0.01, a direct hot query of 500 microseconds would
    // allow the hot list 5; with 2.5, a direct full query of 40 ms would allow the full list 100
    // ms.
    return bench::RunWithRatios(argc, argv,
                                {{"BM_LeaderboardHotList", "BM_DirectHotQuery", "", 0.01},
                                 {"BM_LeaderboardFullList", "BM_DirectFullQuery", "", 2.5},
                                 {"BM_FrameWhileTheFullBoardIsRead", "BM_FrameAlone", "", 1.5}});
}
