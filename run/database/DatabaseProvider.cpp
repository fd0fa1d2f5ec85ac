/*
 * Serves the run's databases and object templates from stored resources. GetDatabase maps a kind
 * to one cached field, and Served refills that field when it no longer holds a loaded asset of the
 * right type. LoadTemplate caches nothing here and can also place a copy in the scene.
 */
#include "run/database/DatabaseProvider.h"

#include <stdexcept>

#include "engine/log/Log.h"
#include "engine/text/EnumNames.h"
#include "presentation/SoundsDatabase.h"
#include "run/database/FxDatabase.h"
#include "run/database/GameParamsDatabase.h"
#include "run/database/LevelsDatabase.h"

namespace run {

// With instantiate false this hands back the stored template itself, or null without a log line,
// so callers must not treat the result as their own scene object.
engine::GameObject* DatabaseProvider::LoadTemplate(const std::string& path, bool instantiate) {
    auto resource = Selvane::ResourceFactory::Instance().LoadResource<engine::GameObject>(
        path, Selvane::ResourceType::Template);
    engine::GameObject* stored = resource ? resource->MilledResource() : nullptr;
    if (!instantiate)
        return stored;
    if (!stored) {
        engine::Log::Error("No object template is stored at \"" + path + "\"; nothing to instantiate");
        return nullptr;
    }
    return &engine::Engine::Require().Instantiate(*stored);
}

template <class T>
const std::shared_ptr<const DatabaseAsset>&
DatabaseProvider::Served(std::shared_ptr<const DatabaseAsset>& field) {
    auto& resources = engine::Engine::Require().System<engine::Resources>();
    auto typed = std::dynamic_pointer_cast<const T>(field);
    // The cast gives null for an empty field. An asset that Resources has unloaded is loaded again
    // even though this field still points to it.
    if (!typed || !resources.IsLoaded(typed))
        field = LoadAsset<T>(T::kPath);
    return field;
}

std::shared_ptr<const DatabaseAsset> DatabaseProvider::GetDatabase(DatabaseKind kind) {
    switch (kind) {
    case DatabaseKind::Sounds:
        return Served<presentation::SoundsDatabase>(_soundsDatabase);
    case DatabaseKind::FX_Explosions:
        return Served<FxDatabase>(_fxDatabase);
    case DatabaseKind::GameParams:
        return Served<GameParamsDatabase>(_gameParamsDatabase);
    case DatabaseKind::Levels:
        return Served<LevelsDatabase>(_levelsDatabase);
    // Fighters has no database here, so it leaves the switch for the error below and the caller
    // gets null.
    case DatabaseKind::Fighters:
        break;
    }
    engine::Log::Exception(
        std::invalid_argument("No database is provided for the kind " + engine::EnumToText(kind) + "."));
    return nullptr;
}

} // namespace run
