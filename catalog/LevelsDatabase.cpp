#include "catalog/LevelsDatabase.h"

#include "catalog/DatabaseProvider.h"
#include "core/utils/HiddenStrings.h"
#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/text/Invariant.h"

namespace run {

namespace {
constexpr auto kClearedOpening = core::HiddenStrings::Hide("Cleared the level's spawned objects: ");
constexpr auto kClearedClosing = core::HiddenStrings::Hide(" destroyed");
} // namespace

engine::GameObject* LevelsDatabase::Spawn(const std::string& templatePath) const {
    auto& engine = engine::Engine::Require();
    engine::GameObject* stored = engine.System<engine::Resources>().Load<engine::GameObject>(templatePath);
    if (!stored) {
        LogNoTemplateAt(templatePath);
        return nullptr;
    }
    engine::GameObject& instance = engine.Instantiate(*stored);
    _usedObjects.emplace_back(instance);
    return _usedObjects.back().Get();
}

engine::GameObject* LevelsDatabase::InstantiateLevel(run::LevelType type) const {
    for (const LevelData& entry : _data)
        if (entry.LevelType == type)
            return Spawn(entry.LevelGo);
    return nullptr;
}

engine::GameObject* LevelsDatabase::InstantiateEndGame(run::EndGameType type) const {
    for (const EndGameData& entry : _eg_data)
        if (entry.EndGameType == type)
            return Spawn(entry.EndGameGo);
    return nullptr;
}

void LevelsDatabase::ClearUsedObjects() const {
    auto& engine = engine::Engine::Require();
    for (const auto& used : _usedObjects)
        if (engine::GameObject* object = used.Get())
            engine.Destroy(*object);
    engine::Log::Info(kClearedOpening.Text() +
                      engine::Invariant::ToText(static_cast<std::int64_t>(_usedObjects.size())) +
                      kClearedClosing.Text());
    _usedObjects.clear();
}

ENGINE_JSON_DEFINE_RECORD(LevelData, LevelGo, LevelType)
ENGINE_JSON_DEFINE_RECORD(EndGameData, EndGameGo, EndGameType)
ENGINE_JSON_DEFINE_RECORD(LevelsDatabase, _data, _eg_data)

} // namespace run
