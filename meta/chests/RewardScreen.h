#pragma once
// RewardScreen: the end-of-run screen that claims the ultimate chest straight through the REST
// client: the chest waiting in the last statistics (or a new one once enough ultimate bosses are
// beaten), start opening, open, the release record in the journal and the credit (both left to
// the chests manager, which sends the record until it is written and credits once, whether or
// not this screen is still there), the reward display, the profile reset that keeps a few
// properties, and fresh statistics. Every failure sends one report, writes the step statuses to
// the error panel, deactivates the screen and calls the failure callback; nothing of a failed or
// replaced claim calls back into the screen. Owned by its scene object; main thread only.

#include <array>
#include <functional>
#include <optional>
#include <string>

#include "core/observer/EComponent.h"
#include "engine/object/Handle.h"
#include "meta/chests/Chest.h"
#include "meta/chests/UltimateChestErrorScreen.h"
#include "meta/chests/UltimateChestReport.h"
#include "meta/chests/ui/UIChestRewardScreen.h"
#include "net/BackendModels.h"
#include "ui/kit/BaseComponent.h"

namespace meta::chests {

class RewardScreen final : public engine::ComponentOf<RewardScreen, Selvane::EComponent> {
public:
    using Callback = std::function<void()>;

    RewardScreen() = default;
    RewardScreen(const RewardScreen&) = default;

    // Set in content.
    engine::Handle<ui::BaseComponent> loadingScreen;
    engine::Handle<ChestRewardScr> rewardScreen;
    engine::Handle<UltimateChestReport> ultimateChestReport;
    engine::Handle<UltimateChestErrorScreen> ultimateChestErrorScreen;

    // Keeps both callbacks, shows the loading overlay and hides the reward display (a claim still
    // running is forgotten first).
    void Init(Callback onCompleted, Callback onFailed);
    void TryCollectUltimateChest();
    void Hide();

    // Reads the kept properties, resets and reloads the profile, writes them back and saves.
    void ResetProfileKeepingProgress();

    void OnDestroy() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void ReportNotEnoughBosses(std::int32_t deathCount, std::int32_t neededCount);
    void RequestUltimateChest();
    void CollectChest(const net::ChestResponse& record, net::SecureResponseInfo info);
    void StartOpeningUltimateChest(const Chest& chest, net::SecureResponseInfo info);
    void OpenUltimateChest(const Chest& chest, net::SecureResponseInfo info);
    void OnUltimateChestOpened(Chest chest, const net::SecureOpenJarResponse& answer,
                               net::SecureResponseInfo info);
    void SendReleasedLog(const Chest& chest);
    void GrantUltimateChestRewards(const Chest& chest);
    void RefreshStats();
    void OnRewardScreenHidden();

    // The common end of every failure: report sent by the caller; statuses when given.
    void Fail(const std::string& what, const std::optional<std::array<std::string, 3>>& statuses);
    void SetStatuses(const std::string& a, const std::string& b, const std::string& c);
    void ShowLoading(bool shown);
    void DetachRewardScreen();
    UltimateChestReport* Report() const { return ultimateChestReport.Get(); }
    // Whether the claim `claim` is still the current one (not failed, replaced or destroyed).
    bool IsCurrent(int claim) const { return claim == m_claim; }

    Callback onCompleted;
    Callback onFailed;
    // Counts claims: callbacks of an earlier claim see another number and do nothing.
    int m_claim = 0;
};

} // namespace meta::chests
