/*
 * Checks when a bomb breaks the bodies around it. An explosion bursts the shown, still whole
 * bodies within its radius, and each keeps the blast point; a delayed one stays pending until
 * enough engine time has been stepped.
 */
#include <gtest/gtest.h>

#include "engine/fx/Bomb.h"
#include "engine/fx/BreakableBody.h"
#include "engine/loop/Engine.h"

namespace engine {
namespace {

class MeshBurst : public ::testing::Test {
protected:
    BreakableBody& Wall(const char* name, const Vector3& at) {
        GameObject& object = engine.CreateObject(name);
        object.transform().SetPosition(at);
        return object.AddComponent<BreakableBody>();
    }

    Engine engine;
};

TEST_F(MeshBurst, BombBurstsShownBodiesInReachAtItsPosition) {
    BreakableBody& hit = Wall("hit", {0, 0, 10});
    BreakableBody& hidden = Wall("hidden", {0, 0, 10.5f});
    BreakableBody& far = Wall("far", {0, 0, 30});
    hidden.Hide();
    EXPECT_FALSE(hidden.isShown());

    GameObject& bombObject = engine.CreateObject("bomb");
    Bomb& bomb = bombObject.AddComponent<Bomb>();
    bomb.SetRadius(3.0f);
    bombObject.transform().SetPosition({0.4f, 1.0f, 9.2f});
    // Distances from here are about 1.3 to hit and 1.7 to hidden, both inside radius 3, and about
    // 20.8 to far. Being hidden is thus the one thing that spares hidden.
    bomb.Explode();

    ASSERT_TRUE(hit.isBurst());
    EXPECT_EQ(hit.burst()->point, Vector3(0.4f, 1.0f, 9.2f));
    EXPECT_FALSE(hidden.isBurst()) << "a hidden body is not in the world to be blasted";
    EXPECT_FALSE(far.isBurst());
    ASSERT_EQ(bomb.explosions().size(), 1u);
    EXPECT_EQ(bomb.explosions()[0].burstCount, 1u);

    // A body in pieces does not burst again; showing the hidden one lets it burst.
    hidden.Show();
    bombObject.transform().SetPosition({0, 0, 11});
    // Both near bodies are in reach, but hit is already in pieces, so one burst is counted. A zero
    // delay needs no step.
    bomb.Explode(0.0f);
    EXPECT_EQ(hit.burst()->point, Vector3(0.4f, 1.0f, 9.2f));
    ASSERT_TRUE(hidden.isBurst());
    EXPECT_EQ(bomb.explosions()[1].burstCount, 1u);
}

TEST_F(MeshBurst, DelayedExplosionGoesOffAfterItsScaledTime) {
    BreakableBody& wall = Wall("wall", {0, 0, 0});
    Bomb& bomb = engine.CreateObject("bomb").AddComponent<Bomb>();
    engine.Step(1.0 / 60.0);
    bomb.Explode(0.5f);
    // 0.5 s is 30 frames of 1/60 s: 29 leave the bomb pending and the next sets it off.
    engine.RunFrames(29);
    EXPECT_FALSE(wall.isBurst());
    EXPECT_EQ(bomb.pendingCount(), 1u);
    engine.Step(1.0 / 60.0);
    EXPECT_TRUE(wall.isBurst());
    EXPECT_EQ(bomb.pendingCount(), 0u);
}

TEST_F(MeshBurst, CopiesOfAWallStartIntact) {
    BreakableBody& wall = Wall("wall", {0, 0, 0});
    EXPECT_TRUE(wall.Burst({1, 2, 3}));
    EXPECT_FALSE(wall.Burst({4, 5, 6}));
    // Made from a wall that has already burst, so the burst state must not be copied along.
    auto& copy = engine.Instantiate(wall);
    EXPECT_FALSE(copy.isBurst());
    EXPECT_EQ(wall.burst()->frame, engine.time().frameCount);
}

} // namespace
} // namespace engine
