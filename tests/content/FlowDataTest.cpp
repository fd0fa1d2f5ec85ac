// The game flow's own data: the default remote values list each key once and every default the
// flow reads parses, so applying the remote settings cannot stop on them; and every level of the
// scenario table has a level template in the levels database that builds a level (this check
// needs the authored levels of all 26 level types).

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "catalog/DatabaseProvider.h"
#include "catalog/LevelsDatabase.h"
#include "content/Content.h"
#include "content/flow/FlowContent.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/text/EnumNames.h"
#include "flow/RemoteValues.h"
#include "flow/ScenarioTable.h"
#include "net/FirebaseRemoteConfigService.h"
#include "net/RemoteSettingKeys.h"
#include "run/level/LevelManagerObject.h"

namespace {

TEST(FlowData, TheDefaultRemoteValuesAreUniqueAndParse) {
    engine::Engine engine;
    content::RegisterAll(engine);
    auto defaults = engine.System<engine::Resources>().Load<net::RemoteConfigSettings>(content::flowpaths::kRemoteDefaults);
    ASSERT_NE(defaults, nullptr);
    std::set<std::string> keys;
    for (const auto& container : defaults->ValuesList())
        EXPECT_TRUE(keys.insert(container.Key()).second) << "listed twice: " << container.Key();
    // Every typed setting has a default, and the defaults alone build the values.
    for (const auto& [id, key] : net::RemoteSettingKeys::IntSettingKeys())
        EXPECT_TRUE(keys.contains(key)) << key;
    for (const auto& [id, key] : net::RemoteSettingKeys::FloatSettingKeys())
        EXPECT_TRUE(keys.contains(key)) << key;
    net::FirebaseRemoteConfigService& service = net::FirebaseRemoteConfigService::Instance();
    service.Construct(*defaults);
    EXPECT_NO_THROW(flow::RemoteValues::Build(service, *defaults));
}

TEST(FlowData, EveryScenarioLevelHasATemplateThatBuildsALevel) {
    engine::Engine engine;
    content::RegisterAll(engine);
    auto levels = run::DatabaseProvider::Instance().GetDatabaseAs<run::LevelsDatabase>(run::DatabaseKind::Levels);
    ASSERT_NE(levels, nullptr);
    for (const flow::ScenarioEntry& entry : flow::ScenarioTable::BuiltIn()) {
        engine::GameObject* level = levels->InstantiateLevel(entry.level);
        ASSERT_NE(level, nullptr) << "no template for " << engine::EnumToText(entry.level);
        EXPECT_NE(level->GetComponent<run::LevelManagerObject>(), nullptr) << engine::EnumToText(entry.level);
        levels->ClearUsedObjects();
        engine.Step(1.0 / 60.0);
    }
}

} // namespace
