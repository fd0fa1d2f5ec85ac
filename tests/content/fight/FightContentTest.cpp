// The fight's stored data and templates: the bosses database holds templates that load (the boss
// takes its model modulo their number), the platform has walls, a boss and every part the fight
// controller reaches, and the win screen's claimer is active with its markers in order.

#include <gtest/gtest.h>

#include "content/Content.h"
#include "content/fight/FightContent.h"
#include "engine/animation/Animator.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "run/fight/BossesDatabase.h"
#include "run/fight/Kombat.h"
#include "run/fight/WinScreen.h"

namespace {

// Loads the fight's assets through the engine's resources and checks their wiring without playing
// a fight. The fixture registers the content first, since the loads by path depend on it. From the
// loaded database, platform or screen, each test follows the references down to the parts and
// fails where one is absent.
class FightContentTest : public ::testing::Test {
protected:
    FightContentTest() { content::RegisterAll(engine); }
    engine::Resources& Resources() { return engine.System<engine::Resources>(); }
    engine::Engine engine;
};

TEST_F(FightContentTest, TheBossesDatabaseHoldsLoadableModels) {
    auto bosses = Resources().Load<run::BossesDatabase>(run::BossesDatabase::kPath);
    ASSERT_NE(bosses, nullptr);
    // An empty list would skip the loop and pass without testing a model; it would also leave
    // nothing to take a modulo by.
    ASSERT_FALSE(bosses->Bosses.empty());
    for (const std::string& path : bosses->Bosses) {
        engine::GameObject* model = Resources().Load<engine::GameObject>(path);
        ASSERT_NE(model, nullptr) << path;
        // A model that loads is not enough: it needs an animator somewhere in its hierarchy.
        EXPECT_NE(model->GetComponentInChildren<engine::Animator>(true), nullptr) << path;
    }
}

TEST_F(FightContentTest, ThePlatformCarriesEveryPartOfTheFight) {
    auto* kombat = Resources().Load<run::Kombat>(content::fightpaths::kCatFightPlatform);
    ASSERT_NE(kombat, nullptr);
    EXPECT_NE(kombat->SplPositioner(), nullptr);
    EXPECT_NE(kombat->HealthCtrl(), nullptr);
    ASSERT_NE(kombat->RunSpline(), nullptr);
    // Asserted and not just expected, because the walls are read through this pointer below.
    ASSERT_NE(kombat->WallCtrl(), nullptr);
    EXPECT_NE(kombat->FightBoss(), nullptr);
    EXPECT_NE(kombat->FightCamera(), nullptr);
    const auto walls = kombat->WallCtrl()->Walls();
    // Without at least one wall the loop below would check nothing.
    ASSERT_FALSE(walls.empty());
    for (run::WallObj* wall : walls) {
        ASSERT_NE(wall, nullptr);
        EXPECT_NE(wall->PowerText(), nullptr);
        EXPECT_NE(wall->WallBomb(), nullptr);
        EXPECT_NE(wall->Breakable(), nullptr);
    }
    EXPECT_NE(kombat->HealthCtrl()->MyHealthBar(), nullptr);
    EXPECT_NE(kombat->HealthCtrl()->EnemyHealthBar(), nullptr);
}

TEST_F(FightContentTest, TheWinScreenClaimerIsActiveWithItsMarkersInOrder) {
    auto* screen = Resources().Load<run::WinScreen>(content::fightpaths::kWinScreen);
    ASSERT_NE(screen, nullptr);
    auto* claimer = screen->gameObject().GetComponentInChildren<run::ClaimerViewer>(true);
    ASSERT_NE(claimer, nullptr);
    EXPECT_TRUE(claimer->gameObject().activeSelf());
    // Listed in the order they must stand from left to right: the pin, the starts of x3, x4 and
    // x5, then the pin's end point.
    const float xs[] = {claimer->Pin()->anchorMin().x, claimer->X3Start()->anchorMin().x,
                        claimer->X4Start()->anchorMin().x, claimer->X5Start()->anchorMin().x,
                        claimer->PinEndPoint()->anchorMin().x};
    // Five markers give four neighbouring pairs, i from 0 to 3. The comparison is strict, so two
    // markers at the same x fail: the stretch between them would have no width.
    for (int i = 0; i + 1 < 5; ++i)
        EXPECT_LT(xs[i], xs[i + 1]) << i;
    // The screen has to provide a variant for each index from 0 to 2.
    for (int v = 0; v < 3; ++v)
        EXPECT_NE(screen->Variant(v), nullptr) << v;
    EXPECT_FALSE(screen->ClaimButtons().empty());
    EXPECT_NE(screen->NoThanks(), nullptr);
    EXPECT_NE(screen->Next(), nullptr);
}

} // namespace
