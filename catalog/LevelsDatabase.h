#pragma once
// LevelsDatabase: the stored list of level templates (by LevelType) and end-of-track platform
// templates (by EndGameType), each named by its resource path. Besides the stored values it keeps
// the objects it spawned, so a whole level can be removed in one call; that list is run-time state
// (never stored) and outlives scene changes with the loaded record. Main thread only.

#include <string>
#include <vector>

#include "catalog/DatabaseAsset.h"
#include "catalog/EndGameType.h"
#include "catalog/LevelType.h"
#include "engine/json/JsonRecord.h"
#include "engine/object/GameObject.h"

namespace run {

struct LevelData {
    // Resource path of the template of a whole level; its root carries the LevelManagerObject.
    std::string LevelGo;
    run::LevelType LevelType = run::LevelType::Unknown;

    ENGINE_JSON_DECLARE_RECORD(LevelData)
};

struct EndGameData {
    // Resource path of the template of an end-of-track platform; its root carries an AEndGame.
    std::string EndGameGo;
    run::EndGameType EndGameType = run::EndGameType::Unknown;

    ENGINE_JSON_DECLARE_RECORD(EndGameData)
};

class LevelsDatabase final : public DatabaseAsset {
public:
    static constexpr const char* kPath = "Databases/Levels";

    LevelsDatabase() = default;
    LevelsDatabase(std::vector<LevelData> data, std::vector<EndGameData> endGameData)
        : _data(std::move(data)), _eg_data(std::move(endGameData)) {}

    const std::vector<LevelData>& Data() const { return _data; }
    const std::vector<EndGameData>& EndGame_Data() const { return _eg_data; }

    // A new top-level instance of the first entry of that type (placed as its template stands),
    // appended to the spawned list; nullptr, with the list unchanged, when no entry has the type
    // or its template is missing (the latter logged).
    engine::GameObject* InstantiateLevel(run::LevelType type) const;
    engine::GameObject* InstantiateEndGame(run::EndGameType type) const;
    // Destroys (deferred to the frame's destroy pass) everything spawned so far, in spawn order,
    // logs how many there were and empties the list.
    void ClearUsedObjects() const;

    // What was spawned and not cleared yet, in spawn order (destroyed ones read as absent).
    const std::vector<engine::Handle<engine::GameObject>>& UsedObjects() const { return _usedObjects; }

    ENGINE_JSON_DECLARE_RECORD(LevelsDatabase)

private:
    engine::GameObject* Spawn(const std::string& templatePath) const;

    std::vector<LevelData> _data;
    std::vector<EndGameData> _eg_data;
    // Run-time bookkeeping of a read-only record, hence mutable.
    mutable std::vector<engine::Handle<engine::GameObject>> _usedObjects;
};

} // namespace run
