// The end-game marker: revealed once by the leader (a body carrying IGateUser), never by other
// bodies; its Init writes the label and colours and hides the mesh. The platform base's result
// dispatch carries the bool.

#include <gtest/gtest.h>

#include "content/fight/FightContent.h"
#include "engine/physics/BoxCollider.h"
#include "engine/resources/Resources.h"
#include "run/contact/IGateUser.h"
#include "run/fight/Kombat.h"
#include "run/fight/XPlatform.h"
#include "tests/run/fight/FightTestSupport.h"

namespace {

// What matters is that the body carries IGateUser; the methods return neutral values because these
// tests check none of them.
class Leader final : public engine::ComponentOf<Leader>, public run::IGateUser {
public:
    void Access(run::StatKind, std::int32_t) override {}
    bool CallPay(std::int32_t) override { return false; }
    engine::Vector3 Position() const override { return transform().position(); }
    std::int32_t PowerAgainstGate() const override { return 0; }
    void SetPowerAgainstGate(std::int32_t) override {}
};

class XPlatformTest : public ::testing::Test, protected fight_test::FightWorld {
protected:
    XPlatformTest() {
        auto* original = engine.System<engine::Resources>().Load<engine::GameObject>(
            content::fightpaths::kCatFightPlatform);
        platform = &engine.Instantiate(*original);
        marker = platform->GetComponentInChildren<run::XPlatform>();
    }
    // Both kinds of body get the same unit box and the same parking place, so the Leader component
    // is the only difference the marker can react to.
    engine::GameObject& Body(const char* name, bool leader) {
        auto& body = engine.CreateObject(name);
        body.transform().SetPosition({0.0f, 0.0f, -30.0f});
        body.AddComponent<engine::BoxCollider>().SetSize(engine::Vector3(1.0f));
        if (leader)
            body.AddComponent<Leader>();
        return body;
    }
    // Needs a marker whose collider is still enabled to have an effect; the frames let the physics
    // step notice the overlap.
    void Enter(engine::GameObject& body) {
        body.transform().SetPosition(marker->transform().position());
        engine.RunFrames(2);
    }
    void Leave(engine::GameObject& body) {
        body.transform().SetPosition({0.0f, 0.0f, -30.0f});
        engine.RunFrames(2);
    }
    // Looks at the mesh object's own active flag, which the tests also set by hand to prepare a
    // check.
    bool MeshShown() const { return marker->MeshRenderer()->gameObject().activeSelf(); }

    engine::GameObject* platform = nullptr;
    run::XPlatform* marker = nullptr;
};

TEST_F(XPlatformTest, OnlyTheLeaderRevealsTheMarkerAndOnlyOnce) {
    engine::GameObject& other = Body("Other", false);
    engine::GameObject& leader = Body("Leader", true);
    // The plain body must go first: once the leader has entered, the collider is off, and a hidden
    // mesh would prove nothing about other bodies.
    Enter(other);
    EXPECT_FALSE(MeshShown());
    // Clears the marker, so the reveal that follows can only come from the leader.
    Leave(other);
    Enter(leader);
    EXPECT_TRUE(MeshShown());
    EXPECT_FALSE(marker->gameObject().GetComponent<engine::Collider>()->enabled());
    // Hidden by hand so that a second reveal would be visible; left on, the last check could not
    // tell one reveal from two.
    marker->MeshRenderer()->gameObject().SetActive(false);
    Leave(leader);
    Enter(leader);
    EXPECT_FALSE(MeshShown()); // its trigger is off: a second entry changes nothing
}

TEST_F(XPlatformTest, InitWritesTheLabelAndColoursAndHidesTheMesh) {
    // The mesh is already hidden on a fresh platform, so it is switched on here to show that Init
    // itself hides it.
    marker->MeshRenderer()->gameObject().SetActive(true);
    const engine::Color red{1.0f, 0.0f, 0.0f, 1.0f};
    marker->Init(25, red);
    // Only the digits are required, so the label may carry other text around the number.
    EXPECT_NE(marker->Label()->text().find("25"), std::string::npos);
    EXPECT_FALSE(MeshShown());
    const auto& sets = marker->MeshRenderer()->material().ColorSets();
    ASSERT_EQ(sets.size(), 2u);
    // Two writes to one property would also give two entries; differing names prove that two
    // separate colours are set, both to the value passed in.
    EXPECT_NE(sets[0].property, sets[1].property);
    EXPECT_EQ(sets[0].value, red);
    EXPECT_EQ(sets[1].value, red);
}

TEST_F(XPlatformTest, ThePlatformDispatchesItsResultAsABool) {
    auto* kombat = platform->GetComponent<run::Kombat>();
    EXPECT_EQ(kombat->EndGameType(), run::EndGameType::CatFight);
    ASSERT_NE(kombat->SplPositioner(), nullptr);
    fight_test::EventLog events;
    // The log listens to the platform component itself, not to the marker.
    events.Attach(*kombat, engine);
    kombat->DispatchResult(true);
    // Exactly one event is expected, and the check must stop the test on an empty list before
    // entries[0] is read.
    ASSERT_EQ(events.entries.size(), 1u);
    EXPECT_EQ(events.entries[0].kind, Selvane::StreamEventType::Process_End_Finish);
    // The payload is read back as a bool and has to match the true passed to DispatchResult.
    EXPECT_TRUE(engine::As<bool>(events.entries[0].data));
}

} // namespace
