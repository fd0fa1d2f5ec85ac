#include "startup/PlayableWorld.h"

#include <memory>
#include <stdexcept>
#include <string>
#include <utility>

#include "catalog/DatabaseProvider.h"
#include "content/Content.h"
#include "content/hero/HeroPaths.h"
#include "content/run/RunPaths.h"
#include "data/economy/FinanceManager.h"
#include "data/user/UserDataStore.h"
#include "presentation/FxManager.h"
#include "presentation/SoundManager.h"
#include "engine/loop/Engine.h"
#include "run/hero/RunnerHero.h"
#include "run/level/LevelManagerObject.h"

namespace startup {

namespace {

// The stored template instantiated, with the component the composition needs from it.
template <class C> C& Spawned(const char* path) {
    engine::GameObject* object = run::DatabaseProvider::Instance().LoadTemplate(path, /*instantiate=*/true);
    C* component = object ? object->GetComponent<C>() : nullptr;
    if (!component)
        throw std::runtime_error(std::string("The template at \"") + path +
                                 "\" does not hold the expected component");
    return *component;
}

} // namespace

void StartServices(engine::Engine& engine,
                   const std::function<void(DudirIvazidazi::PlayerData::UserData&)>& prepare) {
    content::RegisterAll(engine);
    auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
    // The player's record and its file in the data folder (a test's own folder in tests), so
    // saves work as in the game.
    store.Init();
    if (prepare)
        prepare(*store.Data);
    DudirIvazidazi::Managers::FinanceManager::Instance().Init();
    // The effect registry is read here, as the boot sequence reads it, never in the middle of a run.
    presentation::FxManager::Instance().Init();
}

PlayableWorld::PlayableWorld(engine::Engine& engine, Options options)
    : m_engine(engine), m_options(std::move(options)) {
    StartServices(engine, m_options.preparePlayer);
    // The sound manager is in place before the level, as the game scene places it, and the
    // effect pools are made: nothing is set up for the first time in the middle of the run.
    presentation::SoundManager::Instance();
    presentation::FxManager::Instance().Prewarm(m_options.effectsPerKind);
    run::DatabaseProvider::Instance().LoadTemplate(content::heropaths::kCameraRig, /*instantiate=*/true);
    if (m_options.beforeLevel)
        m_options.beforeLevel();
    if (m_options.buildLevel) {
        m_level = m_options.buildLevel(engine).GetComponent<run::LevelManagerObject>();
        if (!m_level)
            throw std::runtime_error("The level object built for the world does not hold a level manager");
    } else {
        m_level = &Spawned<run::LevelManagerObject>(m_options.levelPath ? m_options.levelPath
                                                                        : content::runpaths::kLevelFull);
    }
    m_level->InstallEndGamePlatform(m_options.endGame, {}, m_options.remote);
    if (m_options.runners == Runners::Join)
        m_hero = &Spawned<run::RunnerHero>(content::heropaths::kRunnerGroup);
}

void PlayableWorld::StartRun() {
    if (!m_hero) {
        m_engine.Step(kFrame);
        return;
    }
    m_responder.Attach(*m_hero, *m_level);
    m_engine.Step(kFrame);
    m_level->StartRoutine(m_hero->Init(m_options.runSpeed, m_options.sensitivity));
    m_engine.Step(kFrame);
    m_level->DistributeLevelGoldValue(m_options.levelGold);
    m_level->OnLevelStartRun({engine::Boxed(m_options.levelGold)});
    m_hero->StartRun(Selvane::Ref<float>([this] { return m_runTime; }, [this](float v) { m_runTime = v; }));
}

} // namespace startup
