#pragma once
// DatabaseProvider: the one place the game databases come from. A plain singleton of the running
// engine (Instance()); it loads each served database from Resources on its first request, keeps
// it while the record stays loaded and hands the same record to every reader. It also loads object
// templates (optionally instantiating them) and pictures by resource path. Main thread only.

#include <memory>
#include <string>

#include "catalog/DatabaseAsset.h"
#include "catalog/DatabaseKind.h"
#include "core/resources/ResourceFactory.h"
#include "core/singletons/SingletonObject.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"

namespace run {

// The error entry of a template path that holds no stored template (nothing is instantiated).
void LogNoTemplateAt(const std::string& path);

// What loads templates and pictures. LoadImage is generic over the asset type, so it is a member
// template of the implementer rather than a virtual operation.
class IResourceLoader {
public:
    virtual ~IResourceLoader() = default;
    virtual engine::GameObject* LoadTemplate(const std::string& path, bool instantiate) = 0;
};

class DatabaseProvider : public IResourceLoader, public Selvane::SingletonObject<DatabaseProvider> {
public:
    DatabaseProvider() = default;
    ~DatabaseProvider() override = default;

    // The template stored at the path (nullptr when none), or with instantiate a new top-level
    // instance placed as the template stands (nullptr, logged, when there is no template).
    engine::GameObject* LoadTemplate(const std::string& path, bool instantiate) override;

    // The picture record of type T at the path, through the resource factory; nullptr when none.
    template <class T> engine::ResourcePtr<T> LoadImage(const std::string& path) {
        auto resource =
            Selvane::ResourceFactory::Instance().LoadResource<T>(path, Selvane::ResourceType::Texture);
        return resource ? resource->MilledResource() : nullptr;
    }

    // The database of the kind: Sounds, FX_Explosions, GameParams, Levels, loaded on first use and
    // loaded again when the engine has unloaded it or an earlier load found nothing. Any other
    // kind (Fighters, or a number outside the enumeration) is logged as an exception entry naming
    // the kind and gives nullptr.
    virtual std::shared_ptr<const DatabaseAsset> GetDatabase(DatabaseKind kind);
    // The same, converted to the database type the caller expects (nullptr for another type).
    template <class T> std::shared_ptr<const T> GetDatabaseAs(DatabaseKind kind) {
        return std::dynamic_pointer_cast<const T>(GetDatabase(kind));
    }

    // The record at the path when it is of type T, else nullptr.
    template <class T> std::shared_ptr<const T> LoadAsset(const std::string& path) {
        return engine::Engine::Require().System<engine::Resources>().Load<T>(path);
    }

private:
    // The field's record, (re)loaded when it is empty or no longer the loaded one.
    template <class T>
    const std::shared_ptr<const DatabaseAsset>& Served(std::shared_ptr<const DatabaseAsset>& field);

    std::shared_ptr<const DatabaseAsset> _soundsDatabase;
    std::shared_ptr<const DatabaseAsset> _fxDatabase;
    std::shared_ptr<const DatabaseAsset> _gameParamsDatabase;
    std::shared_ptr<const DatabaseAsset> _levelsDatabase;
};

} // namespace run
