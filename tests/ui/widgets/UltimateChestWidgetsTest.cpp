// The ultimate chest's counter and pop-up: progress texts and slider from the remote target (half
// to even, a target of 0), the tap's request, and reward rows reused by index.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "WidgetWorld.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "engine/log/Log.h"
#include "engine/ui/Button.h"
#include "engine/ui/Slider.h"
#include "net/FirebaseRemoteConfigService.h"
#include "ui/control/StartScreenCommand.h"
#include "ui/widgets/UIUltimateChestCounter.h"
#include "ui/widgets/UIUltimateChestPopup.h"
#include "ui/widgets/UltimateChestRewards.h"

namespace {

using namespace widget_test;

// The chests' reward row, reduced to what the pop-up asks of it.
class RecordingRow final : public engine::ComponentOf<RecordingRow, ui::UltimateChestRewardRow> {
public:
    // Declaring the copy constructor suppresses the implicit default one, which AddComponent needs
    // when it is called without arguments, so both are spelled out.
    RecordingRow() = default;
    RecordingRow(const RecordingRow&) = default;
    // A reused row overwrites its earlier reward, so shown tells which entry the row was last
    // filled with.
    void Init(const ui::ChestReward& reward) override { shown = reward; }
    ui::ChestReward shown;
};

// Entry i has the minimum i + 1, so Rewards(3) gives 1, 2 and 3. The minimum identifies the entry
// and is never 0, which VisibleMinimums uses for a hidden row. The types cycle through 0 to 4.
std::string Rewards(int count) {
    std::string json = R"({"Rewards":[)";
    for (int i = 0; i < count; ++i)
        json += (i ? "," : "") + std::string(R"({"RewardType":)") + std::to_string(i % 5) +
                R"(,"MinValue":)" + std::to_string(i + 1) + R"(,"MaxValue":50})";
    return json + "]}";
}

class UltimateChestTest : public WidgetWorld {
protected:
    // The boss count lives in the season profile.
    UltimateChestTest() { SeasonOn(); }
    // A test sets the remote values and the boss count before it places the counter or opens the
    // pop-up, because the views read them at that moment.
    void Remote(const std::string& target, const std::string& rewards) {
        net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues(
            {{"max_boss_death_count", target}, {"ultimate_chest_rewards", rewards}});
    }
    // A template, because the counter and the pop-up have the same progress fields, and one
    // function can fill either.
    template <class Widget> void FillProgress(Widget& widget, engine::GameObject& root) {
        widget.currentBossDeathText = &Label(root, "Current").gameObject().AddComponent<ui::TextComponent>();
        // The text component sits on the label's own object and finds its Text there. The word
        // template is required because the type of widget depends on the parameter.
        widget.currentBossDeathText->text =
            widget.currentBossDeathText->gameObject().template GetComponent<engine::Text>();
        widget.targetBossDeathText = &Label(root, "Target").gameObject().AddComponent<ui::TextComponent>();
        widget.targetBossDeathText->text =
            widget.targetBossDeathText->gameObject().template GetComponent<engine::Text>();
        widget.slider = &root.CreateChild("Slider").AddComponent<engine::Slider>();
    }
    ui::UIUltimateChestCounter& PlaceCounter() {
        engine::GameObject& root = engine.CreateObject("Counter");
        root.SetActive(false);
        auto& counter = root.AddComponent<ui::UIUltimateChestCounter>();
        FillProgress(counter, root);
        auto& button = root.AddComponent<ui::ButtonComponent>();
        button.button = &root.AddComponent<engine::Button>();
        counter.button = &button;
        // The counter fills its texts and slider when it is enabled, so this comes after all the
        // fields are set.
        root.SetActive(true);
        return counter;
    }
    ui::UIUltimateChestPopup& PlacePopup() {
        engine::GameObject& root = engine.CreateObject("Popup");
        // Unlike the counter, the pop-up is returned inactive: UpdateView opens it, and it
        // refreshes only a pop-up that is closed.
        root.SetActive(false);
        auto& popup = root.AddComponent<ui::UIUltimateChestPopup>();
        FillProgress(popup, root);
        popup.subtitleFormat = "Defeat {0} bosses";
        popup.subtitle = &Label(root, "Subtitle").gameObject().AddComponent<ui::TextComponent>();
        popup.subtitle->text = popup.subtitle->gameObject().GetComponent<engine::Text>();
        engine::GameObject& rows = root.CreateChild("Rows");
        auto& container = rows.AddComponent<ui::LayoutContainerComponent>();
        container.container = &rows.transform();
        popup.layoutContainerComponent = &container;
        // The fixture owns the template because the pop-up only refers to it and needs it whenever
        // rows are added. A second PlacePopup in one test would free the template of the first.
        m_rowTemplate = engine.CreateTemplate("Row");
        popup.rewardItemComponent = &m_rowTemplate->AddComponent<RecordingRow>();
        auto& close = root.CreateChild("Close").AddComponent<ui::ButtonComponent>();
        close.button = &close.gameObject().AddComponent<engine::Button>();
        popup.close = &close;
        return popup;
    }
    // Lists the rows in container order with 0 for a hidden one, so one comparison covers order,
    // content and visibility. The cast to a reference throws if a row is not a RecordingRow.
    static std::vector<int> VisibleMinimums(ui::UIUltimateChestPopup& popup) {
        std::vector<int> shown;
        for (const auto& row : popup.layoutContainerComponent->Components())
            shown.push_back(row->gameObject().activeSelf()
                                ? static_cast<int>(dynamic_cast<RecordingRow&>(*row).shown.MinValue)
                                : 0);
        return shown;
    }

private:
    std::unique_ptr<engine::GameObject> m_rowTemplate;
};

TEST_F(UltimateChestTest, TheCounterShowsCountsAndSliderFromTheRemoteTarget) {
    // Targets round half to even, so "2.5" becomes 2 and "3.5" becomes 4. The slider divides by
    // the rounded target: 1 of 2 gives 0.5, where 1 of 2.5 would give 0.4. A target of 0 or less
    // gives 0 without a division, and 5 of 2 is capped at 1.
    const struct {
        const char* target;
        int current;
        const char* targetText;
        float slider;
    } cases[] = {{"10", 4, "10", 0.4f}, {"2.5", 1, "2", 0.5f}, {"3.5", 1, "4", 0.25f},
                 {"0", 3, "0", 0.0f},   {"-2", 3, "-2", 0.0f}, {"2", 5, "2", 1.0f}};
    for (const auto& c : cases) {
        Remote(c.target, "");
        Record().SetCF_UltimateBossDeathCount(c.current);
        ui::UIUltimateChestCounter& counter = PlaceCounter();
        EXPECT_EQ(counter.targetBossDeathText->Text().text(), c.targetText) << c.target;
        // The current count is not capped: with 5 kills for a target of 2 the text still reads 5.
        EXPECT_EQ(counter.currentBossDeathText->Text().text(), std::to_string(c.current));
        EXPECT_FLOAT_EQ(counter.slider->value(), c.slider) << c.target;
    }
}

TEST_F(UltimateChestTest, ATapAsksTheParentForThePopup) {
    Remote("10", "");
    ui::UIUltimateChestCounter& counter = PlaceCounter();
    std::vector<ui::StartScreenCommand> asked;
    counter.AddEventListener(
        Selvane::ChangedEventHandler::From([&](Selvane::Observable*, const Selvane::ERespond& respond) {
            EXPECT_EQ(respond.Kind<Selvane::StreamEventType>(), Selvane::StreamEventType::Global_PostData_UI);
            asked.push_back(engine::As<Selvane::Pack>(respond.Data()).At<ui::StartScreenCommand>(0));
        }));
    counter.button->Button().Press();
    EXPECT_EQ(asked, std::vector<ui::StartScreenCommand>{ui::StartScreenCommand::ShowUltimateChestTooltip});
    // A disabled counter no longer listens to its button, so the second press asks for nothing.
    counter.gameObject().SetActive(false);
    counter.button->Button().Press();
    EXPECT_EQ(asked.size(), 1u);
}

TEST_F(UltimateChestTest, ThePopupReusesRowsByIndexAndAddsOnlyTheShortfall) {
    Remote("10", Rewards(3));
    Record().SetCF_UltimateBossDeathCount(4);
    ui::UIUltimateChestPopup& popup = PlacePopup();
    popup.UpdateView({});
    EXPECT_EQ(VisibleMinimums(popup), (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(popup.subtitle->Text().text(), "Defeat 10 bosses");
    EXPECT_FLOAT_EQ(popup.slider->value(), 0.4f);

    // Open again while open: nothing is refreshed.
    Remote("10", Rewards(5));
    // The pop-up is still open, so the five configured rewards are not read and three rows remain.
    popup.UpdateView({});
    EXPECT_EQ(VisibleMinimums(popup).size(), 3u);

    popup.close->Button().Press();
    EXPECT_FALSE(popup.gameObject().activeSelf());
    popup.UpdateView({});
    // The close button made the pop-up inactive, so this opening refreshes it: three rows are
    // filled again and two are added.
    EXPECT_EQ(VisibleMinimums(popup), (std::vector<int>{1, 2, 3, 4, 5}));

    popup.gameObject().SetActive(false);
    Remote("10", Rewards(2));
    popup.UpdateView({});
    // Surplus rows are hidden and not removed, so the container keeps five rows and a longer list
    // can use them again.
    EXPECT_EQ(VisibleMinimums(popup), (std::vector<int>{1, 2, 0, 0, 0}));
}

TEST_F(UltimateChestTest, ARewardListThatIsNotOneShowsNoRowsButTheProgress) {
    // A valid list comes first so that two rows exist, which the broken list then has to hide.
    Remote("3", Rewards(2));
    Record().SetCF_UltimateBossDeathCount(1);
    ui::UIUltimateChestPopup& popup = PlacePopup();
    popup.UpdateView({});
    popup.gameObject().SetActive(false);
    // The text breaks off inside an entry and also has a word where the reward type is a number.
    Remote("3", "{\"Rewards\": [ {\"RewardType\": \"many\"");
    engine::LogCapture log;
    popup.UpdateView({});
    EXPECT_EQ(VisibleMinimums(popup), (std::vector<int>{0, 0}));
    // The progress does not depend on the reward list, so the target is filled in even when the
    // list is refused.
    EXPECT_EQ(popup.targetBossDeathText->Text().text(), "3");
    EXPECT_TRUE(log.Contains("not a reward list", engine::LogKind::Warning));
    // The warning says what is wrong without repeating the configured text in the log.
    EXPECT_FALSE(log.Contains("many", engine::LogKind::Warning));
}

} // namespace
