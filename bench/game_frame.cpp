// A steady gameplay frame of the running game against the level alone. The game is booted on the
// content in a temporary data folder as the runner boots it (startup::GameSession), stepped to the
// first level's start screen, started with a tap on its tap catcher and run for a second; then
// each repetition measures 300 frames of the run, steered by a swipe every third of a second as
// the level benchmarks steer, with the game scene's every screen in place (the shown ones and the
// hidden ones) and the services running, but nothing the autopilot does each frame. Measuring
// begins once the connection check of the level's start has been answered: that request is made
// once per level, and the HTTP transfer allocates, on its worker and in its answer. The baseline
// is the plain level frame of level_run (the sample level once, its runner group, the same
// steering). Goals: the game's frame costs at most three times the level's, and a steady frame
// of the game allocates nothing.
//
// Where a measured frame allocates: set BENCH_ALLOCATION_STACKS=1 and the frame benchmarks print
// the most frequent allocation stacks when they end (see AllocationCounter.h).

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <optional>
#include <thread>

#include "AllocationCounter.h"
#include "BenchFolder.h"
#include "Ratio.h"
#include "ScaledLevel.h"
#include "Steering.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/RectTransform.h"
#include "flow/ConnectionProbe.h"
#include "flow/FlowStates.h"
#include "flow/PhaserObj.h"
#include "flow/SceneCtrl.h"
#include "run/hero/RunnerHero.h"
#include "startup/GameSession.h"
#include "ui/screens/ScreenWidgets.h"
#include "ui/screens/UIStartToPlayScr.h"
#include "ui/widgets/UIPointerDownBtn.h"

namespace {

constexpr std::uint32_t kMeasuredFrames = 300;
constexpr std::uint32_t kMaxBootFrames = 60 * 60;

// The run controller's connection probe, counting the checks asked and those answered.
struct ConnectionChecks {
    int asked = 0;
    int answered = 0;
};
class CountedProbe final : public flow::IConnectionProbe {
public:
    CountedProbe(std::unique_ptr<flow::IConnectionProbe> probe, std::shared_ptr<ConnectionChecks> checks)
        : m_probe(std::move(probe)), m_checks(std::move(checks)) {}
    void Probe(Answer answer) override {
        ++m_checks->asked;
        m_probe->Probe([checks = m_checks, answer = std::move(answer)](bool online) {
            ++checks->answered;
            answer(online);
        });
    }

private:
    std::unique_ptr<flow::IConnectionProbe> m_probe;
    std::shared_ptr<ConnectionChecks> m_checks;
};

// The game on the first level with its run going, in a data folder of its own (the engine goes
// before its folder).
class RunningGame {
public:
    RunningGame() {
        engine::Log::SetEnabled(false);
        m_engine.emplace();
        m_engine->SetDebugBuild(false);
        m_engine->System<engine::Application>().paths().SetPersistentDataPath(m_folder.Path());
        startup::GameSession::Options options;
        options.writeDevelopmentKeys = true;
        options.configurePhaser = [this](flow::PhaserObj& phaser) {
            phaser.SetConnectionProbe(std::make_unique<CountedProbe>(
                std::make_unique<flow::HttpHeadProbe>(phaser.engine(), m_session->ConnectionTarget()),
                m_checks));
        };
        m_session.emplace(*m_engine, std::move(options));
        m_ready = m_session->StepUntil([this] { return OnStartScreen(); }, kMaxBootFrames) && TapToPlay() &&
                  m_session->StepUntil([this] { return Running(); }, kMaxBootFrames);
        // The boot's connection check and the level start's (a second after the level's scene
        // is loaded) are both answered.
        const auto checked = [this] { return m_checks->asked >= 2 && m_checks->answered == m_checks->asked; };
        // The answer comes over loopback in real time: frames are paced meanwhile, so that the run
        // is not used up while it travels.
        for (std::uint32_t i = 0; m_ready && !checked() && i < kMaxBootFrames; ++i) {
            if (m_checks->asked >= 2)
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            Frame();
        }
        m_ready = m_ready && checked();
        for (std::uint32_t i = 0; m_ready && i < bench::kSettleFrames; ++i)
            Frame();
    }
    ~RunningGame() {
        m_session.reset();
        m_engine.reset();
    }
    RunningGame(const RunningGame&) = delete;
    RunningGame& operator=(const RunningGame&) = delete;

    bool Ready() const { return m_ready; }
    engine::Engine& Engine() { return *m_engine; }
    const flow::FlowGameplayState* Gameplay() const {
        const flow::SceneCtrl* scene = m_session->Scene();
        return scene ? scene->GameplayState() : nullptr;
    }

    // True while the first level's run goes on.
    bool Running() const {
        const flow::SceneCtrl* scene = m_session->Scene();
        const flow::FlowGameplayState* gameplay = scene ? scene->GameplayState() : nullptr;
        return gameplay && scene->CurrentState() == gameplay && gameplay->RunStarted();
    }

    void Frame() {
        bench::Steer(*m_engine, m_frames, bench::kSwipeEvery);
        m_engine->Step(startup::GameSession::kFrame);
        ++m_frames;
    }

private:
    ui::UIStartToPlayScr* StartScreen() const {
        for (auto* screen : m_engine->FindObjectsByType<ui::UIStartToPlayScr>())
            if (screen->gameObject().activeInHierarchy())
                return screen;
        return nullptr;
    }

    bool OnStartScreen() const {
        const flow::SceneCtrl* scene = m_session->Scene();
        return scene && scene->GameplayState() && scene->CurrentState() == scene->GameplayState() &&
               StartScreen() != nullptr;
    }

    // Presses the start screen's tap catcher, as a player's tap does.
    bool TapToPlay() {
        ui::UIStartToPlayScr* start = StartScreen();
        auto* catcher = start ? ui::PartAs<ui::UIPointerDownBtn>(start->_tapCatcherBtn) : nullptr;
        if (!catcher)
            return false;
        engine::PointerEventData press;
        press.pointerCurrentRaycast = &catcher->gameObject();
        catcher->OnPointerDown(press);
        return true;
    }

    BenchFolder m_folder{"game-frame"};
    std::optional<engine::Engine> m_engine;
    std::optional<startup::GameSession> m_session;
    std::shared_ptr<ConnectionChecks> m_checks = std::make_shared<ConnectionChecks>();
    std::uint32_t m_frames = 0;
    bool m_ready = false;
};

void BM_GameSceneFrame(benchmark::State& state) {
    RunningGame game;
    if (!game.Ready()) {
        state.SkipWithError("the game did not reach a running level with its connection checked");
        return;
    }
    const run::RunnerHero* hero = game.Gameplay()->Hero();
    const float start = hero ? hero->transform().position().z : 0.0f;
    std::size_t objects = 0, uiObjects = 0, shownUiObjects = 0;
    game.Engine().ForEachLiveObject([&](engine::GameObject& object) {
        ++objects;
        if (object.GetComponent<engine::RectTransform>()) {
            ++uiObjects;
            shownUiObjects += object.activeInHierarchy() ? 1 : 0;
        }
        return true;
    });
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["ui_objects"] = static_cast<double>(uiObjects);
    state.counters["shown_ui_objects"] = static_cast<double>(shownUiObjects);
    std::optional<bench::AllocationStackWatch> stacks;
    if (std::getenv("BENCH_ALLOCATION_STACKS"))
        stacks.emplace(); // prints where the measured frames allocate
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        if (!game.Running())
            state.SkipWithError("the run ended before the measurement did");
        game.Frame();
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
    // How far the runners went in the measured frames: the run goes on.
    state.counters["hero_moved"] = hero ? hero->transform().position().z - start : 0.0;
}
BENCHMARK(BM_GameSceneFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

void BM_LevelAloneFrame(benchmark::State& state) {
    bench::ScaledLevel level(1);
    std::optional<bench::AllocationStackWatch> stacks;
    if (std::getenv("BENCH_ALLOCATION_STACKS"))
        stacks.emplace(); // prints where the measured frames allocate
    const std::uint64_t before = bench::AllocationCount();
    for (auto _ : state) {
        if (level.ended)
            state.SkipWithError("the run ended before the measurement did");
        level.Frame();
    }
    state.counters["allocations_per_frame"] =
        static_cast<double>(bench::AllocationCount() - before) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_LevelAloneFrame)->Iterations(kMeasuredFrames)->Unit(benchmark::kMicrosecond);

} // namespace

int main(int argc, char** argv) {
    return bench::RunWithRatios(
        argc, argv, {{"BM_GameSceneFrame/iterations:300", "BM_LevelAloneFrame/iterations:300", "", 3.0}},
        {{"BM_GameSceneFrame/iterations:300", "allocations_per_frame", 0.0, false}});
}
