// The player data file: a save of a full record (serialise, then replace the file atomically
// through a flushed temporary file and a rename) against the plain replace of the same bytes
// (write a temporary file, fsync, close, rename, fsync the folder: the least a save must do to
// leave the old or the new file after a crash; writing in place can leave neither),
// and a load (read, check, parse, repair pass) against one plain read of the same bytes. Both
// sides are timed whole. Files go to /dev/shm when there is one, else to the temporary folder.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "Ratio.h"
#include "data/user/UserDataFileSerializer.h"
#include "data/user/UserDataStore.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/storage/File.h"

namespace {

using DudirIvazidazi::PlayerData::UserData;
using DudirIvazidazi::PlayerData::UserDataFileSerializer;
using DudirIvazidazi::PlayerData::UserDataStore;

std::filesystem::path BenchFolder() {
    std::random_device random;
    const std::filesystem::path base = std::filesystem::is_directory("/dev/shm")
                                           ? std::filesystem::path("/dev/shm")
                                           : std::filesystem::temp_directory_path();
    return base / ("runner-bench-player-record-" + std::to_string(random()));
}

// An engine with the store opened in a fresh folder and every value of the record set.
struct Fixture {
    Fixture() : folder(BenchFolder()) {
        engine::Log::SetEnabled(false);
        engine.System<engine::Application>().paths().SetPersistentDataPath(folder);
        UserDataStore& store = UserDataStore::Instance();
        store.Init();
        UserData& r = *store.Data;
        r.SetGame_LaunchCount(42);
        r.SetGold(9'876'543'210);
        r.SetTrovikGold(1200);
        r.SetVeradivaze(350);
        r.SetPendingTRVK(12.75);
        r.SetTrovikGems(0.5);
        r.SetPowerPointsPurchased(14);
        r.SetPowerPointsByAd(3);
        r.SetHealthPointsPurchased(11);
        r.SetHealthPointsByAd(2);
        r.SetTempAdsWatched(1);
        r.SetCF_BossLifePoints(5);
        r.SetCF_BossDeathCount(7);
        r.SetWinStreakCount(4);
        r.SetSeason_ScenarioRandomizer(true);
        r.SetSeason_ID("season-2024-03-winter-cup");
        r.SetSettings_soundOn(false);
        r.SetSettings_vibroOn(true);
        store.Save();
        bytes = UserDataFileSerializer::ToBytes(r);
        plainFile = folder / "plain.dat";
    }
    ~Fixture() {
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }

    engine::Engine engine;
    std::filesystem::path folder;
    std::vector<std::uint8_t> bytes;
    std::filesystem::path plainFile;
};

void WritePlain(const std::filesystem::path& file, const std::vector<std::uint8_t>& bytes) {
    std::filesystem::path temp = file;
    temp += ".tmp";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return;
    if (::write(fd, bytes.data(), bytes.size()) != static_cast<ssize_t>(bytes.size()))
        benchmark::DoNotOptimize(fd);
    ::fsync(fd);
    ::close(fd);
    ::rename(temp.c_str(), file.c_str());
    const int folder = ::open(file.parent_path().c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (folder >= 0) {
        ::fsync(folder);
        ::close(folder);
    }
}

void BM_SaveFullRecord(benchmark::State& state) {
    Fixture fixture;
    UserDataStore& store = UserDataStore::Instance();
    for (auto _ : state)
        benchmark::DoNotOptimize(store.Save());
    state.counters["bytes"] = static_cast<double>(fixture.bytes.size());
}

void BM_PlainReplaceWithTheSameBytes(benchmark::State& state) {
    Fixture fixture;
    for (auto _ : state)
        WritePlain(fixture.plainFile, fixture.bytes);
}

void BM_LoadFullRecord(benchmark::State& state) {
    Fixture fixture;
    UserDataStore& store = UserDataStore::Instance();
    for (auto _ : state) {
        store.Load();
        benchmark::DoNotOptimize(store.Data.get());
    }
}

void BM_PlainReadOfTheSameBytes(benchmark::State& state) {
    Fixture fixture;
    const std::filesystem::path file = UserDataStore::Instance().FilePath();
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::File::ReadAllBytes(file));
}

BENCHMARK(BM_SaveFullRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainReplaceWithTheSameBytes)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LoadFullRecord)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlainReadOfTheSameBytes)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(argc, argv,
                                {{"BM_SaveFullRecord", "BM_PlainReplaceWithTheSameBytes", "", 2.0},
                                 {"BM_LoadFullRecord", "BM_PlainReadOfTheSameBytes", "", 2.0}});
}
