// The content data the game builds from: a level layout read and built into a level template,
// which is placed in the scene and runs a few frames; the levels database read and asked for each
// level and end of track it lists. Bad text raises JsonError; nothing else may escape.

#include <cstddef>
#include <cstdint>

#include "content/Content.h"
#include "content/run/LevelLayout.h"
#include "engine/json/JsonUtility.h"
#include "engine/loop/Engine.h"
#include "fuzz/FuzzSupport.h"
#include "catalog/LevelsDatabase.h"

namespace {

void Layout(engine::Engine& engine, std::string_view text) {
    const auto layout = engine::JsonUtility::FromJson<content::LevelLayout>(text);
    const auto level = content::BuildLevelTemplate(engine, layout);
    engine.Instantiate(*level);
    engine.RunFrames(3);
}

void Levels(engine::Engine& engine, std::string_view text) {
    const auto database = engine::JsonUtility::FromJson<run::LevelsDatabase>(text);
    for (const auto& entry : database.Data())
        database.InstantiateLevel(entry.LevelType);
    for (const auto& entry : database.EndGame_Data())
        database.InstantiateEndGame(entry.EndGameType);
    engine.RunFrames(2);
    database.ClearUsedObjects();
    engine.RunFrames(1);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    fuzz::QuietLog log;
    engine::Engine engine;
    content::RegisterAll(engine);
    const std::string_view text = fuzz::Text(data + 1, size - 1);
    try {
        if (data[0] % 2 == 0)
            Layout(engine, text);
        else
            Levels(engine, text);
    } catch (const engine::JsonError&) {
    }
    return 0;
}
