#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

using Journal = std::vector<std::string>;

// Writes "<label>.<Report>(<other object>)" for each trigger report it gets.
class TriggerProbe : public ComponentOf<TriggerProbe> {
public:
    TriggerProbe() = default;
    TriggerProbe(Journal* journal, std::string label) : m_journal(journal), m_label(std::move(label)) {}

    void OnTriggerEnter(Collider& other) override {
        Write("Enter", other);
        if (onEnter)
            onEnter(other);
    }
    void OnTriggerStay(Collider& other) override { Write("Stay", other); }
    void OnTriggerExit(Collider& other) override { Write("Exit", other); }

    std::function<void(Collider&)> onEnter;

private:
    void Write(const char* report, Collider& other) {
        if (m_journal)
            m_journal->push_back(m_label + "." + report + "(" + other.gameObject().name() + ")");
    }
    Journal* m_journal = nullptr;
    std::string m_label;
};

class TriggerReports : public ::testing::Test {
protected:
    // An object with a sphere collider at x and a probe labelled with its name.
    GameObject& Ball(const std::string& name, float x, bool trigger, float radius = 0.5f) {
        GameObject& object = engine.CreateObject(name);
        object.transform().SetPosition({x, 0.0f, 0.0f});
        auto& sphere = object.AddComponent<SphereCollider>();
        sphere.SetRadius(radius);
        sphere.SetIsTrigger(trigger);
        object.AddComponent<TriggerProbe>(&journal, name);
        return object;
    }
    void MoveTo(GameObject& object, float x) { object.transform().SetPosition({x, 0.0f, 0.0f}); }
    void Frame() {
        journal.clear();
        engine.Step(1.0 / 60.0);
    }

    Engine engine;
    Journal journal;
};

TEST_F(TriggerReports, OneEntryPerEntryStaysAndExit) {
    GameObject& zone = Ball("zone", 0.0f, true);
    GameObject& runner = Ball("runner", 5.0f, false);
    Frame();
    EXPECT_TRUE(journal.empty());

    MoveTo(runner, 0.5f);
    Frame();
    EXPECT_EQ(journal, (Journal{"zone.Enter(runner)", "runner.Enter(zone)"}));

    Frame(); // staying inside: no second entry
    EXPECT_EQ(journal, (Journal{"zone.Stay(runner)", "runner.Stay(zone)"}));

    MoveTo(runner, 3.0f);
    Frame();
    EXPECT_EQ(journal, (Journal{"zone.Exit(runner)", "runner.Exit(zone)"}));
    Frame();
    EXPECT_TRUE(journal.empty());

    MoveTo(runner, -0.5f); // a new entry reports again, without any cooldown
    Frame();
    EXPECT_EQ(journal, (Journal{"zone.Enter(runner)", "runner.Enter(zone)"}));
    EXPECT_EQ(engine.System<PhysicsWorld>().ContactCount(), 1u);
    EXPECT_TRUE(zone.IsAlive());
}

TEST_F(TriggerReports, TriggerMeetsTriggerButTwoSolidsDoNot) {
    Ball("coin", 0.0f, true);
    Ball("magnet", 0.6f, true, 4.0f);
    Ball("rock", 10.0f, false);
    Ball("wall", 10.5f, false);
    Frame();
    EXPECT_EQ(journal, (Journal{"coin.Enter(magnet)", "magnet.Enter(coin)"}));
}

TEST_F(TriggerReports, EveryComponentOfTheObjectAndOfTheBodyObjectHears) {
    Ball("gate", 0.0f, true);
    GameObject& group = engine.CreateObject("group");
    group.AddComponent<Rigidbody>().SetUseGravity(false);
    group.AddComponent<TriggerProbe>(&journal, "groupProbe");
    GameObject& leader = group.CreateChild("leader");
    leader.AddComponent<SphereCollider>();
    leader.AddComponent<TriggerProbe>(&journal, "first");
    leader.AddComponent<TriggerProbe>(&journal, "second");
    leader.GetComponent<TriggerProbe>()->SetEnabled(false); // disabled components hear too
    group.transform().SetPosition({0.2f, 0.0f, 0.0f});
    Frame();
    EXPECT_EQ(journal, (Journal{"gate.Enter(leader)", "first.Enter(gate)", "second.Enter(gate)",
                                "groupProbe.Enter(gate)"}));
}

TEST_F(TriggerReports, SameStepEntriesComeInColliderCreationOrder) {
    GameObject& leftGate = Ball("leftGate", -0.4f, true);
    GameObject& rightGate = Ball("rightGate", 0.4f, true);
    GameObject& leader = Ball("leader", 20.0f, false);
    // The first entry wins: the right gate is hidden by the handler of the left one.
    std::vector<std::string> passed;
    leader.GetComponent<TriggerProbe>()->onEnter = [&](Collider& gate) {
        passed.push_back(gate.gameObject().name());
        if (passed.size() == 1)
            for (GameObject* other : {&leftGate, &rightGate})
                if (other != &gate.gameObject())
                    other->SetActive(false);
    };
    Frame();
    MoveTo(leader, 0.0f);
    Frame();
    EXPECT_EQ(passed, (std::vector<std::string>{"leftGate"}));
    EXPECT_EQ(journal, (Journal{"leftGate.Enter(leader)", "leader.Enter(leftGate)"}));
}

struct LayerCase {
    const char* name;
    bool ignore;
    bool reported;
};
// Cases print as their names, in test names and in failure reports alike.
void PrintTo(const LayerCase& c, std::ostream* out) {
    *out << c.name;
}

class LayerTable : public TriggerReports, public ::testing::WithParamInterface<LayerCase> {};

TEST_P(LayerTable, DecidesWhichLayersMeet) {
    PhysicsWorld& world = engine.System<PhysicsWorld>();
    world.SetLayerName(8, "Magnet");
    world.SetLayerName(9, "Coins");
    const std::int32_t magnetLayer = LayerMask::NameToLayer("Magnet");
    const std::int32_t coinLayer = LayerMask::NameToLayer("Coins");
    ASSERT_EQ(magnetLayer, 8);
    EXPECT_EQ(LayerMask::LayerToName(9), "Coins");
    EXPECT_EQ(LayerMask::GetMask({"Magnet", "Coins", "missing"}), (1 << 8) | (1 << 9));

    Physics::IgnoreLayerCollision(magnetLayer, coinLayer, true);
    Physics::IgnoreLayerCollision(coinLayer, magnetLayer, GetParam().ignore); // order does not matter
    EXPECT_EQ(Physics::GetIgnoreLayerCollision(magnetLayer, coinLayer), GetParam().ignore);
    Ball("magnet", 0.0f, true, 4.0f).SetLayer(magnetLayer);
    Ball("coin", 1.0f, true).SetLayer(coinLayer);
    Ball("plain", 2.0f, true).SetLayer(0);
    Frame();
    const bool magnetMetCoin =
        std::find(journal.begin(), journal.end(), "magnet.Enter(coin)") != journal.end();
    EXPECT_EQ(magnetMetCoin, GetParam().reported);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "magnet.Enter(plain)"), journal.end())
        << "other layers keep meeting";
}

INSTANTIATE_TEST_SUITE_P(Physics, LayerTable,
                         ::testing::Values(LayerCase{"Ignored", true, false},
                                           LayerCase{"Restored", false, true}),
                         ::testing::PrintToStringParamName());

TEST_F(TriggerReports, LayerNumbersAndNamesAreChecked) {
    EXPECT_THROW(Physics::IgnoreLayerCollision(-1, 3), std::out_of_range);
    EXPECT_THROW(Physics::IgnoreLayerCollision(3, 32), std::out_of_range);
    EXPECT_EQ(LayerMask::NameToLayer("Default"), 0);
    EXPECT_EQ(LayerMask::NameToLayer("UI"), 5);
    EXPECT_EQ(LayerMask::NameToLayer("nothing"), -1);
    EXPECT_EQ(LayerMask::LayerToName(40), "");
    LogCapture capture;
    engine.System<PhysicsWorld>().SetLayerName(12, "UI");
    EXPECT_EQ(LayerMask::LayerToName(12), "") << "a name already taken is refused";
    EXPECT_EQ(capture.Count(LogKind::Error), 1u);
    // An object on a layer number outside the table meets nothing (and does not crash).
    Ball("zone", 0.0f, true);
    Ball("stray", 0.2f, false).SetLayer(77);
    Frame();
    EXPECT_TRUE(journal.empty());
}

// What a report handler does to another collider of the same step.
struct RemovalCase {
    const char* name;
    std::function<void(Engine&, GameObject&)> remove;
    bool removedHearsThisStep;
};
void PrintTo(const RemovalCase& c, std::ostream* out) {
    *out << c.name;
}

class RemovalInCallback : public TriggerReports, public ::testing::WithParamInterface<RemovalCase> {};

TEST_P(RemovalInCallback, DoesNotCrashAndStopsLaterReports) {
    GameObject& zone = Ball("zone", 0.0f, true, 2.0f);
    GameObject& first = Ball("first", 0.5f, false);
    GameObject& second = Ball("second", -0.5f, false);
    int handled = 0;
    zone.GetComponent<TriggerProbe>()->onEnter = [&](Collider& other) {
        if (handled++ == 0 && &other.gameObject() == &first)
            GetParam().remove(engine, second);
    };
    Frame();
    const bool secondHeard = std::find(journal.begin(), journal.end(), "second.Enter(zone)") != journal.end();
    EXPECT_EQ(secondHeard, GetParam().removedHearsThisStep);
    EXPECT_NE(std::find(journal.begin(), journal.end(), "first.Enter(zone)"), journal.end());
    Frame();
    Frame();
    for (const std::string& entry : journal)
        EXPECT_EQ(entry.find("second"), std::string::npos) << entry;
}

INSTANTIATE_TEST_SUITE_P(
    Physics, RemovalInCallback,
    ::testing::Values(
        RemovalCase{"DestroyImmediateObject", [](Engine& e, GameObject& o) { e.DestroyImmediate(o); }, false},
        RemovalCase{"DestroyImmediateCollider",
                    [](Engine& e, GameObject& o) { e.DestroyImmediate(*o.GetComponent<Collider>()); }, false},
        RemovalCase{"DisableCollider",
                    [](Engine&, GameObject& o) { o.GetComponent<Collider>()->SetEnabled(false); }, false},
        RemovalCase{"DeactivateObject", [](Engine&, GameObject& o) { o.SetActive(false); }, false},
        // A deferred destroy takes effect in the destroy pass: the step's reports still arrive.
        RemovalCase{"DeferredDestroyCollider",
                    [](Engine& e, GameObject& o) { e.Destroy(*o.GetComponent<Collider>()); }, true}),
    ::testing::PrintToStringParamName());

TEST_F(TriggerReports, ColliderAddedDisabledAndReenabledAtRunTime) {
    Ball("coin", 3.0f, true);
    GameObject& magnet = engine.CreateObject("magnet");
    magnet.AddComponent<TriggerProbe>(&journal, "magnet");
    Frame();
    auto& sphere = magnet.AddComponent<SphereCollider>();
    sphere.SetIsTrigger(true);
    sphere.SetRadius(4.0f);
    EXPECT_TRUE(journal.empty()) << "nothing before the next fixed step";
    Frame();
    EXPECT_EQ(journal, (Journal{"coin.Enter(magnet)", "magnet.Enter(coin)"}));

    sphere.SetEnabled(false);
    Frame();
    EXPECT_TRUE(journal.empty()) << "a disabled collider leaves without an exit report";
    EXPECT_EQ(engine.System<PhysicsWorld>().ContactCount(), 0u);
    sphere.SetEnabled(true);
    Frame();
    EXPECT_EQ(journal, (Journal{"coin.Enter(magnet)", "magnet.Enter(coin)"})) << "re-enabled: a new entry";

    engine.Destroy(sphere);
    Frame();
    EXPECT_EQ(journal, (Journal{"coin.Stay(magnet)", "magnet.Stay(coin)"})) << "until the destroy pass";
    Frame();
    EXPECT_TRUE(journal.empty());
    EXPECT_EQ(engine.System<PhysicsWorld>().ColliderCount(), 1u);
}

TEST_F(TriggerReports, AThrowingHandlerIsLoggedAndTheOthersStillHear) {
    Ball("zone", 0.0f, true).GetComponent<TriggerProbe>()->onEnter = [](Collider&) {
        throw std::runtime_error("handler failed");
    };
    Ball("runner", 0.1f, false);
    LogCapture capture;
    Frame();
    EXPECT_EQ(capture.Count(LogKind::Exception), 1u);
    EXPECT_EQ(journal, (Journal{"zone.Enter(runner)", "runner.Enter(zone)"}));
}

TEST_F(TriggerReports, CollidersOfOneObjectOrOneBodyIgnoreEachOther) {
    GameObject& leader = Ball("leader", 0.0f, true);
    auto& box = leader.AddComponent<BoxCollider>();
    box.SetIsTrigger(true);
    leader.AddComponent<Rigidbody>().SetUseGravity(false);
    GameObject& child = leader.CreateChild("crown");
    child.AddComponent<SphereCollider>().SetIsTrigger(true);
    child.AddComponent<TriggerProbe>(&journal, "crown");
    Frame();
    EXPECT_TRUE(journal.empty());
}

} // namespace
} // namespace engine
