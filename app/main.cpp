// runner: boots the engine on the project's content, loads the first scene and runs frames
// until a frame count, a span of game time, a quit request or Ctrl-C ends the run.

#include <atomic>
#include <csignal>
#include <cstdio>
#include <string>
#include <vector>

#include "app/RunnerOptions.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/FrameDriver.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiTreePrinter.h"
#include "startup/PlayableWorld.h"

namespace {

std::atomic<bool> g_interrupted{false};
static_assert(std::atomic<bool>::is_always_lock_free, "set from a signal handler");

extern "C" void OnInterrupt(int) {
    g_interrupted.store(true);
}

} // namespace

int main(int argc, char** argv) {
    const app::ParsedOptions parsed =
        app::ParseRunnerOptions(std::vector<std::string>(argv + 1, argv + argc));
    if (!parsed.options) {
        std::fputs(parsed.message.c_str(), parsed.exitCode == 0 ? stdout : stderr);
        return parsed.exitCode;
    }
    const app::RunnerOptions& options = *parsed.options;

    engine::Log::SetErrorsOnly(options.quiet);
    engine::Engine engine;
    if (options.seed)
        engine.random().Seed(*options.seed);
    std::printf("runner: random seed %llu (repeat the run with --seed %llu)\n",
                static_cast<unsigned long long>(engine.random().seed()),
                static_cast<unsigned long long>(engine.random().seed()));
    std::fflush(stdout);

    startup::StartServices(engine);
    auto& scenes = engine.System<engine::SceneManager>();
    if (scenes.sceneCountInBuildSettings() == 0) {
        engine::Log::Error("No scene is registered; nothing to run.");
        return 1;
    }
    engine::Log::Info("runner: loading scene " + scenes.SceneNameOf(0));
    scenes.LoadScene(0);

    engine::RunLimits limits = options.Limits();
    limits.interrupt = &g_interrupted;
    std::signal(SIGINT, OnInterrupt);
    std::signal(SIGTERM, OnInterrupt);
    if (!limits.frames && !limits.seconds)
        engine::Log::Info("runner: no limit given; running until the game quits or Ctrl-C");
    const engine::RunResult result = engine::FrameDriver::Run(engine, limits);
    const double gameSeconds = engine.time().unscaledTime;
    if (options.printUi)
        std::printf("%s", engine::UiTreePrinter::Print(engine).c_str());
    if (!engine.HasQuit()) {
        // A run ended by its limits or interrupted quits like the player would, so quit hooks
        // save their state.
        engine.Quit();
        engine.Step(limits.fixedDelta);
    }
    std::printf("%s\n", app::RunSummary(result, gameSeconds).c_str());
    return 0;
}
