// runner: boots the engine on the project's content, loads the first scene and runs frames
// until a frame count, a span of game time or a quit request ends the run.

#include <CLI/CLI.hpp>

#include <cstdio>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/FrameDriver.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiTreePrinter.h"
#include "startup/PlayableWorld.h"

int main(int argc, char** argv) {
    CLI::App cli{"runner: the headless runner game"};
    std::uint64_t frames = 600;
    double seconds = 0.0;
    bool realTime = false;
    bool quiet = false;
    bool printUi = false;
    cli.add_option("--frames", frames, "Frames to run (0: no frame limit)")->capture_default_str();
    cli.add_option("--seconds", seconds, "Seconds of game time to run (0: no time limit)");
    cli.add_flag("--realtime", realTime, "Pace frames to the target frame rate on the real clock");
    cli.add_flag("--quiet", quiet, "Write only errors to the log");
    cli.add_flag("--print-ui", printUi, "Print what the screens show when the run ends");
    CLI11_PARSE(cli, argc, argv);

    engine::Engine engine;
    engine::Log::SetEnabled(!quiet || engine.IsDebugBuild());
    startup::StartServices(engine);
    auto& scenes = engine.System<engine::SceneManager>();
    if (scenes.sceneCountInBuildSettings() == 0) {
        engine::Log::Error("No scene is registered; nothing to run.");
        return 1;
    }
    engine::Log::Info("runner: loading scene " + scenes.SceneNameOf(0));
    scenes.LoadScene(0);

    engine::RunLimits limits;
    if (frames > 0)
        limits.frames = frames;
    if (seconds > 0.0)
        limits.seconds = seconds;
    limits.realTime = realTime;
    if (!limits.frames && !limits.seconds && !realTime) {
        engine::Log::Error("A headless run needs --frames or --seconds.");
        return 2;
    }
    engine::RunResult result = engine::FrameDriver::Run(engine, limits);
    if (printUi)
        std::printf("%s", engine::UiTreePrinter::Print(engine).c_str());
    if (!engine.HasQuit()) {
        // A run ended by its limits quits like the player would, so quit hooks save their state.
        engine.Quit();
        engine.Step(limits.fixedDelta);
    }
    const char* why = result.end == engine::RunEnd::Quit        ? "the game quit"
                      : result.end == engine::RunEnd::TimeLimit ? "the time limit"
                                                                : "the frame limit";
    std::printf("runner: ran %llu frames (%.2f s of game time) until %s\n",
                static_cast<unsigned long long>(result.frames), engine.time().unscaledTime, why);
    return 0;
}
