#include "catalog/DatabaseProvider.h"

#include <stdexcept>

#include "catalog/FxDatabase.h"
#include "catalog/GameParamsDatabase.h"
#include "catalog/LevelsDatabase.h"
#include "catalog/SoundsDatabase.h"
#include "core/utils/HiddenStrings.h"
#include "engine/log/Log.h"
#include "engine/text/EnumNames.h"

namespace run {

namespace {
constexpr auto kNoDatabaseOpening = core::HiddenStrings::Hide("No database is provided for the kind ");
constexpr auto kNoDatabaseClosing = core::HiddenStrings::Hide(".");
constexpr auto kNoTemplateOpening = core::HiddenStrings::Hide("No object template is stored at \"");
constexpr auto kNoTemplateClosing = core::HiddenStrings::Hide("\"; nothing to instantiate");
} // namespace

void LogNoTemplateAt(const std::string& path) {
    engine::Log::Error(kNoTemplateOpening.Text() + path + kNoTemplateClosing.Text());
}

engine::GameObject* DatabaseProvider::LoadTemplate(const std::string& path, bool instantiate) {
    auto resource = Selvane::ResourceFactory::Instance().LoadResource<engine::GameObject>(
        path, Selvane::ResourceType::Template);
    engine::GameObject* stored = resource ? resource->MilledResource() : nullptr;
    if (!instantiate)
        return stored;
    if (!stored) {
        LogNoTemplateAt(path);
        return nullptr;
    }
    return &engine::Engine::Require().Instantiate(*stored);
}

template <class T>
const std::shared_ptr<const DatabaseAsset>&
DatabaseProvider::Served(std::shared_ptr<const DatabaseAsset>& field) {
    auto& resources = engine::Engine::Require().System<engine::Resources>();
    auto typed = std::dynamic_pointer_cast<const T>(field);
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
    case DatabaseKind::Fighters:
        break;
    }
    engine::Log::Exception(std::invalid_argument(kNoDatabaseOpening.Text() + engine::EnumToText(kind) +
                                                 kNoDatabaseClosing.Text()));
    return nullptr;
}

} // namespace run
