/*
 * Runs the bonus chest claim as a chain of callbacks: OnClaimClicked checks the conditions and
 * asks the manager to collect, OnBonusChestCollected turns the returned id into a Chest and asks
 * for its release, and OnBonusChestReleased hands that chest to the reward screen. The spinner
 * shown at the click stays up across both requests, and each way out hides it and deactivates the
 * screen. Callbacks hold a Handle instead of this, so one that arrives after the screen is
 * destroyed does nothing.
 */
#include "meta/chests/ui/UIBonusChestScreen.h"

#include "core/utils/HiddenStrings.h"
#include "data/user/UserDataStore.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "meta/chests/ChestsManager.h"
#include "meta/chests/ui/ChestUi.h"
#include "net/ConnectionService.h"
#include "ui/screens/SystemDialogScreen.h"

namespace meta::chests {
namespace {

inline constexpr auto kMissingTitle = core::HiddenStrings::Hide("Bonus chest");
inline constexpr auto kMissingText = core::HiddenStrings::Hide("The bonus chest could not be found.");
inline constexpr auto kReleaseTitle = core::HiddenStrings::Hide("Bonus chest");
inline constexpr auto kReleaseText = core::HiddenStrings::Hide("The bonus chest could not be opened yet.");
inline constexpr auto kFailedTitle = core::HiddenStrings::Hide("Bonus chest");
inline constexpr auto kFailedFormat = core::HiddenStrings::Hide("The bonus chest is not available ({0}).");

// Whether the last statistics still offer the bonus chest (none: not qualifying).
bool Qualifies() {
    const auto& stats = net::ConnectionService::Instance().recentStatResponse;
    // A missing response, a missing result and an existing last chest each mean no; otherwise the
    // boss count from the user data store decides, 0 failing and 1 passing.
    if (!stats || !stats->result || stats->result->HasLastChest())
        return false;
    return DudirIvazidazi::PlayerData::UserDataStore::Instance().Data->CF_BossDeathCount() >= 1;
}

} // namespace

void UIBonusChestScreen::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(claim);
    visitor.Visit(loading);
}

// The incoming data goes only to the base class; the view itself needs nothing but a hidden
// spinner.
void UIBonusChestScreen::UpdateView(const ui::ObjectArray& data) {
    AUIScr::UpdateView(data);
    HideLoading();
}

void UIBonusChestScreen::OnEnable() {
    if (ui::ButtonComponent* button = claim.Get())
        button->Button().onClick().AddListener(this, &UIBonusChestScreen::OnClaimClicked);
}

void UIBonusChestScreen::OnDisable() {
    if (ui::ButtonComponent* button = claim.Get())
        button->Button().onClick().RemoveListener(this, &UIBonusChestScreen::OnClaimClicked);
}

void UIBonusChestScreen::HideLoading() {
    if (ui::LoadingComponent* spinner = loading.Get())
        spinner->Hide();
}

void UIBonusChestScreen::OnClaimClicked() {
    if (ui::LoadingComponent* spinner = loading.Get())
        spinner->Show();
    // Checked at the click and not on opening, so statistics that arrived in between count.
    if (!Qualifies()) {
        HideLoading();
        gameObject().SetActive(false);
        return;
    }
    engine::Handle<UIBonusChestScreen> self(this);
    ChestsManager::Instance().TryToCollectBonusChest(
        [self](const std::string& chestId) {
            if (UIBonusChestScreen* screen = self.Get())
                screen->OnBonusChestCollected(chestId);
        },
        [self](std::int64_t code) {
            if (UIBonusChestScreen* screen = self.Get())
                screen->OnBonusChestFailed(code);
        });
}

// The manager passes only an id, so the record is looked up in recentStatResponse; that must
// already hold the new chest when this callback runs, or the claim ends in the missing chest
// dialog.
void UIBonusChestScreen::OnBonusChestCollected(const std::string& chestId) {
    const auto& stats = net::ConnectionService::Instance().recentStatResponse;
    const net::ChestResponse* found = nullptr;
    if (stats && stats->result)
        for (const net::ChestResponse& record : stats->result->runner_chests)
            if (record.id == chestId) {
                found = &record;
                break;
            }
    std::optional<Chest> chest;
    if (found) {
        // A record the converter rejects is handled like an absent one: chest stays empty and the
        // missing chest dialog follows.
        try {
            chest = ChestResponseConverter::ToChest(*found, std::nullopt);
        } catch (const std::invalid_argument&) {
            chest.reset();
        }
    }
    if (!chest) {
        CloseWithDialog(kMissingTitle.Text(), kMissingText.Text());
        return;
    }
    engine::Handle<UIBonusChestScreen> self(this);
    ChestsManager::Instance().TryReleaseChest(
        *chest,
        [self](const Chest& released) {
            if (UIBonusChestScreen* screen = self.Get())
                screen->OnBonusChestReleased(released);
        },
        [self] {
            if (UIBonusChestScreen* screen = self.Get())
                screen->OnBonusChestReleaseFailed();
        },
        false, true);
}

void UIBonusChestScreen::OnBonusChestReleased(const Chest& chest) {
    HideLoading();
    gameObject().SetActive(false);
    chest_ui::PostUi({ui::UIScrType::ChestReward, Selvane::Pack::Of(chest)});
}

void UIBonusChestScreen::OnBonusChestReleaseFailed() {
    CloseWithDialog(kReleaseTitle.Text(), kReleaseText.Text());
}

void UIBonusChestScreen::OnBonusChestFailed(std::int64_t code) {
    CloseWithDialog(kFailedTitle.Text(), engine::Format(kFailedFormat.Text(), code));
}

// Takes both strings by value so they can be moved into the request; the screen is already
// inactive when the dialog is posted.
void UIBonusChestScreen::CloseWithDialog(std::string title, std::string description) {
    HideLoading();
    gameObject().SetActive(false);
    chest_ui::PostUi({ui::UIScrType::SystemDialog,
                      Selvane::Pack::Of(ui::SystemDialogRequest{std::move(title), std::move(description), nullptr})});
}

} // namespace meta::chests
