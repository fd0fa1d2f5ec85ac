#pragma once
// PlayableWorld: the composition that makes one run playable on an engine: the content
// registered, a fresh player record and its balance cells, the camera rig, a level with its
// end-of-track platform, the runner group and the flow's run-data answers. Built in two steps so a
// caller can set the responder's handlers (and place objects of its own before the level) first:
// the constructor builds, StartRun steps the two frames that start the track and the hero and then
// starts the run. The engine outlives the world; the world's objects belong to the engine's scene.
// Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>

#include "catalog/EndGameType.h"
#include "data/user/UserData.h"
#include "flow/RunDataResponder.h"
#include "presentation/FxManager.h"
#include "run/fight/AEndGame.h"

namespace engine {
class Engine;
class GameObject;
} // namespace engine

namespace run {
class LevelManagerObject;
class RunnerHero;
} // namespace run

namespace startup {

// The content's services for a run: every content registration, a fresh player record (sections
// reset, then `prepare` when given) and the finance manager's balance cells over it.
void StartServices(engine::Engine& engine,
                   const std::function<void(DudirIvazidazi::PlayerData::UserData&)>& prepare = {});

class PlayableWorld {
public:
    static constexpr double kFrame = 1.0 / 60.0;

    // Whether the runner group joins the level (a level alone is a benchmark's baseline).
    enum class Runners { Join, Stay };

    struct Options {
        const char* levelPath = nullptr; // a level template of the run content; the full sample when null
        // Builds the level in place of the template at levelPath, once the services have started
        // and the camera rig is placed (a level made from a layout, such as a benchmark's scaled
        // one): returns the level's object, placed in the engine's scene, which must hold a
        // LevelManagerObject.
        std::function<engine::GameObject&(engine::Engine&)> buildLevel{};
        run::EndGameType endGame = run::EndGameType::CatFight;
        run::RemoteData remote{};     // the platform's remote values; their defaults when empty
        std::int64_t levelGold = 120; // spread over the level's coins at the start
        Runners runners = Runners::Join;
        // Idle instances made per effect kind before the first frame (the sample level shows at
        // most four of one kind at once), so a run's first effects clone nothing; pools still
        // grow when a level needs more.
        std::size_t effectsPerKind = presentation::FxManager::kRunPrewarm;
        float runSpeed = 8.0f;
        float sensitivity = 1.0f;
        std::function<void(DudirIvazidazi::PlayerData::UserData&)> preparePlayer{};
        std::function<void()> beforeLevel{}; // places the caller's own objects after the camera rig
    };

    PlayableWorld(engine::Engine& engine, Options options);
    PlayableWorld(const PlayableWorld&) = delete;
    PlayableWorld& operator=(const PlayableWorld&) = delete;

    // Attaches the responder, steps a frame (the track objects start and register, the platform is
    // built), starts the hero's set-up, steps a frame, hands out the level gold and starts the run.
    // Without the runner group it only steps the first frame.
    void StartRun();

    engine::Engine& Engine() const { return m_engine; }
    run::LevelManagerObject& Level() const { return *m_level; }
    // Null without the runner group.
    run::RunnerHero* Hero() const { return m_hero; }
    flow::RunDataResponder& Responder() { return m_responder; }
    // The run time the hero counts up once the run started.
    float RunTime() const { return m_runTime; }

private:
    engine::Engine& m_engine;
    Options m_options;
    run::LevelManagerObject* m_level = nullptr;
    run::RunnerHero* m_hero = nullptr;
    flow::RunDataResponder m_responder;
    float m_runTime = 0.0f;
};

} // namespace startup
