#pragma once
// A small world for the hero tests: one engine with the game parameters stored, a player data
// record, the finance manager, a runner group from the hero content, and a level stand-in that
// answers the group's GetData requests from a list of track sections and journals every event.

#include <deque>
#include <string>
#include <vector>

#include "catalog/EndGameType.h"
#include "catalog/FxDatabase.h"
#include "catalog/GameParamsDatabase.h"
#include "content/hero/HeroContent.h"
#include "core/events/StreamEventType.h"
#include "core/observer/EComponent.h"
#include "data/economy/FinanceManager.h"
#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/spline/Spline.h"
#include "engine/ui/Screen.h"
#include "run/fight/AEndGame.h"
#include "run/hero/RunnerHero.h"
#include "run/hero/SplineMover.h"
#include "run/leader/LeaderHero.h"
#include "run/level/SplineData.h"

namespace herotest {

using Journal = std::vector<std::string>;
using Selvane::StreamEventType;

inline std::string KindName(const Selvane::ERespond& response) {
    switch (response.Kind<StreamEventType>()) {
    case StreamEventType::GetData:
        return "GetData";
    case StreamEventType::Process_End_Start:
        return "Process_End_Start";
    case StreamEventType::Process_End_Finish:
        return "Process_End_Finish";
    default:
        return "Other";
    }
}

// An end-of-track platform stand-in: on StartGame it takes the mover over the way the fight
// controller does (listens to it and hands it the fight's own spline inside the same dispatch).
class FakeEndGame final : public engine::ComponentOf<FakeEndGame, run::AEndGame> {
public:
    FakeEndGame() = default;
    FakeEndGame(const FakeEndGame& other) : ComponentOf(other) {}

    run::EndGameType EndGameType() const override { return type; }
    void Build(const run::ObjectArray&, const run::RemoteData&) override {}
    void StartGame(const run::ObjectArray& data) override {
        started = true;
        startFrame = engine().time().frameCount;
        if (const auto* mover = engine::TryAs<run::SplineMover*>(data.at(1)); mover && *mover) {
            (*mover)->AddEventListener(engine::MakeListener(this, &FakeEndGame::OnMover));
            if (fightSpline)
                (*mover)->SetSplineMove(fightSpline, true);
            moverFollowsFightSpline = (*mover)->CurrentFollower() != nullptr;
        }
        if (const auto* stats = engine::TryAs<std::int32_t>(data.at(2)))
            maxStats = *stats;
    }
    void OnMover(Selvane::Observable*, const Selvane::ERespond& response) {
        if (response.Kind<StreamEventType>() == StreamEventType::Process_End_Finish)
            ++moverReports;
    }
    void Report(std::int32_t code, std::int32_t value) {
        DispatchEvent(Selvane::ERespond(StreamEventType::Process_End_Finish, Selvane::Pack::Of(code, value)));
    }

    run::EndGameType type = run::EndGameType::CatFight;
    engine::Spline* fightSpline = nullptr;
    bool started = false;
    bool moverFollowsFightSpline = false;
    std::uint64_t startFrame = 0;
    std::int32_t maxStats = -1;
    int moverReports = 0;
};

// The scene controller's gameplay state, reduced to what the group asks of it.
class LevelStandIn final : public engine::ComponentOf<LevelStandIn, Selvane::EComponent> {
public:
    LevelStandIn() = default;
    LevelStandIn(const LevelStandIn& other) : ComponentOf(other) {}

    void Listen(run::RunnerHero& hero) {
        hero.AddEventListener(engine::MakeListener(this, &LevelStandIn::OnHero));
    }

    void OnHero(Selvane::Observable*, const Selvane::ERespond& response) {
        const std::string kind = KindName(response);
        const std::uint64_t frame = engine().time().frameCount;
        if (kind == "GetData") {
            const auto request = engine::As<run::LevelDataRequest>(response.Data());
            journal.push_back("GetData:" + std::string(engine::EnumToText(request)));
            frames.push_back(frame);
            switch (request) {
            case run::LevelDataRequest::NextSpline: {
                run::SplineData next;
                if (!sections.empty()) {
                    next = sections.front();
                    sections.pop_front();
                }
                response.MethOut()(engine::Boxed(next));
                break;
            }
            case run::LevelDataRequest::EndGame:
                response.MethOut()(engine::Boxed(engine::Handle<run::AEndGame>(endGame)));
                break;
            case run::LevelDataRequest::GetLevelMaxStatsToCollect:
                response.MethOut()(engine::Boxed(std::int32_t{12}));
                break;
            }
            return;
        }
        journal.push_back(kind);
        frames.push_back(frame);
        if (kind == "Process_End_Finish")
            lastFinish = engine::As<Selvane::Pack>(response.Data());
    }

    std::deque<run::SplineData> sections;
    run::AEndGame* endGame = nullptr;
    Journal journal;
    std::vector<std::uint64_t> frames;
    Selvane::Pack lastFinish;
};

struct HeroWorld {
    static constexpr float kDt = 1.0f / 60.0f;

    engine::Engine engine;
    engine::GameObject* group = nullptr;
    run::RunnerHero* hero = nullptr;
    run::LeaderHero* leader = nullptr;
    run::SplineMover* mover = nullptr;
    LevelStandIn* level = nullptr;
    float runTime = 0.0f;

    // withGroup false: only the stored parameters, the player data and the finance manager.
    explicit HeroWorld(run::ParamData params = DefaultParams(), bool withGroup = true) {
        engine.System<engine::Resources>().AddAsset(run::GameParamsDatabase::kPath,
                                                    [params] { return run::GameParamsDatabase(params); });
        // No effects to show, but the database a run reads them from is there.
        engine.System<engine::Resources>().AddAsset(run::FxDatabase::kPath, [] { return run::FxDatabase(); });
        engine.System<engine::Screen>().SetDpi(100.0f);
        // A fresh record with its file in the test's data folder, so saves work as in a run.
        DudirIvazidazi::PlayerData::UserDataStore::Instance().Init();
        DudirIvazidazi::Managers::FinanceManager::Instance().Init();
        if (!withGroup)
            return;
        auto tmpl = content::RunnerGroupTemplate(engine);
        group = &engine.Instantiate(*tmpl);
        hero = group->GetComponent<run::RunnerHero>();
        mover = group->GetComponent<run::SplineMover>();
        leader = hero->leaderHero();
        level = &engine.CreateObject("Level").AddComponent<LevelStandIn>();
        level->Listen(*hero);
    }

    static run::ParamData DefaultParams() {
        run::ParamData params;
        params.StatStartPrice = 100;
        params.StatAmpl_power = 10;
        params.StatAmpl_health = 5;
        params.StartPosition = 0.0f;
        return params;
    }

    DudirIvazidazi::PlayerData::UserData& Data() {
        return *DudirIvazidazi::PlayerData::UserDataStore::Instance().Data;
    }

    // A straight section along +z of the given length starting at z0.
    engine::Spline& StraightSpline(float z0, float length, const char* name = "Section") {
        auto& spline = engine.CreateObject(name).AddComponent<engine::Spline>();
        spline.SetPoints({{0.0f, 0.0f, z0}, {0.0f, 0.0f, z0 + length}});
        return spline;
    }
    void AddSection(engine::Spline& spline, float deviation, bool endGame = false) {
        level->sections.push_back({engine::Handle<engine::Spline>(&spline), deviation, endGame});
    }
    void AddEndMarker() { level->sections.push_back({engine::Handle<engine::Spline>(), 0.0f, true}); }

    void Init(float runSpeed = 10.0f, float sensitivity = 1.0f) {
        level->StartRoutine(hero->Init(runSpeed, sensitivity));
    }
    void StartRun() {
        hero->StartRun(Selvane::Ref<float>([this] { return runTime; }, [this](float v) { runTime = v; }));
    }
    void Frames(std::uint32_t n) { engine.RunFrames(n, kDt); }
};

} // namespace herotest
