#include <algorithm>

#include <gtest/gtest.h>

#include <glm/gtc/quaternion.hpp>

#include "engine/core/Random.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CollisionShape.h"
#include "engine/physics/SphereCollider.h"

namespace engine {
namespace {

void ExpectNear(const Vector3& actual, const Vector3& expected, float tolerance = 1e-4f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

Quaternion AboutY(float degrees) {
    return glm::angleAxis(glm::radians(degrees), Vector3Up);
}

struct OverlapCase {
    const char* name;
    CollisionShape first;
    CollisionShape second;
    bool overlap;
};
// Cases print as their names, in test names and in failure reports alike.
void PrintTo(const OverlapCase& c, std::ostream* out) {
    *out << c.name;
}

class ShapeOverlap : public ::testing::TestWithParam<OverlapCase> {};

TEST_P(ShapeOverlap, MatchesTheExactShapes) {
    const OverlapCase& test = GetParam();
    EXPECT_EQ(ShapesOverlap(test.first, test.second), test.overlap);
    EXPECT_EQ(ShapesOverlap(test.second, test.first), test.overlap) << "symmetric";
}

const Vector3 kHalfUnit{0.5f, 0.5f, 0.5f};

INSTANTIATE_TEST_SUITE_P(
    Physics, ShapeOverlap,
    ::testing::Values(
        OverlapCase{"SpheresTouching", CollisionShape::Sphere({0, 0, 0}, 1),
                    CollisionShape::Sphere({2, 0, 0}, 1), true},
        OverlapCase{"SpheresApart", CollisionShape::Sphere({0, 0, 0}, 1),
                    CollisionShape::Sphere({2.01f, 0, 0}, 1), false},
        // The boxes' world bounds overlap, the sphere misses the turned box's corner region.
        OverlapCase{"SphereNearTurnedBoxCorner", CollisionShape::Box({0, 0, 0}, AboutY(45), kHalfUnit),
                    CollisionShape::Sphere({0.6f, 0, 0.6f}, 0.2f), false},
        OverlapCase{"SphereOnBoxFace", CollisionShape::Box({0, 0, 0}, AboutY(0), kHalfUnit),
                    CollisionShape::Sphere({0.6f, 0, 0}, 0.2f), true},
        OverlapCase{"SphereInsideBox", CollisionShape::Box({0, 0, 0}, AboutY(0), Vector3(5.0f)),
                    CollisionShape::Sphere({1, 1, 1}, 0.1f), true},
        OverlapCase{"BoxesTurnedApart", CollisionShape::Box({0, 0, 0}, AboutY(45), kHalfUnit),
                    CollisionShape::Box({0.75f, 0, 0.75f}, AboutY(45), kHalfUnit), false},
        OverlapCase{"BoxesTurnedTouching", CollisionShape::Box({0, 0, 0}, AboutY(45), kHalfUnit),
                    CollisionShape::Box({0.65f, 0, 0}, AboutY(0), kHalfUnit), true},
        OverlapCase{"CapsulesCrossing", CollisionShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.25f),
                    CollisionShape::Capsule({0, -2, 0.4f}, {0, 2, 0.4f}, 0.25f), true},
        OverlapCase{"CapsulesParallelApart", CollisionShape::Capsule({-2, 0, 0}, {2, 0, 0}, 0.25f),
                    CollisionShape::Capsule({-2, 0, 0.6f}, {2, 0, 0.6f}, 0.25f), false},
        OverlapCase{"CapsuleThroughBox", CollisionShape::Capsule({-5, 0, 0}, {5, 0, 0}, 0.1f),
                    CollisionShape::Box({0, 0, 0}, AboutY(30), kHalfUnit), true},
        OverlapCase{"CapsuleBesideTurnedBox",
                    CollisionShape::Capsule({0.9f, -3, 0.9f}, {0.9f, 3, 0.9f}, 0.2f),
                    CollisionShape::Box({0, 0, 0}, AboutY(45), kHalfUnit), false},
        OverlapCase{"CapsuleCapMissesSphere", CollisionShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f),
                    CollisionShape::Sphere({0.6f, 2.6f, 0}, 0.3f), false},
        OverlapCase{"CapsuleCapOnSphere", CollisionShape::Capsule({0, 0, 0}, {0, 2, 0}, 0.5f),
                    CollisionShape::Sphere({0, 2.9f, 0}, 0.5f), true}),
    ::testing::PrintToStringParamName());

class ColliderGeometry : public ::testing::Test {
protected:
    Engine engine;
};

TEST_F(ColliderGeometry, ShapesFollowTheTransformScaleAndCentre) {
    GameObject& object = engine.CreateObject("magnet");
    object.transform().SetPosition({1, 2, 3});
    object.transform().SetLocalScale({2, 1, 0.5f});
    auto& sphere = object.AddComponent<SphereCollider>();
    sphere.SetRadius(4.0f);
    sphere.SetCenter({0, 1, 0});
    // Radius scales with the largest axis: 8 around (1, 3, 3).
    ExpectNear(sphere.bounds().center, {1, 3, 3});
    ExpectNear(sphere.bounds().extents, {8, 8, 8});

    auto& box = object.AddComponent<BoxCollider>();
    box.SetSize({1, 2, 4});
    ExpectNear(box.bounds().extents, {1, 1, 1});

    GameObject& turned = engine.CreateObject("turned");
    turned.transform().SetRotation(AboutY(90));
    auto& capsule = turned.AddComponent<CapsuleCollider>();
    capsule.SetDirection(2);
    capsule.SetHeight(4.0f);
    capsule.SetRadius(0.5f);
    // Local Z turned about Y by 90 degrees runs along world X.
    ExpectNear(capsule.bounds().extents, {2.0f, 0.5f, 0.5f});
}

TEST_F(ColliderGeometry, ClosestPointOfColliderAndOfItsBounds) {
    GameObject& wall = engine.CreateObject("wall");
    wall.transform().SetRotation(AboutY(45));
    auto& box = wall.AddComponent<BoxCollider>();
    box.SetSize({2, 2, 2});
    const float diagonal = std::sqrt(2.0f);
    // Along the turned box's corner direction the box ends at sqrt(2); its bounds at (sqrt2, sqrt2).
    ExpectNear(box.ClosestPoint({5, 0, 0}), {diagonal, 0, 0});
    ExpectNear(box.ClosestPointOnBounds({5, 0, 5}), {diagonal, 0, diagonal});
    ExpectNear(box.ClosestPoint({0.2f, 0.1f, 0}), {0.2f, 0.1f, 0}); // a point inside is its own answer

    GameObject& ball = engine.CreateObject("ball");
    auto& sphere = ball.AddComponent<SphereCollider>();
    sphere.SetRadius(1.0f);
    ExpectNear(sphere.ClosestPoint({0, 3, 0}), {0, 1, 0});

    GameObject& body = engine.CreateObject("body");
    auto& capsule = body.AddComponent<CapsuleCollider>();
    capsule.SetHeight(3.0f);
    capsule.SetRadius(0.5f);
    ExpectNear(capsule.ClosestPoint({2, 0.5f, 0}), {0.5f, 0.5f, 0});
    ExpectNear(capsule.ClosestPoint({0, 5, 0}), {0, 1.5f, 0});

    LogCapture capture;
    capsule.SetDirection(3);
    EXPECT_EQ(capsule.direction(), 1);
    EXPECT_EQ(capture.Count(LogKind::Error), 1u);
}

// A capsule against a box is settled early when an end is within reach or the capsule is surely
// out of reach; the answer must be the full search's in every case, near touching and far along
// a long track included. The reference is that search, step by step.
float ReferenceBoxSquared(const CollisionShape& box, const Vector3& point) {
    const Vector3 local = glm::inverse(box.rotation) * (point - box.a);
    const Vector3 clamped = glm::clamp(local, -box.halfExtents, box.halfExtents);
    return SqrMagnitude(point - (box.a + box.rotation * clamped));
}

bool ReferenceCapsuleMeetsBox(const CollisionShape& capsule, const CollisionShape& box) {
    const Vector3 a = capsule.a, b = capsule.b;
    float low = 0.0f, high = 1.0f;
    for (int i = 0; i < 40; ++i) {
        const float third = (high - low) / 3.0f;
        const float m1 = low + third, m2 = high - third;
        if (ReferenceBoxSquared(box, a + (b - a) * m1) <= ReferenceBoxSquared(box, a + (b - a) * m2))
            high = m2;
        else
            low = m1;
    }
    const float t = (low + high) * 0.5f;
    const float nearest = std::min(
        {ReferenceBoxSquared(box, a + (b - a) * t), ReferenceBoxSquared(box, a), ReferenceBoxSquared(box, b)});
    const float reach = capsule.radius + box.radius;
    return nearest <= reach * reach + 1e-6f;
}

TEST(ShapeOverlapShortcuts, CapsuleAgainstBoxAnswersAsTheFullSearch) {
    Random random(11);
    int met = 0, missed = 0;
    for (int i = 0; i < 6000; ++i) {
        const float track = i % 2 == 0 ? 0.0f : 80000.0f;
        const Vector3 centre{random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f), track + random.Range(-1.0f, 1.0f)};
        const Quaternion turn = glm::normalize(Quaternion(random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f),
                                                          random.Range(-1.0f, 1.0f), random.Range(-1.0f, 1.0f)));
        const Vector3 half{random.Range(0.05f, 1.0f), random.Range(0.05f, 1.0f), random.Range(0.05f, 1.0f)};
        const CollisionShape box = CollisionShape::Box(centre, turn, half);
        const Vector3 start{random.Range(-3.0f, 3.0f), random.Range(-3.0f, 3.0f), track + random.Range(-3.0f, 3.0f)};
        const Vector3 along{random.Range(-2.0f, 2.0f), random.Range(-2.0f, 2.0f), random.Range(-2.0f, 2.0f)};
        const CollisionShape capsule = CollisionShape::Capsule(start, start + along, random.Range(0.0f, 0.6f));
        const bool expected = ReferenceCapsuleMeetsBox(capsule, box);
        (expected ? met : missed) += 1;
        ASSERT_EQ(ShapesOverlap(capsule, box), expected) << "case " << i;
        ASSERT_EQ(ShapesOverlap(box, capsule), expected) << "case " << i;
    }
    EXPECT_GT(met, 300);
    EXPECT_GT(missed, 300);
}

} // namespace
} // namespace engine
