#pragma once
// LeaderboardScreen: the season leaderboard window. Show wires its buttons, refreshes the list in
// two stages (the hot list from the service's memory, then the full list of Size rows) and stays
// subscribed to the service's data event until Hide. The player's own row (the key that names the
// signed-in user exactly) is marked and scrolled to; when the player is not among the rows, a hint
// tells how many boss wins would lift them past the last row. A newer refresh, Hide or the
// screen's destroy stops what an older refresh would still display. Owned by its scene object;
// main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/task/Cancellation.h"
#include "engine/task/Task.h"
#include "meta/LeaderboardService.h"
#include "meta/leaderboard/LeaderboardScrollView.h"

namespace engine {
class Button;
class GameObject;
class Text;
} // namespace engine

namespace meta {

class LeaderboardScreen final : public engine::ComponentOf<LeaderboardScreen> {
public:
    static constexpr const char* kTotalFormat = "Players: {0}";
    static constexpr const char* kScoreFormat = "Your score: {0}";
    static constexpr const char* kPlaceFormat = "Your place: {0}";

    LeaderboardScreen() = default;
    LeaderboardScreen(const LeaderboardScreen& other);

    // Set in content.
    engine::Handle<engine::Button> closeButton;
    engine::Handle<engine::Button> infoButton;
    engine::Handle<engine::Button> myResultButton;
    engine::Handle<ScrollView> scrollView;
    engine::Handle<engine::GameObject> root;
    engine::Handle<engine::GameObject> hintObject;
    std::string textPatternForBossLabel = "{0}";
    engine::Handle<engine::Text> valueLabel;
    engine::Handle<engine::Text> bossLabel;
    engine::Handle<engine::Text> rankLabel;

    void Show(std::function<void()> onClose = {});
    void Hide();
    // Both stages of a refresh; their display stops once a newer refresh or Hide cancels them.
    engine::Task<void> RefreshView();
    void OnDataUpdated();
    void OnMyResultClick();
    void OnCloseClick();

    const std::vector<LeaderboardCellData>& CellItems() const { return m_cellItems; }
    std::int32_t TotalSize() const { return m_totalSize; }
    bool IsSubscribed() const { return m_subscribed; }

    // The shown rows of the service's rows (best first): display names and the own-row mark.
    static std::vector<LeaderboardCellData> DisplayRows(const std::vector<LeaderboardEntry>& rows,
                                                        const std::string& userId);
    // How many further boss wins lift `seasonValue` above `target` when the next win is worth
    // bossDeathCount + 2 and each later one one more; at least 1. Exact and bounded for any input.
    static std::int64_t BossWinsNeeded(std::int64_t seasonValue, std::int32_t bossDeathCount,
                                       std::int64_t target);

    void OnDestroy() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    engine::Task<bool> LoadRows(std::int32_t count, std::shared_ptr<engine::CancellationTokenSource> source);
    void ShowMyResult(const std::vector<LeaderboardCellData>& display);
    void ShowBossHint(const LeaderboardCellData& lastRow);
    void SetLabel(engine::Handle<engine::Text>& label, const std::string& text);

    std::function<void()> m_onClose;
    std::int32_t m_totalSize = 0;
    std::vector<LeaderboardCellData> m_cellItems;
    std::shared_ptr<engine::CancellationTokenSource> m_load;
    bool m_subscribed = false;
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

// LeaderboardStatusListener: shows its object (by default its button's) only while the
// leaderboard is active; Construct sets what its button does. Owned by its scene object; main
// thread only.
class LeaderboardStatusListener final : public engine::ComponentOf<LeaderboardStatusListener> {
public:
    LeaderboardStatusListener() = default;
    LeaderboardStatusListener(const LeaderboardStatusListener& other) = default;

    // Set in content.
    engine::Handle<engine::Button> button;
    engine::Handle<engine::GameObject> otherObject;
    engine::Handle<engine::Text> timeLeftText;
    engine::Handle<engine::GameObject> timeLeftTextGo;

    void Construct(std::function<void()> clickAction);

    void Awake() override;
    void Update() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;
};

} // namespace meta
