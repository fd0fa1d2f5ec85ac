#pragma once
// A run fixture without the game's content: the game parameters come from the stored file, the
// levels database and its templates are the test's own (a level template per test and a recording
// end-of-track platform), so level and database behaviour is checked in isolation.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalog/GameParamsDatabase.h"
#include "catalog/LevelsDatabase.h"
#include "content/ContentData.h"
#include "core/events/GameStream.h"
#include "core/observer/Pack.h"
#include "data/user/GlobalDataKind.h"
#include "data/user/UserDataStore.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "run/fight/AEndGame.h"
#include "run/level/IGate.h"

namespace run_test {

// A platform that records what the level hands it.
class RecordingEndGame final : public engine::ComponentOf<RecordingEndGame, run::AEndGame> {
public:
    RecordingEndGame() = default;
    RecordingEndGame(const RecordingEndGame&) = default;

    run::EndGameType EndGameType() const override { return run::EndGameType::CatFight; }
    void Build(const run::ObjectArray& otherData, const run::RemoteData& remoteData) override {
        builds.push_back(engine().time().frameCount);
        builtWith = otherData;
        remoteCount = remoteData.size();
    }
    void StartGame(const run::ObjectArray&) override {}
    void PostBuild(const run::ObjectArray& data) override { postBuilds.push_back(data); }

    std::vector<std::uint64_t> builds;
    run::ObjectArray builtWith;
    std::size_t remoteCount = 0;
    std::vector<run::ObjectArray> postBuilds;
};

// A gate with fixed amplified values that records what it is fed; registers when it starts.
class FakeGate final : public engine::ComponentOf<FakeGate>, public run::IGate {
public:
    FakeGate() = default;
    FakeGate(std::int32_t sides, std::vector<std::int32_t> values) : count(sides), ampl(std::move(values)) {}
    FakeGate(const FakeGate&) = default;

    void Start() override {
        Selvane::GameStream<Selvane::StreamEventType>::DispatchEvent(
            Selvane::StreamEventType::Global_PostData,
            Selvane::Pack::Of(DudirIvazidazi::PlayerData::GlobalDataKind::Reg_gate,
                              static_cast<run::IGate*>(this)));
    }
    void FeedValue(const std::vector<std::int32_t>& values) override { fed.push_back(values); }
    std::vector<std::int32_t> FinalAmplValue() const override { return ampl; }
    std::int32_t GateCount() const override { return count; }

    std::int32_t count = 1;
    std::vector<std::int32_t> ampl;
    std::vector<std::vector<std::int32_t>> fed;
};

class BareRunFixture : public ::testing::Test {
protected:
    static constexpr const char* kPlatformPath = "Test/Platform";
    static constexpr const char* kLevelPath = "Test/Level";

    BareRunFixture() {
        auto& resources = engine.System<engine::Resources>();
        resources.AddAsset(run::GameParamsDatabase::kPath, [] {
            return content::ReadDataRecord<run::GameParamsDatabase>("Databases/GameParams.json");
        });
        resources.AddTemplate(kPlatformPath, [](engine::Engine& e) {
            auto root = e.CreateTemplate("Platform");
            auto& platform = root->AddComponent<RecordingEndGame>();
            platform.SetSplPositioner(&root->AddComponent<engine::SplinePositioner>());
            return root;
        });
        resources.AddTemplate(kLevelPath, [](engine::Engine& e) { return e.CreateTemplate("Level"); });
        resources.AddAsset(run::LevelsDatabase::kPath, [this] { return levels; });
        auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
        // A fresh record with its file in the test's data folder, so saves work as in a run.
        store.Init();
        engine.random().Seed(11);
    }

    static DudirIvazidazi::PlayerData::UserData& Player() {
        return *DudirIvazidazi::PlayerData::UserDataStore::Instance().Data;
    }

    void Step(std::uint32_t frames = 1) { engine.RunFrames(frames, 1.0 / 60.0); }

    engine::Engine engine;
    // The levels database the provider will load (set before the first load).
    run::LevelsDatabase levels{{{kLevelPath, run::LevelType::S1_t_l1}},
                               {{kPlatformPath, run::EndGameType::CatFight}}};
};

} // namespace run_test
