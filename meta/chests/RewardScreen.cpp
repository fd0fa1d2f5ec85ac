/*
 * Takes the player through claiming the ultimate chest: get it, start opening it, open it, have
 * its release recorded, then show the rewards and reset the profile. Each step starts the next
 * from its success answer, and the chest travels along by value until its rewards are filled in.
 * Init must come before TryCollectUltimateChest, because it stores the two callbacks and opens a
 * new claim number. Every request remembers that number, and an answer that returns under a newer
 * one is dropped. Failures end in Fail, while success ends when the reward view is hidden.
 * Recording and crediting belong to ChestsManager, so they go on without this screen.
 */
#include "meta/chests/RewardScreen.h"

#include <algorithm>
#include <array>
#include <vector>

#include "data/profile/Profile.h"
#include "data/spots/SpotNames.h"
#include "data/user/UserDataStore.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "meta/chests/ChestsManager.h"
#include "net/ConnectionService.h"
#include "net/FirebaseRemoteConfigService.h"
#include "net/WebRequestHandler.h"

namespace meta::chests {
namespace {

using Services::Spots::SpotNames;
constexpr const char* kRewardLog = "RewardScreen: ";

// Outside debug builds nothing is logged, so there a failure shows only in the reports and the
// status texts.
void WarnDebug(const std::string& text) {
    if (engine::Engine::Require().IsDebugBuild())
        engine::Log::Warning(kRewardLog + text);
}

// The info as a log line names it: its code only. Bodies, and exception messages that may quote
// received values, stay out of the log.
std::string DescribeInfo(const net::SecureResponseInfo& info) {
    return "code " + std::to_string(info.Code);
}

} // namespace

void RewardScreen::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(loadingScreen);
    visitor.Visit(rewardScreen);
    visitor.Visit(ultimateChestReport);
    visitor.Visit(ultimateChestErrorScreen);
}

// Moving the claim number on makes answers still under way stale, and detaching keeps the reward
// view, which may outlive this screen, from calling into it.
void RewardScreen::OnDestroy() {
    ++m_claim;
    DetachRewardScreen();
}

// Prepares a claim but sends nothing. The number moves on first, so a request left from an earlier
// claim cannot reach the new callbacks: an answer that captured 4 is ignored once the number is 5.
void RewardScreen::Init(Callback completed, Callback failed) {
    ++m_claim;
    // A handler left by an earlier claim would take the hide below for a finished claim.
    DetachRewardScreen();
    onCompleted = std::move(completed);
    onFailed = std::move(failed);
    ShowLoading(true);
    if (ChestRewardScr* view = rewardScreen.Get())
        view->Hide();
}

void RewardScreen::Hide() {
    gameObject().SetActive(false);
}

void RewardScreen::ShowLoading(bool shown) {
    if (ui::BaseComponent* loading = loadingScreen.Get())
        loading->ShowHide(shown);
}

// The listener is found by binding the same object and method again, so both must match the Add in
// GrantUltimateChestRewards. Also called when no listener was added, as on the first Init.
void RewardScreen::DetachRewardScreen() {
    if (ChestRewardScr* view = rewardScreen.Get())
        view->OnHide.Remove(engine::Listener<void()>::Bind(this, &RewardScreen::OnRewardScreenHidden));
}

// The three texts follow the order of the requests: getting the chest, starting to open it,
// opening it.
void RewardScreen::SetStatuses(const std::string& a, const std::string& b, const std::string& c) {
    if (UltimateChestErrorScreen* panel = ultimateChestErrorScreen.Get())
        panel->SetRequestsStatus(a, b, c);
}

// The common end of a failed claim. The claim number moves on first, so no later answer can
// continue the claim, and the hide listener goes before anything else happens, so a hidden view
// cannot report completion after failure. Without statuses the panel keeps the texts it last got.
// onFailed runs last, so whatever it does to this screen, such as starting another claim, is not
// undone here.
void RewardScreen::Fail(const std::string& what, const std::optional<std::array<std::string, 3>>& statuses) {
    ++m_claim;
    WarnDebug(what);
    DetachRewardScreen();
    if (statuses)
        SetStatuses((*statuses)[0], (*statuses)[1], (*statuses)[2]);
    gameObject().SetActive(false);
    if (onFailed)
        onFailed();
}

void RewardScreen::TryCollectUltimateChest() {
    const auto& stats = net::ConnectionService::Instance().recentStatResponse;
    // An answer without a result or without chests reads as holding none.
    if (stats && stats->result) {
        // A chest the player already holds is used before a new one is asked for, and without the
        // boss count check below. A claim that broke off after the chest was granted can therefore
        // be taken up again once the statistics list that chest.
        const auto& chests = stats->result->runner_chests;
        const auto found = std::find_if(chests.begin(), chests.end(), [](const net::ChestResponse& record) {
            return record.type == net::JarTypeName(net::JarType::ultimate);
        });
        if (found != chests.end()) {
            // No request was made for this chest, so an empty info goes along; a report about an
            // unreadable record then carries only the exception message.
            CollectChest(*found, {});
            return;
        }
    }
    // The setting is a double and is rounded to a whole count before comparing. With 3 needed, 2
    // deaths end the claim with a report, while 3 deaths request the chest.
    const std::int32_t needed = engine::Mathf::RoundToInt(
        net::FirebaseRemoteConfigService::Instance().GetDoubleValues(SpotNames::Game::MaxBothDeathCount));
    const std::int32_t deaths = DudirIvazidazi::PlayerData::UserDataStore::Instance().Data->CF_UltimateBossDeathCount();
    if (deaths < needed)
        ReportNotEnoughBosses(deaths, needed);
    else
        RequestUltimateChest();
}

void RewardScreen::ReportNotEnoughBosses(std::int32_t deathCount, std::int32_t neededCount) {
    if (UltimateChestReport* report = Report())
        report->SendNotEnoughBossesReport(deathCount, neededCount);
    Fail("not enough ultimate bosses beaten: " + std::to_string(deathCount) + " of " + std::to_string(neededCount),
         std::nullopt);
}

void RewardScreen::RequestUltimateChest() {
    ShowLoading(true);
    const int claim = m_claim;
    // The callbacks hold a handle instead of a bare pointer, because the answer may come after
    // this screen is destroyed; Get then gives null and the answer is ignored.
    engine::Handle<RewardScreen> self(this);
    net::WebRequestHandler::Instance().SecureGetPremiumJar(
        net::SecureGetPremiumJarRequest(net::JarType::ultimate),
        [self, claim](const net::SecureGetJarResponse& answer, const net::SecureResponseInfo& info) {
            if (RewardScreen* screen = self.Get(); screen && screen->IsCurrent(claim))
                screen->CollectChest(answer.chest, info);
        },
        [self, claim](const net::SecureResponseInfo& info) {
            RewardScreen* screen = self.Get();
            if (!screen || !screen->IsCurrent(claim))
                return;
            if (UltimateChestReport* report = screen->Report())
                report->SendGetChestFailedReport(info);
            const auto& T = ChestRequestStatusTexts::Pending();
            screen->Fail("getting the ultimate chest failed: " + DescribeInfo(info),
                         std::array<std::string, 3>{ChestRequestStatusTexts::Failed(), T, T});
        });
}

// Both ways to a chest meet here, the held one and the newly granted one. Reading the record may
// throw, so it is done before any status turns to done; a failure leaves failed, pending, pending.
void RewardScreen::CollectChest(const net::ChestResponse& record, net::SecureResponseInfo info) {
    Chest chest;
    try {
        chest = Chest(record.id, static_cast<std::int32_t>(record.GetJarType()), ChestStatus::Closed, std::nullopt, 0, 0);
    } catch (const std::exception& error) {
        // The message goes into the info for the report only; the log line is built from the code
        // alone.
        info.ExceptionMessage = error.what();
        if (UltimateChestReport* report = Report())
            report->SendGetChestParseErrorReport(info);
        const auto& T = ChestRequestStatusTexts::Pending();
        Fail("the ultimate chest could not be read: " + DescribeInfo(info),
             std::array<std::string, 3>{ChestRequestStatusTexts::Failed(), T, T});
        return;
    }
    const auto& pending = ChestRequestStatusTexts::Pending();
    SetStatuses(ChestRequestStatusTexts::Done(), pending, pending);
    StartOpeningUltimateChest(chest, std::move(info));
}

// The info passed in belongs to the step before and serves only the report made when this request
// cannot be sent. Answers bring their own info.
void RewardScreen::StartOpeningUltimateChest(const Chest& chest, net::SecureResponseInfo info) {
    ShowLoading(true);
    const int claim = m_claim;
    engine::Handle<RewardScreen> self(this);
    try {
        net::WebRequestHandler::Instance().SecureStartOpenJar(
            net::SecureStartOpenJarRequest(chest.Id, chest.JarType()),
            [self, claim, chest](const net::SecureStartOpenJarResponse&, const net::SecureResponseInfo& started) {
                if (RewardScreen* screen = self.Get(); screen && screen->IsCurrent(claim))
                    screen->OpenUltimateChest(chest, started);
            },
            [self, claim](const net::SecureResponseInfo& failed) {
                RewardScreen* screen = self.Get();
                if (!screen || !screen->IsCurrent(claim))
                    return;
                if (UltimateChestReport* report = screen->Report())
                    report->SendStartOpenChestFailedReport(failed);
                screen->Fail("starting to open the ultimate chest failed: " + DescribeInfo(failed),
                             std::array<std::string, 3>{ChestRequestStatusTexts::Done(),
                                                        ChestRequestStatusTexts::Failed(),
                                                        ChestRequestStatusTexts::Pending()});
            });
    } catch (const std::exception& error) {
        info.ExceptionMessage = error.what();
        if (UltimateChestReport* report = Report())
            report->SendStartOpenChestParseErrorReport(info);
        Fail("the start-open request could not be sent: " + DescribeInfo(info), std::nullopt);
    }
}

void RewardScreen::OpenUltimateChest(const Chest& chest, net::SecureResponseInfo info) {
    ShowLoading(true);
    const auto& done = ChestRequestStatusTexts::Done();
    SetStatuses(done, done, ChestRequestStatusTexts::Pending());
    const int claim = m_claim;
    engine::Handle<RewardScreen> self(this);
    // Built once because two paths need it: a refused request and one that could not be sent. The
    // callback takes its own copy.
    const std::array<std::string, 3> openFailed{done, done, ChestRequestStatusTexts::Failed()};
    try {
        net::WebRequestHandler::Instance().SecureOpenJar(
            net::SecureOpenJarRequest(chest.Id, chest.JarType()),
            [self, claim, chest](const net::SecureOpenJarResponse& answer, const net::SecureResponseInfo& opened) {
                if (RewardScreen* screen = self.Get(); screen && screen->IsCurrent(claim))
                    screen->OnUltimateChestOpened(chest, answer, opened);
            },
            [self, claim, openFailed](const net::SecureResponseInfo& failed) {
                RewardScreen* screen = self.Get();
                if (!screen || !screen->IsCurrent(claim))
                    return;
                if (UltimateChestReport* report = screen->Report())
                    report->SendOpenChestFailedReport(failed);
                screen->Fail("opening the ultimate chest failed: " + DescribeInfo(failed), openFailed);
            });
    } catch (const std::exception& error) {
        info.ExceptionMessage = error.what();
        if (UltimateChestReport* report = Report())
            report->SendOpenChestParseErrorReport(info);
        Fail("the open request could not be sent: " + DescribeInfo(info), openFailed);
    }
}

// Takes its own copy of the chest because FillRewards changes it. The release is recorded only
// after the rewards were read, since the manager credits them from this same object.
void RewardScreen::OnUltimateChestOpened(Chest chest, const net::SecureOpenJarResponse& answer,
                                         net::SecureResponseInfo info) {
    try {
        chest.FillRewards(answer);
    } catch (const std::exception& error) {
        info.ExceptionMessage = error.what();
        if (UltimateChestReport* report = Report())
            report->SendSetRewardsParseErrorReport(info);
        const auto& done = ChestRequestStatusTexts::Done();
        Fail("the ultimate chest's rewards could not be read: " + DescribeInfo(info),
             std::array<std::string, 3>{done, done, ChestRequestStatusTexts::Failed()});
        return;
    }
    SendReleasedLog(chest);
}

void RewardScreen::SendReleasedLog(const Chest& chest) {
    // The record may be retried with growing pauses, so the callback can come long after this
    // call, when another claim is running. Then only the display and the profile reset are
    // skipped.
    const int claim = m_claim;
    engine::Handle<RewardScreen> self(this);
    // The chests manager writes the record and credits the rewards, so both happen even when this
    // screen has moved on by the time the record is written.
    const bool recording =
        ChestsManager::Instance().RecordUltimateChestRelease(chest, [self, claim](const Chest& credited) {
            if (RewardScreen* screen = self.Get(); screen && screen->IsCurrent(claim))
                screen->GrantUltimateChestRewards(credited);
        });
    // False means an earlier call is already recording this chest. That recording carries on and
    // credits its rewards once; only this claim ends as failed.
    if (!recording) {
        const auto& done = ChestRequestStatusTexts::Done();
        Fail("the ultimate chest's release is already being recorded",
             std::array<std::string, 3>{done, done, ChestRequestStatusTexts::Failed()});
    }
}

// The chest's currencies are credited by the time this runs; its crystal (money, which the reset
// below would wipe in season mode) right after it.
void RewardScreen::GrantUltimateChestRewards(const Chest& chest) {
    try {
        ChestRewardScr* view = rewardScreen.Get();
        // Thrown so that a missing view takes the same path as other errors here. It comes before
        // the reset, so without a display the profile is left as it is.
        if (!view)
            throw std::runtime_error("no chest reward display is set");
        // Added before Show, so that a hide is noticed from the moment the view is up.
        view->OnHide.Add(engine::Listener<void()>::Bind(this, &RewardScreen::OnRewardScreenHidden));
        view->Show(chest);
        const auto& done = ChestRequestStatusTexts::Done();
        SetStatuses(done, done, done);
        ResetProfileKeepingProgress();
        // TryCollectUltimateChest searches the last statistics answer for a held chest, so that
        // answer is renewed now that this one has been opened.
        RefreshStats();
    } catch (const std::exception& error) {
        if (UltimateChestReport* report = Report())
            report->SendResetProgressErrorReport();
        Fail(std::string("granting the ultimate chest failed: ") + error.what(), std::nullopt);
    }
}

// Resets the profile but carries the listed values across. Keeping another value takes only a new
// entry in the list, as reading and writing back both walk it.
void RewardScreen::ResetProfileKeepingProgress() {
    static constexpr const char* kKept[] = {
        SpotNames::Profile::GameProgress::RevenueAdsAmount, SpotNames::Profile::GameProgress::RewardedAdsQuantity,
        SpotNames::Profile::Leaderboard::SeasonIdVal,       SpotNames::Profile::Leaderboard::SeasonVal,
        SpotNames::Profile::MiniHash,                       SpotNames::Profile::Leaderboard::WinStreakVal,
    };
    auto& profile = Project::Internal::PlayerData::Profile::Instance();
    // Read before the reset, in list order, so that index i names the same property in both loops.
    std::vector<engine::Boxed> values;
    for (const char* key : kKept)
        values.push_back(profile.GetPropertyValue(key));
    profile.HardReset();
    profile.Load();
    // Written back after Load, so that loading cannot replace the kept values, and before Save, so
    // that they are stored with the reset profile.
    for (std::size_t i = 0; i < std::size(kKept); ++i)
        profile.UpdatePropertyValue(kKept[i], values[i]);
    profile.Save();
}

void RewardScreen::RefreshStats() {
    // The client stores the answer as the last statistics itself; a failure changes nothing.
    net::WebRequestHandler::Instance().SecureGetStats({}, nullptr, nullptr);
}

// The successful end of a claim. Detaching first keeps a later hide of the same view from
// completing the claim twice.
void RewardScreen::OnRewardScreenHidden() {
    DetachRewardScreen();
    ShowLoading(false);
    if (onCompleted)
        onCompleted();
    gameObject().SetActive(false);
}

} // namespace meta::chests
