// The realtime-database stand-in: a set and a get of a 1 KB node, and an ordered query of the
// top 100 of 10,000 leaderboard rows, each against a plain SQLite statement doing the same work
// on a table of its own (one row per node, the same journal and sync settings). The stand-in's
// synchronous forms are measured (they wait for its worker): the frame its requests wait for is
// not part of the work.
// Files go to /dev/shm when there is one, else to the temporary folder.

#include <benchmark/benchmark.h>

#include <sqlite3.h>

#include <filesystem>
#include <random>
#include <stdexcept>
#include <string>

#include <nlohmann/json.hpp>

#include "Ratio.h"
#include "platform/database/RealtimeDatabase.h"

namespace {

// Three pairs of benchmarks send the same JSON through platform::RealtimeDatabase and through
// Plain, a thin wrapper over prepared SQLite statements, and main compares the times of each pair.
// Node and Row build the payloads for both sides, so each pair stores equal content. Every
// benchmark works in a Folder of its own and opens its database there. The get and top-100
// benchmarks fill their data before the timed loop, while the set benchmarks build a new node
// inside it.
std::filesystem::path BenchFolder() {
    std::random_device random;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    // The random suffix keeps runs apart, so Plain finds no earlier file and its CREATE TABLE
    // statements, which have no IF NOT EXISTS, succeed.
    const auto folder = base / ("runner-bench-realtime-db-" + std::to_string(random()));
    // SQLite creates a missing database file but not its parent folder.
    std::filesystem::create_directories(folder);
    return folder;
}

// Declare it before the database that uses it: locals are destroyed in reverse order, so the
// database closes its files before the folder is removed.
struct Folder {
    std::filesystem::path path = BenchFolder();
    ~Folder() {
        // With an error code, remove_all reports a file system error instead of throwing, which in
        // a destructor would end the program.
        std::error_code ignored;
        std::filesystem::remove_all(path, ignored);
    }
};

// A player node of about 1 KB: 16 members of about 60 bytes.
nlohmann::json Node(int salt) {
    nlohmann::json node = nlohmann::json::object();
    for (int i = 0; i < 16; ++i) {
        std::string name = "field";
        name += std::to_string(i);
        // The letter moves on with the member and the salt: with salt 12, member 0 gets 'm' and
        // member 15 gets (15 + 12) % 26 = 1, 'b'.
        std::string value(44, static_cast<char>('a' + (i + salt) % 26));
        // The letters repeat every 26 salts, so the salt at the end is what keeps the values of
        // salts 1 and 27 different.
        value += std::to_string(salt);
        node[name] = value;
    }
    return node;
}

constexpr int kRows = 10000;

nlohmann::json Row(int i) {
    // Scores repeat, so ties are ordered by key as well.
    std::string name = "player";
    name += std::to_string(i);
    // 7919 and 5000 share no factor, so the 10,000 rows give each score from 0 to 4999 exactly
    // twice: rows 1 and 5001 both get 2919. The top 100 are therefore the scores 4999 to 4950.
    return {{"score", (i * 7919) % 5000}, {"name", name}};
}

class Plain {
public:
    explicit Plain(const std::filesystem::path& file) {
        if (sqlite3_open(file.c_str(), &m_db) != SQLITE_OK)
            throw std::runtime_error("cannot open the baseline database");
        Exec("PRAGMA journal_mode=WAL");
        // In WAL mode, FULL syncs the log at every commit, so each Set pays for a durable write.
        Exec("PRAGMA synchronous=FULL");
        // WITHOUT ROWID keeps the row in the primary key's own tree, so a get by path needs one
        // search, not an index search and then a table search.
        Exec("CREATE TABLE nodes (path TEXT PRIMARY KEY NOT NULL, json TEXT NOT NULL) WITHOUT ROWID");
        Exec(
            "CREATE TABLE board (uid TEXT PRIMARY KEY NOT NULL, score INTEGER NOT NULL, json TEXT NOT NULL)");
        // The index holds the order of the top-100 query, which can walk it backwards and stop
        // after 100 entries instead of sorting all the rows.
        Exec("CREATE INDEX board_score ON board (score, uid)");
        // Statements are compiled against the schema, so the tables must exist by now. Preparing
        // once leaves only bind, step and reset to each call.
        sqlite3_prepare_v2(m_db, "INSERT OR REPLACE INTO nodes (path, json) VALUES (?1, ?2)", -1, &m_set,
                           nullptr);
        sqlite3_prepare_v2(m_db, "SELECT json FROM nodes WHERE path = ?1", -1, &m_get, nullptr);
        sqlite3_prepare_v2(m_db, "SELECT uid, json FROM board ORDER BY score DESC, uid DESC LIMIT 100", -1,
                           &m_top, nullptr);
    }
    ~Plain() {
        // Statements go first: sqlite3_close refuses to close a connection that still has
        // unfinalized ones.
        sqlite3_finalize(m_set);
        sqlite3_finalize(m_get);
        sqlite3_finalize(m_top);
        sqlite3_close(m_db);
    }
    void Exec(const char* sql) {
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, nullptr) != SQLITE_OK)
            throw std::runtime_error(sqlite3_errmsg(m_db));
    }
    void Set(const std::string& path, const std::string& json) {
        Exec("BEGIN IMMEDIATE");
        // SQLITE_TRANSIENT makes SQLite copy the bytes, so the binding doesn't depend on the
        // caller's string staying alive.
        sqlite3_bind_text(m_set, 1, path.data(), static_cast<int>(path.size()), SQLITE_TRANSIENT);
        sqlite3_bind_text(m_set, 2, json.data(), static_cast<int>(json.size()), SQLITE_TRANSIENT);
        sqlite3_step(m_set);
        // A stepped statement must be reset before the next call can bind to it again.
        sqlite3_reset(m_set);
        Exec("COMMIT");
    }
    std::string Get(const std::string& path) {
        sqlite3_bind_text(m_get, 1, path.data(), static_cast<int>(path.size()), SQLITE_TRANSIENT);
        std::string json;
        if (sqlite3_step(m_get) == SQLITE_ROW)
            json = reinterpret_cast<const char*>(sqlite3_column_text(m_get, 0));
        // The reset invalidates the column's text pointer, so it comes after the copy into json.
        sqlite3_reset(m_get);
        // The caller gets a value, as the stand-in's reader does.
        benchmark::DoNotOptimize(nlohmann::json::parse(json));
        return json;
    }
    void FillBoard() {
        // One transaction around all the inserts means one commit, not 10,000 synced ones.
        Exec("BEGIN");
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(m_db, "INSERT INTO board (uid, score, json) VALUES (?1, ?2, ?3)", -1, &insert,
                           nullptr);
        for (int i = 0; i < kRows; ++i) {
            std::string uid = "u";
            uid += std::to_string(i);
            const std::string json = Row(i).dump();
            sqlite3_bind_text(insert, 1, uid.data(), static_cast<int>(uid.size()), SQLITE_TRANSIENT);
            // This must stay the same formula as in Row, since the index sorts by this column
            // while the JSON carries its own score.
            sqlite3_bind_int(insert, 2, (i * 7919) % 5000);
            sqlite3_bind_text(insert, 3, json.data(), static_cast<int>(json.size()), SQLITE_TRANSIENT);
            sqlite3_step(insert);
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        Exec("COMMIT");
    }
    std::size_t Top() {
        std::size_t rows = 0;
        while (sqlite3_step(m_top) == SQLITE_ROW) {
            benchmark::DoNotOptimize(
                nlohmann::json::parse(reinterpret_cast<const char*>(sqlite3_column_text(m_top, 1))));
            ++rows;
        }
        // Rewinds the query so that the next call runs it from the first row again.
        sqlite3_reset(m_top);
        return rows;
    }

private:
    sqlite3* m_db = nullptr;
    sqlite3_stmt* m_set = nullptr;
    sqlite3_stmt* m_get = nullptr;
    sqlite3_stmt* m_top = nullptr;
};

void BM_StandInSetNode(benchmark::State& state) {
    Folder folder;
    platform::RealtimeDatabase database("https://bench.stand-in.local", folder.path);
    // The salt grows with each write, so no iteration stores the content that is already there.
    int salt = 0;
    for (auto _ : state)
        database.Write({"players", "u1"}, Node(++salt));
}

void BM_PlainSetNode(benchmark::State& state) {
    Folder folder;
    Plain plain(folder.path / "plain.sqlite");
    int salt = 0;
    for (auto _ : state)
        plain.Set("players/u1", Node(++salt).dump());
}

void BM_StandInGetNode(benchmark::State& state) {
    Folder folder;
    platform::RealtimeDatabase database("https://bench.stand-in.local", folder.path);
    database.Write({"players", "u1"}, Node(1));
    for (auto _ : state)
        benchmark::DoNotOptimize(database.Read({"players", "u1"}));
}

void BM_PlainGetNode(benchmark::State& state) {
    Folder folder;
    Plain plain(folder.path / "plain.sqlite");
    plain.Set("players/u1", Node(1).dump());
    for (auto _ : state)
        benchmark::DoNotOptimize(plain.Get("players/u1"));
}

void BM_StandInTop100Of10000(benchmark::State& state) {
    Folder folder;
    platform::RealtimeDatabase database("https://bench.stand-in.local", folder.path);
    nlohmann::json board = nlohmann::json::object();
    for (int i = 0; i < kRows; ++i)
        board[std::string("u").append(std::to_string(i))] = Row(i);
    database.Write({"board", "s1"}, board);
    platform::DatabaseQuery query;
    query.orderBy = platform::DatabaseQuery::OrderBy::Child;
    query.child = "score";
    // The order is ascending by score, so the last 100 are the highest, matching the plain query's
    // descending LIMIT 100.
    query.limitToLast = 100;
    for (auto _ : state) {
        auto rows = database.Query({"board", "s1"}, query);
        if (rows.size() != 100)
            state.SkipWithError("the query did not return 100 rows");
        benchmark::DoNotOptimize(rows);
    }
}

void BM_PlainTop100Of10000(benchmark::State& state) {
    Folder folder;
    Plain plain(folder.path / "plain.sqlite");
    plain.FillBoard();
    for (auto _ : state)
        if (plain.Top() != 100)
            state.SkipWithError("the query did not return 100 rows");
}

BENCHMARK(BM_StandInSetNode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainSetNode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StandInGetNode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainGetNode)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_StandInTop100Of10000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainTop100Of10000)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv,
                                {{"BM_StandInSetNode", "BM_PlainSetNode", "", 3.0},
                                 {"BM_StandInGetNode", "BM_PlainGetNode", "", 5.0},
                                 {"BM_StandInTop100Of10000", "BM_PlainTop100Of10000", "", 3.0}});
}
