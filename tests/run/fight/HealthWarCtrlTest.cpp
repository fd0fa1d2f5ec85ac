// The health war: bars hidden at creation, popped in full at the war's start, fills as fractions
// of the starting lives, a second war replacing the full lives, popped out at the end.

#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/ui/Image.h"
#include "run/fight/HealthWarCtrl.h"

namespace {

class HealthWarCtrlTest : public ::testing::Test {
protected:
    HealthWarCtrlTest() {
        auto& root = engine.CreateObject("HealthWar");
        root.SetActive(false);
        my = &MakeBar(root, "MyBar");
        enemy = &MakeBar(root, "EnemyBar");
        war = &root.AddComponent<run::HealthWarCtrl>();
        war->SetBars(my, enemy);
        root.SetActive(true);
    }

    run::HealthBar& MakeBar(engine::GameObject& parent, const char* name) {
        auto& object = engine.CreateObject(name, &parent);
        auto& bar = object.AddComponent<run::HealthBar>();
        bar.SetLifeBar(&object.AddComponent<engine::Image>());
        return bar;
    }
    static float Fill(const run::HealthBar* bar) { return bar->LifeBar()->fillAmount(); }
    static float Scale(const run::HealthBar* bar) { return bar->transform().localScale().x; }

    engine::Engine engine;
    run::HealthBar* my = nullptr;
    run::HealthBar* enemy = nullptr;
    run::HealthWarCtrl* war = nullptr;
};

TEST_F(HealthWarCtrlTest, BarsAreHiddenUntilTheWarAndPopInFull) {
    EXPECT_EQ(Scale(my), 0.0f);
    EXPECT_EQ(Scale(enemy), 0.0f);
    my->LifeBar()->SetFillAmount(0.3f);

    war->OnStartWar(20.0f, 10.0f);
    EXPECT_FLOAT_EQ(Fill(my), 1.0f);
    EXPECT_FLOAT_EQ(Fill(enemy), 1.0f);
    engine.RunFrames(20); // part way: out-back overshoots past 1 before settling
    EXPECT_GT(Scale(my), 0.0f);
    engine.RunFrames(20);
    EXPECT_FLOAT_EQ(Scale(my), 1.0f);
    EXPECT_FLOAT_EQ(Scale(enemy), 1.0f);
}

TEST_F(HealthWarCtrlTest, FillsAreLifeOverStartingLife) {
    war->OnStartWar(20.0f, 10.0f);
    war->OnMyLifeChange(5.0f);
    war->OnEnemyLifeChange(0.0f);
    EXPECT_FLOAT_EQ(Fill(my), 0.25f);
    EXPECT_FLOAT_EQ(Fill(enemy), 0.0f);

    // A second war replaces both full lives and fills both bars again.
    war->OnStartWar(8.0f, 4.0f);
    EXPECT_FLOAT_EQ(Fill(my), 1.0f);
    EXPECT_FLOAT_EQ(Fill(enemy), 1.0f);
    war->OnMyLifeChange(2.0f);
    war->OnEnemyLifeChange(3.0f);
    EXPECT_FLOAT_EQ(Fill(my), 0.25f);
    EXPECT_FLOAT_EQ(Fill(enemy), 0.75f);
}

TEST_F(HealthWarCtrlTest, GameOverPopsBothBarsOut) {
    war->OnStartWar(11.0f, 10.0f);
    engine.RunFrames(40);
    war->OnGameOver();
    engine.RunFrames(40);
    EXPECT_FLOAT_EQ(Scale(my), 0.0f);
    EXPECT_FLOAT_EQ(Scale(enemy), 0.0f);
}

} // namespace
