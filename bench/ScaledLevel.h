#pragma once
// ScaledLevel: the world a run has (startup::PlayableWorld) on a level whose obstacles and coins
// are the sample level's ("Levels/Full") repeated `scale` times along a longer track, with the
// runner group of the hero content running it from its start and steered by a swipe every third
// of a second. The level benchmarks measure its frames; built settled (the starts, registrations
// and delayed motions done). Its data folder is a temporary one of its own, never the player's
// (whose saved profile could, say, have season mode on). Main thread.

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "BenchFolder.h"
#include "Steering.h"
#include "content/ContentData.h"
#include "content/run/LevelLayout.h"
#include "content/run/RunPaths.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "startup/PlayableWorld.h"

namespace bench {

inline constexpr double kLevelFrame = 1.0 / 60.0;
inline constexpr float kSampleLength = 80.0f; // track length of the sample level
inline constexpr std::uint32_t kSwipeEvery = 20;
inline constexpr std::uint32_t kSettleFrames = 60;

inline bool IsObstacleOrCoin(const std::string& path) {
    using namespace content::runpaths;
    for (const char* kind : {kMovingCyl, kMovingSaw, kRotators, kGraterThorns, kGoldCoin})
        if (path == kind)
            return true;
    return false;
}

// The sample layout with its obstacles and coins repeated `scale` times, one copy per track length.
inline content::LevelLayout Scaled(const content::LevelLayout& sample, int scale) {
    content::LevelLayout layout;
    layout.Name = "Scaled";
    layout.Sections.push_back(
        {{{0.0f, 0.0f, 0.0f}, {0.0f, 0.0f, kSampleLength * static_cast<float>(scale)}}, 2.5f});
    for (int copy = 0; copy < scale; ++copy)
        for (content::LevelItem item : sample.Items) {
            if (!IsObstacleOrCoin(item.Template))
                continue;
            item.Position[2] += kSampleLength * static_cast<float>(copy);
            layout.Items.push_back(item);
        }
    return layout;
}

struct ScaledLevel {
    explicit ScaledLevel(int scale) {
        engine::Log::SetEnabled(false);
        engine.System<engine::Application>().paths().SetPersistentDataPath(folder.Path());
        startup::PlayableWorld::Options options; // remote values: defaults
        options.buildLevel = [this, scale](engine::Engine& built) -> engine::GameObject& {
            const auto sample = content::ReadDataRecord<content::LevelLayout>(
                std::string(content::runpaths::kLevelFull) + ".json");
            const content::LevelLayout layout = Scaled(sample, scale);
            items = layout.Items.size();
            levelTemplate = content::BuildLevelTemplate(built, layout);
            return built.Instantiate(*levelTemplate);
        };
        world.emplace(engine, std::move(options));
        world->Responder().SetWinHandler([this](run::ConfettiType, const engine::Boxed&) { ended = true; });
        world->Responder().SetLoseHandler([this] { ended = true; });
        world->StartRun();
        for (std::uint32_t i = 0; i < kSettleFrames; ++i)
            Frame(); // starts, registrations and the delayed motions
    }

    void Frame() {
        Steer(engine, frames, kSwipeEvery);
        engine.Step(kLevelFrame);
        ++frames;
    }

    BenchFolder folder{"scaled-level"}; // outlives the engine
    engine::Engine engine;
    std::unique_ptr<engine::GameObject> levelTemplate;
    std::optional<startup::PlayableWorld> world;
    std::size_t items = 0;
    std::uint32_t frames = 0;
    bool ended = false;
};

} // namespace bench
