/*
 * Fills and drives the panel a player sees after a failed chest claim. Init stores the
 * continuation and writes the identity and time labels, and SetRequestsStatus writes the three
 * step labels independently of it. Button listeners exist only between OnEnable and OnDisable.
 * Next ends the panel's turn by running the stored continuation, while Contact us leaves the panel
 * as it is and opens a mail draft built from the current statistics, player data and device
 * details.
 */
#include "meta/chests/UltimateChestErrorScreen.h"

#include "core/shared/MailSender.h"
#include "core/utils/HiddenStrings.h"
#include "data/spots/SpotNames.h"
#include "data/user/UserDataStore.h"
#include "engine/app/Application.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/text/Format.h"
#include "net/ConnectionService.h"
#include "net/FirebaseRemoteConfigService.h"
#include "net/ServerTime.h"
#include "ui/UrlGuard.h"

namespace meta::chests {
namespace {

inline constexpr auto kDone = core::HiddenStrings::Hide("Done");
inline constexpr auto kFailed = core::HiddenStrings::Hide("Failed");
inline constexpr auto kPending = core::HiddenStrings::Hide("Pending");
inline constexpr auto kUserIdPrefix = core::HiddenStrings::Hide("User ID: ");
inline constexpr auto kTimeFormat = core::HiddenStrings::Hide("yyyy-MM-dd HH:mm:ss UTC");
inline constexpr auto kGetChestPrefix = core::HiddenStrings::Hide("Get chest: ");
inline constexpr auto kStartOpenPrefix = core::HiddenStrings::Hide("Start opening: ");
inline constexpr auto kOpenPrefix = core::HiddenStrings::Hide("Open chest: ");
inline constexpr auto kVersionLabel = core::HiddenStrings::Hide("\n\nApp version: ");
inline constexpr auto kSystemLabel = core::HiddenStrings::Hide("\nOS: ");
inline constexpr auto kModelLabel = core::HiddenStrings::Hide("\nDevice model: ");
inline constexpr auto kBossesLabel = core::HiddenStrings::Hide("\nUltimate bosses: ");
// The boss count goes through this format, so 3 deaths end the mail body with "Ultimate bosses:
// 3".
inline constexpr auto kBossesFormat = core::HiddenStrings::Hide("{0}");
inline constexpr auto kSubjectPrefix = core::HiddenStrings::Hide("Ultimate chest - ");

// The user id of the last statistics answer; empty without one.
std::string StatsUserId() {
    // Both the answer and its result can be absent, so both are checked before the id is read.
    // Callers then get an empty id: the label shows just its prefix and the mail subject ends
    // after the dash.
    const auto& stats = net::ConnectionService::Instance().recentStatResponse;
    return stats && stats->result ? stats->result->user_id : std::string();
}

// An unset or vanished label is skipped, so one missing text does not stop the others from being
// filled.
void SetText(const engine::Handle<ui::TextComponent>& label, std::string text) {
    if (ui::TextComponent* component = label.Get())
        component->SetText(std::move(text));
}

} // namespace

// The text is built on the first call and kept in a function-local static, which is why a
// reference can be returned and held by callers.
const std::string& ChestRequestStatusTexts::Done() {
    static const std::string text = kDone.Text();
    return text;
}
const std::string& ChestRequestStatusTexts::Failed() {
    static const std::string text = kFailed.Text();
    return text;
}
const std::string& ChestRequestStatusTexts::Pending() {
    static const std::string text = kPending.Text();
    return text;
}

// Every handle field of the class has to be visited here; a newly added one needs its own line.
void UltimateChestErrorScreen::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(nextButton);
    visitor.Visit(contactUsButton);
    visitor.Visit(userId);
    visitor.Visit(currentTimeStamp);
    visitor.Visit(getChest);
    visitor.Visit(startOpenChest);
    visitor.Visit(openChest);
}

void UltimateChestErrorScreen::OnEnable() {
    if (ui::ButtonComponent* button = nextButton.Get())
        button->Button().onClick().AddListener(this, &UltimateChestErrorScreen::OnNext);
    if (ui::ButtonComponent* button = contactUsButton.Get())
        button->Button().onClick().AddListener(this, &UltimateChestErrorScreen::OnContactUs);
}

// Mirrors OnEnable with the same object and method pairs. Without the removal, enabling the panel
// again would register the listeners a second time and one press could run a handler twice.
void UltimateChestErrorScreen::OnDisable() {
    if (ui::ButtonComponent* button = nextButton.Get())
        button->Button().onClick().RemoveListener(this, &UltimateChestErrorScreen::OnNext);
    if (ui::ButtonComponent* button = contactUsButton.Get())
        button->Button().onClick().RemoveListener(this, &UltimateChestErrorScreen::OnContactUs);
}

// The time is read once, here, and does not tick on while the panel is open. Calling Init again
// replaces the earlier continuation.
void UltimateChestErrorScreen::Init(std::function<void()> next) {
    onNext = std::move(next);
    SetText(currentTimeStamp, net::ServerTime::Instance().UtcNow().ToString(kTimeFormat.Text()));
    SetText(userId, kUserIdPrefix.Text() + StatsUserId());
}

// Takes the statuses in claim order: get, start opening, open. Passing Done, Failed, Pending shows
// "Get chest: Done", "Start opening: Failed" and "Open chest: Pending".
void UltimateChestErrorScreen::SetRequestsStatus(const std::string& getChestStatus,
                                                 const std::string& startOpenChestStatus,
                                                 const std::string& openChestStatus) {
    SetText(getChest, kGetChestPrefix.Text() + getChestStatus);
    SetText(startOpenChest, kStartOpenPrefix.Text() + startOpenChestStatus);
    SetText(openChest, kOpenPrefix.Text() + openChestStatus);
}

void UltimateChestErrorScreen::Hide() {
    gameObject().SetActive(false);
}

// The labels are reset and the panel hidden before the continuation runs, so a continuation that
// writes new statuses or shows the panel again is not undone afterwards. The continuation may be
// empty, and it stays stored after the call.
void UltimateChestErrorScreen::OnNext() {
    const auto& pending = ChestRequestStatusTexts::Pending();
    SetRequestsStatus(pending, pending, pending);
    gameObject().SetActive(false);
    if (onNext)
        onNext();
}

void UltimateChestErrorScreen::OnContactUs() {
    // Read again at the press rather than taken from the label, so statistics that arrived after
    // Init are used.
    const std::string id = StatsUserId();
    const std::int32_t deaths = DudirIvazidazi::PlayerData::UserDataStore::Instance().Data->CF_UltimateBossDeathCount();
    const std::string address = net::FirebaseRemoteConfigService::Instance().GetStringValues(
        Services::Spots::SpotNames::App::SupportMailKey);
    const auto& application = engine::Engine::Require().System<engine::Application>();
    // The body opens with two line breaks, which leaves an empty space above the version, system,
    // model and boss lines.
    const std::string body = kVersionLabel.Text() + application.version() + kSystemLabel.Text() +
                             application.operatingSystem() + kModelLabel.Text() + application.deviceModel() +
                             kBossesLabel.Text() + engine::Format(kBossesFormat.Text(), deaths);
    Services::SharedUtils::MailSender mail(address, body, true);
    mail.SetSubject(kSubjectPrefix.Text() + id);
    ui::UrlGuard::Open(engine::Engine::Require(), mail.ToUrl(), ui::LinkKind::Mail);
}

} // namespace meta::chests
