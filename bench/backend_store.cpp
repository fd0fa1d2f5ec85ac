// The backend stand-in's store at scale. A sign-in's store work (find or make the player, drop
// their expired sessions, keep the new session) from eight threads at once, with 100,000 players
// who each hold a session against 1,000 such players: the cost of a sign-in must not grow with
// the players. And a statistics request that changes nothing (no cooldown ended) against a plain
// SQLite read of the same record with a statement prepared once, the same journal settings and
// the same parse: what the store adds to a read. Files go to /dev/shm when there is one, so the
// figures measure the code and not the disk.

#include <sqlite3.h>

#include <atomic>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <string>

#include "BenchFolder.h"
#include "Ratio.h"
#include "backend/BackendStore.h"
#include "backend/GameRules.h"
#include "engine/json/JsonUtility.h"

namespace {

constexpr std::int64_t kNow = 1'700'000'000;
constexpr std::int64_t kSessionSeconds = 24 * 60 * 60;
constexpr int kThreads = 8;

std::string UserId(int index) {
    return "player-" + std::to_string(index);
}

// A store holding `players` players with one live session each, made once per size.
struct Population {
    explicit Population(int size) : players(size), folder("backend-store", true) {
        store = std::make_unique<backend::BackendStore>(folder.Path() / "store.sqlite", "bench session key");
        for (int i = 0; i < players; ++i) {
            const std::string user = UserId(i);
            store->Update(
                user, [](backend::PlayerState&) { return false; },
                [&] { return backend::Rules::NewPlayer(user, "uuid-" + user); });
            store->SaveSession(
                {"rk-seed" + std::to_string(i), "signing-token", user, kNow + kSessionSeconds});
        }
    }
    int players;
    BenchFolder folder;
    std::unique_ptr<backend::BackendStore> store;
};

Population& PopulationOf(int players) {
    static std::mutex mutex;
    static std::map<int, std::unique_ptr<Population>> made;
    std::lock_guard lock(mutex);
    auto& population = made[players];
    if (!population)
        population = std::make_unique<Population>(players);
    return *population;
}

// What a sign-in asks of the store, in the server's order, for players taken in turn.
void BM_SignInStoreWork(benchmark::State& state) {
    Population& population = PopulationOf(static_cast<int>(state.range(0)));
    static std::atomic<std::int64_t> tokens{0};
    std::uint64_t pick = 0x9e3779b97f4a7c15ULL * static_cast<std::uint64_t>(state.thread_index() + 1);
    for (auto _ : state) {
        pick = pick * 6364136223846793005ULL + 1442695040888963407ULL;
        const std::string user =
            UserId(static_cast<int>((pick >> 33) % static_cast<std::uint64_t>(population.players)));
        population.store->Update(
            user, [](backend::PlayerState&) { return false; },
            [&] { return backend::Rules::NewPlayer(user, "uuid-" + user); });
        population.store->DropExpiredSessions(user, kNow);
        population.store->SaveSession(
            {"rk-bench" + std::to_string(++tokens), "signing-token", user, kNow + kSessionSeconds});
    }
    state.counters["sign_ins_per_second"] =
        benchmark::Counter(static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_SignInStoreWork)
    ->Arg(1000)
    ->Arg(100000)
    ->Threads(kThreads)
    ->Iterations(2000)
    ->UseRealTime()
    ->Unit(benchmark::kMicrosecond);

// A player record as a session of play leaves it: cooldowns running, four chests held.
backend::PlayerState PlayingRecord() {
    backend::PlayerState state = backend::Rules::NewPlayer("stats-player", "uuid-stats-player");
    for (int i = 0; i < 3; ++i)
        backend::Rules::RunAttempt(state, kNow);
    for (const char* type : {"bronze", "silver", "gold", "bronze"}) {
        backend::StoredChest chest;
        backend::Rules::GrantChest(state, type, kNow, chest);
    }
    return state;
}

void BM_UnchangedStatistics(benchmark::State& state) {
    BenchFolder folder("backend-stats", true);
    backend::BackendStore store(folder.Path() / "store.sqlite", "bench session key");
    const backend::PlayerState record = PlayingRecord();
    store.Update(
        record.userId, [](backend::PlayerState&) { return true; }, [&] { return record; });
    for (auto _ : state) {
        // As the statistics handler does: no cooldown has ended yet, so nothing changes.
        const backend::PlayerState read = store.Update(
            record.userId, [](backend::PlayerState& s) { return backend::Rules::Refresh(s, kNow); });
        benchmark::DoNotOptimize(read.energy);
    }
}
BENCHMARK(BM_UnchangedStatistics)->MinTime(0.5)->Unit(benchmark::kMicrosecond);

// The least a statistics request's store work can be: one prepared read of the record and its
// parse, on a file with the store's settings.
void BM_PlainRecordRead(benchmark::State& state) {
    BenchFolder folder("backend-plain", true);
    sqlite3* db = nullptr;
    if (sqlite3_open((folder.Path() / "plain.sqlite").c_str(), &db) != SQLITE_OK)
        throw std::runtime_error("cannot open the baseline database");
    for (const char* sql : {"PRAGMA journal_mode=WAL", "PRAGMA synchronous=FULL",
                            "CREATE TABLE players (user_id TEXT PRIMARY KEY, state TEXT NOT NULL)"})
        sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    const backend::PlayerState record = PlayingRecord();
    const std::string json = engine::JsonUtility::ToJson(record);
    sqlite3_stmt* insert = nullptr;
    sqlite3_prepare_v2(db, "INSERT INTO players (user_id, state) VALUES (?1, ?2)", -1, &insert, nullptr);
    sqlite3_bind_text(insert, 1, record.userId.data(), static_cast<int>(record.userId.size()),
                      SQLITE_TRANSIENT);
    sqlite3_bind_text(insert, 2, json.data(), static_cast<int>(json.size()), SQLITE_TRANSIENT);
    sqlite3_step(insert);
    sqlite3_finalize(insert);
    sqlite3_stmt* select = nullptr;
    sqlite3_prepare_v2(db, "SELECT state FROM players WHERE user_id = ?1", -1, &select, nullptr);
    for (auto _ : state) {
        sqlite3_bind_text(select, 1, record.userId.data(), static_cast<int>(record.userId.size()),
                          SQLITE_TRANSIENT);
        if (sqlite3_step(select) != SQLITE_ROW)
            state.SkipWithError("the record is missing");
        const std::string text(reinterpret_cast<const char*>(sqlite3_column_text(select, 0)),
                               static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
        sqlite3_reset(select);
        const auto read = engine::JsonUtility::FromJson<backend::PlayerState>(text);
        benchmark::DoNotOptimize(read.energy);
    }
    sqlite3_finalize(select);
    sqlite3_close(db);
}
BENCHMARK(BM_PlainRecordRead)->MinTime(0.5)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(
        argc, argv,
        {{"BM_SignInStoreWork/100000/iterations:2000/real_time/threads:8",
          "BM_SignInStoreWork/1000/iterations:2000/real_time/threads:8", "", 1.25},
         {"BM_UnchangedStatistics/min_time:0.500", "BM_PlainRecordRead/min_time:0.500", "", 1.5}});
}
