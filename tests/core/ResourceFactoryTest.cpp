// The resource factory through its interface: each kind is built for the asked type, a missing
// asset leaves the resource empty, and a kind the type cannot be loaded as is logged and gives
// nothing.

#include <gtest/gtest.h>

#include <string>

#include "core/resources/ResourceFactory.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"

namespace {

// Loads resources by path and kind through the factory interface, against an engine whose assets
// the fixture registers. The type asked for and the kind must fit each other: a plain struct loads
// as a texture, a component or a game object as a template. Two failures are kept apart: a missing
// asset gives a resource object with null content and no log entry, while a kind that does not fit
// gives a null resource and one logged error.
struct Picture {
    std::string id;
};
class Marker : public engine::ComponentOf<Marker> {};

class ResourceFactoryTest : public ::testing::Test {
protected:
    // The engine member is already built when this body runs, so the assets can be registered in
    // it before each test starts.
    ResourceFactoryTest() {
        auto& resources = engine.System<engine::Resources>();
        resources.AddAsset("Icons/Power", [] { return Picture{"power"}; });
        resources.AddTemplate("Prefabs/Marker", [](engine::Engine& e) {
            auto made = e.CreateTemplate("Marker");
            made->AddComponent<Marker>();
            return made;
        });
    }

    engine::Engine engine;
    Selvane::IResourceFactory& factory = Selvane::ResourceFactory::Instance();
};

TEST_F(ResourceFactoryTest, EachKindIsBuiltForTheAskedType) {
    auto picture = factory.LoadResource<Picture>("Icons/Power", Selvane::ResourceType::Texture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Path(), "Icons/Power");
    ASSERT_NE(picture->MilledResource(), nullptr);
    EXPECT_EQ(picture->MilledResource()->id, "power");

    // One template path serves two types: asked for as Marker it yields the component on the
    // template, asked for as GameObject the template object itself.
    auto marker = factory.LoadResource<Marker>("Prefabs/Marker", Selvane::ResourceType::Template);
    ASSERT_NE(marker, nullptr);
    EXPECT_NE(marker->MilledResource(), nullptr);
    auto object = factory.LoadResource<engine::GameObject>("Prefabs/Marker", Selvane::ResourceType::Template);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(object->MilledResource()->name(), "Marker");
}

TEST_F(ResourceFactoryTest, AMissingAssetLeavesTheResourceEmpty) {
    // Here engine:: still means the namespace, although the fixture has a member called engine,
    // because name lookup before :: skips variables.
    engine::LogCapture log;
    auto missing = factory.LoadResource<engine::GameObject>("Prefabs/None", Selvane::ResourceType::Template);
    ASSERT_NE(missing, nullptr);
    EXPECT_EQ(missing->MilledResource(), nullptr);
    auto picture = factory.LoadResource<Picture>("Icons/None", Selvane::ResourceType::Texture);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->MilledResource(), nullptr);
    EXPECT_TRUE(log.Entries().empty());
}

TEST_F(ResourceFactoryTest, AKindTheTypeCannotBeLoadedAsIsLoggedAndGivesNothing) {
    struct Case {
        Selvane::ResourceType type;
        const char* logged;
    };
    // The path is valid in each case, so only the kind can cause the failure. The value 9 is cast
    // in to reach the branch for unknown kinds, which logs the number.
    const Case cases[] = {
        {Selvane::ResourceType::Xml, "kind Xml"},
        {Selvane::ResourceType::Template, "kind Template"},
        {static_cast<Selvane::ResourceType>(9), "unknown resource kind 9"},
    };
    for (const Case& c : cases) {
        // A new capture for each case keeps the error count at exactly one.
        engine::LogCapture log;
        EXPECT_EQ(factory.LoadResource<Picture>("Icons/Power", c.type), nullptr) << c.logged;
        EXPECT_EQ(log.Count(engine::LogKind::Error), 1u) << c.logged;
        EXPECT_TRUE(log.Contains(c.logged, engine::LogKind::Error)) << c.logged;
    }
    engine::LogCapture log;
    // The reverse mismatch: the template exists, but a component type cannot be loaded as a
    // texture.
    EXPECT_EQ(factory.LoadResource<Marker>("Prefabs/Marker", Selvane::ResourceType::Texture), nullptr);
    EXPECT_TRUE(log.Contains("kind Texture", engine::LogKind::Error));
}

} // namespace
