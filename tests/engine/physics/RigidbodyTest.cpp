#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace engine {
namespace {

class RigidbodyFixture : public ::testing::Test {
protected:
    Rigidbody& Body(const Vector3& start) {
        GameObject& object = engine.CreateObject("leader");
        object.transform().SetPosition(start);
        return object.AddComponent<Rigidbody>();
    }
    // Frames until the body rests on the ground, or -1.
    int FramesToLand(Rigidbody& body, int limit = 600) {
        for (int frame = 1; frame <= limit; ++frame) {
            engine.Step(1.0 / 60.0);
            if (body.isGrounded())
                return frame;
        }
        return -1;
    }

    Engine engine;
};

struct FallCase {
    const char* name;
    float startHeight;
    float ground;
};
// Cases print as their names, in test names and in failure reports alike.
void PrintTo(const FallCase& c, std::ostream* out) {
    *out << c.name;
}

class FallAndLand : public RigidbodyFixture, public ::testing::WithParamInterface<FallCase> {};

TEST_P(FallAndLand, GravityBringsTheBodyDownOntoTheGround) {
    const FallCase& test = GetParam();
    engine.System<PhysicsWorld>().SetGroundHeight(test.ground);
    Rigidbody& body = Body({3.0f, test.startHeight, -2.0f});
    const int frames = FramesToLand(body);
    // A free fall of h takes sqrt(2h / 9.81) seconds; the fixed steps land within a few frames of it.
    const double expected = std::sqrt(2.0 * (test.startHeight - test.ground) / 9.81) * 60.0;
    EXPECT_NEAR(frames, expected, 3.0);
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(body.position().y, test.ground);
    EXPECT_EQ(body.velocity(), Vector3(0.0f));
    EXPECT_FLOAT_EQ(body.position().x, 3.0f);
    EXPECT_FLOAT_EQ(body.position().z, -2.0f);
}

INSTANTIATE_TEST_SUITE_P(Physics, FallAndLand,
                         ::testing::Values(FallCase{"FromTenOntoTrack", 10.0f, 0.0f},
                                           FallCase{"OntoRaisedGround", 4.0f, 2.5f},
                                           FallCase{"OntoSunkenGround", 1.0f, -1.0f}),
                         ::testing::PrintToStringParamName());

TEST_F(RigidbodyFixture, GroundFunctionGivesTheHeightUnderTheBody) {
    engine.System<PhysicsWorld>().SetGroundFunction(
        [](const Vector3& at) { return at.x > 0 ? 1.0f : -3.0f; });
    Rigidbody& right = Body({1, 2, 0});
    Rigidbody& left = Body({-1, 2, 0});
    engine.RunFrames(120);
    EXPECT_FLOAT_EQ(right.position().y, 1.0f);
    EXPECT_FLOAT_EQ(left.position().y, -3.0f);
}

TEST_F(RigidbodyFixture, ImpulseUsesTheMassAtThatMomentThenGravityLandsIt) {
    Rigidbody& body = Body({0, 0, 0});
    body.SetMass(70.0f);
    engine.RunFrames(2);
    ASSERT_TRUE(body.isGrounded());
    // A jump: unit mass for the impulse, then the body's own mass back.
    body.SetMass(1.0f);
    body.AddForce({0, 1.5f * 10.0f, 0}, ForceMode::Impulse);
    body.SetMass(70.0f);
    EXPECT_FLOAT_EQ(body.velocity().y, 15.0f);
    engine.Step(1.0 / 60.0);
    EXPECT_GT(body.position().y, 0.2f);
    EXPECT_FALSE(body.isGrounded());
    // Up and down again takes 2 v / g = about 3.06 s.
    const int frames = FramesToLand(body);
    EXPECT_NEAR(frames + 1, 2.0 * 15.0 / 9.81 * 60.0, 3.0);
}

TEST_F(RigidbodyFixture, ForceModes) {
    engine.System<PhysicsWorld>().SetGravity({0, 0, 0});
    Rigidbody& body = Body({0, 5, 0});
    body.SetMass(2.0f);
    body.AddForce({4, 0, 0}, ForceMode::VelocityChange);
    EXPECT_FLOAT_EQ(body.velocity().x, 4.0f);
    body.AddForce({4, 0, 0}, ForceMode::Impulse);
    EXPECT_FLOAT_EQ(body.velocity().x, 6.0f);
    body.AddForce({120, 0, 0}, ForceMode::Force); // 60 units/s^2 over one 1/60 s step
    EXPECT_FLOAT_EQ(body.velocity().x, 6.0f) << "a force acts in the step";
    engine.Step(1.0 / 60.0);
    EXPECT_NEAR(body.velocity().x, 7.0f, 1e-4f);
    engine.Step(1.0 / 60.0);
    EXPECT_NEAR(body.velocity().x, 7.0f, 1e-4f) << "and only in the next one";

    LogCapture capture;
    body.SetMass(0.0f);
    EXPECT_FLOAT_EQ(body.mass(), 2.0f);
    EXPECT_EQ(capture.Count(LogKind::Warning), 1u);
}

TEST_F(RigidbodyFixture, KinematicBodiesAndRemovedBodiesAreNotMoved) {
    Rigidbody& kinematic = Body({0, 5, 0});
    kinematic.SetIsKinematic(true);
    kinematic.AddForce({0, 100, 0}, ForceMode::Impulse);
    EXPECT_EQ(kinematic.velocity(), Vector3(0.0f));
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(kinematic.position().y, 5.0f);

    Rigidbody& removed = Body({0, 5, 0});
    GameObject& object = removed.gameObject();
    engine.Step(1.0 / 60.0);
    engine.Destroy(removed);
    engine.Step(1.0 / 60.0); // the removal takes effect in this frame's destroy pass
    const float heightAtRemoval = object.transform().position().y;
    EXPECT_LT(heightAtRemoval, 5.0f);
    engine.RunFrames(30);
    EXPECT_FLOAT_EQ(object.transform().position().y, heightAtRemoval);
    EXPECT_EQ(engine.System<PhysicsWorld>().BodyCount(), 1u);

    kinematic.SetIsKinematic(false); // switched back: gravity takes it
    engine.RunFrames(120);
    EXPECT_FLOAT_EQ(kinematic.position().y, 0.0f);
}

TEST_F(RigidbodyFixture, FrozenAxesDoNotMove) {
    Rigidbody& body = Body({0, 5, 0});
    body.SetConstraints(kFreezePositionY | kFreezePositionX);
    body.SetVelocity({3, 0, 2});
    engine.RunFrames(60);
    EXPECT_FLOAT_EQ(body.position().y, 5.0f);
    EXPECT_FLOAT_EQ(body.position().x, 0.0f);
    EXPECT_NEAR(body.position().z, 2.0f, 1e-3f);
}

TEST_F(RigidbodyFixture, BodyOnAChildMovesWithItsParentAndFalls) {
    GameObject& group = engine.CreateObject("group");
    GameObject& leader = group.CreateChild("leader");
    leader.transform().SetLocalPosition({0, 3, 0});
    Rigidbody& body = leader.AddComponent<Rigidbody>();
    for (int frame = 0; frame < 120; ++frame) {
        group.transform().Translate({0, 0, 0.1f});
        engine.Step(1.0 / 60.0);
    }
    EXPECT_FLOAT_EQ(body.position().y, 0.0f);
    EXPECT_NEAR(body.position().z, 12.0f, 1e-3f);
}

} // namespace
} // namespace engine
