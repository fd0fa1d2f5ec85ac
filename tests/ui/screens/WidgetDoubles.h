/*
 * Stands in for the widgets in both directions: a test pushes events to a screen through
 * FakeChannel::Send, and the calls a screen makes are kept in public counters and vectors for the
 * test to read. The recorders do no work of their own, so a check sees just what the screen asked
 * for, in call order. FakeUserStats also answers a query, for which AddStatsPanel builds the child
 * objects it looks up.
 */
#pragma once
// Doubles of the widgets the routed screens hold: observer channels that send what a test tells
// them, and recorders of the calls the screens make through the widget interfaces.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/observer/EComponent.h"
#include "core/observer/Pack.h"
#include "engine/math/Vector.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "ui/screens/ScreenWidgets.h"

namespace ui_tests {

// A widget that only reports: Send dispatches on its channel.
class FakeChannel : public engine::ComponentOf<FakeChannel, Selvane::EComponent> {
public:
    // Declaring the copy constructor removes the implicit default one, so both are written out
    // here and in the doubles below.
    FakeChannel() = default;
    FakeChannel(const FakeChannel&) = default;
    // A template, so a test can send any event enum the channel accepts; without data the event
    // carries an empty box.
    template <class E> void Send(E kind, engine::Boxed data = {}) {
        DispatchEvent(Selvane::ERespond(kind, std::move(data)));
    }
};

class FakeTapCatcher final : public engine::ComponentOf<FakeTapCatcher, FakeChannel>, public ui::ITapTarget {
public:
    FakeTapCatcher() = default;
    FakeTapCatcher(const FakeTapCatcher&) = default;
    // Read on each TapType call, so a test can change it after the component is placed.
    ui::TapTargetType type = ui::TapTargetType::TutorialScreen;
    ui::TapTargetType TapType() const override { return type; }
};

class FakePurchaser final : public engine::ComponentOf<FakePurchaser, FakeChannel>,
                            public ui::IStatsPurchaser {
public:
    FakePurchaser() = default;
    FakePurchaser(const FakePurchaser&) = default;
    void Init(float ampl) override { inits.push_back(ampl); }
    // One entry per Init call, so a test can check both how often the screen called and with which
    // amplifier.
    std::vector<float> inits;
};

class FakeLottery final : public engine::ComponentOf<FakeLottery, FakeChannel>, public ui::ILotteryPanel {
public:
    FakeLottery() = default;
    FakeLottery(const FakeLottery&) = default;
    void UpdateView() override { ++updates; }
    int updates = 0;
};

class FakeInfoLine final : public engine::ComponentOf<FakeInfoLine>, public ui::IInfoLine {
public:
    FakeInfoLine() = default;
    FakeInfoLine(const FakeInfoLine&) = default;
    void SetInfoText(const std::optional<std::string>& text) override { texts.push_back(text); }
    // Optional entries keep a call with no text apart from a call with an empty string.
    std::vector<std::optional<std::string>> texts;
};

class FakeMoney final : public engine::ComponentOf<FakeMoney>, public ui::IMoneyTracker {
public:
    FakeMoney() = default;
    FakeMoney(const FakeMoney&) = default;
    void DeactivateTracker() override { calls.push_back("DeactivateTracker"); }
    // The argument becomes part of the recorded name, so one list of strings holds both the order
    // of the calls and their values.
    void IsSeasonMode(bool season) override {
        calls.push_back(season ? "IsSeasonMode(true)" : "IsSeasonMode(false)");
    }
    std::vector<std::string> calls;
};

// Landing points: Power at (1, 2, 3), Health at (4, 5, 6); the view is the stats object's child
// of the stat's name.
class FakeUserStats final : public engine::ComponentOf<FakeUserStats>, public ui::IUserStats {
public:
    FakeUserStats() = default;
    FakeUserStats(const FakeUserStats&) = default;
    void ShowFinalPoints(std::int32_t points) override {
        calls.push_back("ShowFinalPoints(" + std::to_string(points) + ")");
    }
    void HideMe() override { calls.push_back("HideMe"); }
    void SwitchToTempStats() override { calls.push_back("SwitchToTempStats"); }
    // Returns the landing position first and the view's transform handle second; a caller reads
    // them by index. A stat other than Power gets the Health answer.
    engine::ObjectArray GetUIStatTargetInfo(run::StatKind stat) override {
        const bool power = stat == run::StatKind::Power;
        // Stays null when no child has the wanted name, and the handle is then made from null. The
        // search does not stop at a match, so with duplicate names the last child wins.
        engine::Transform* view = nullptr;
        for (std::size_t i = 0; i < gameObject().ChildCount(); ++i)
            if (gameObject().GetChild(i).name() == (power ? "Power" : "Health"))
                view = &gameObject().GetChild(i).transform();
        return {power ? engine::Vector3(1.0f, 2.0f, 3.0f) : engine::Vector3(4.0f, 5.0f, 6.0f),
                engine::Handle<engine::Transform>(view)};
    }
    std::vector<std::string> calls;
};

// A stats panel double under `parent`, with its Power and Health views as children.
inline FakeUserStats& AddStatsPanel(engine::GameObject& parent) {
    engine::GameObject& panel = engine::CreateUiObject(parent, "Stats").gameObject();
    auto& stats = panel.AddComponent<FakeUserStats>();
    // These names must match the strings GetUIStatTargetInfo compares with. The lookup runs at
    // call time, so adding the children after the component is fine.
    engine::CreateUiObject(panel, "Power");
    engine::CreateUiObject(panel, "Health");
    return stats;
}

} // namespace ui_tests
