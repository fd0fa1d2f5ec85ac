/*
 * Carries a won run from its result to the claimed amount. Activate unpacks the result into fields
 * and lets the root state choose a variant, which reads those fields back through the accessors
 * while it is being entered. A button press returns control to the root, which either posts a
 * claim or calls Close. The answer to a claim arrives in PostActivate, which ends the screen or
 * sends the machine back to the variant, with the amount if it was granted and without data if it
 * was refused.
 */
#include "run/fight/WinScreen.h"

#include <algorithm>

#include "core/events/StreamEventType.h"
#include "core/time/TimeService.h"
#include "data/economy/EnergyManager.h"
#include "data/spots/SpotNames.h"
#include "data/user/UserDataStore.h"
#include "engine/app/Application.h"
#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenSystem.h"
#include "net/ConnectionService.h"
#include "net/ServerTime.h"

namespace run {

namespace {
// Reads one entry without trusting its shape: a null list, an index past the end or an entry of
// another type gives the fallback.
template <class T> T ValueAt(const std::vector<engine::Boxed>* values, std::size_t index, T fallback) {
    if (!values || index >= values->size())
        return fallback;
    const T* typed = engine::TryAs<T>((*values)[index]);
    return typed ? *typed : fallback;
}

// Seconds since 1970 as the preferences keep them (32 bits); a time past their range is held at
// the largest value rather than converted out of range.
std::int32_t StoredSeconds(double seconds) {
    return engine::Mathf::TruncToInt(seconds);
}
} // namespace

// Copies the widget handles only. The states hold a reference to the screen that built them, so a
// copy starts with an empty m_states and builds its own machine on its first Activate; level,
// amount, tokens and the fade start from their defaults too.
WinScreen::WinScreen(const WinScreen& other)
    : ComponentOf(other), m_btnsContainer(other.m_btnsContainer), m_btnClaim(other.m_btnClaim),
      m_btnNoThanks(other.m_btnNoThanks),
      m_btnNext(other.m_btnNext), m_mods{other.m_mods[0], other.m_mods[1], other.m_mods[2]},
      m_noAdsImage(other.m_noAdsImage), m_claimerViewer(other.m_claimerViewer),
      m_finalAmount(other.m_finalAmount), m_winStreak(other.m_winStreak) {}

WinScreen::~WinScreen() = default;

// Belongs before the first Activate: BuildMachine copies the variants, claimer, final amount and
// streak into the states, so a later call does not reach those. The buttons are looked up through
// the screen at each use.
void WinScreen::SetParts(const Parts& parts) {
    m_btnsContainer = parts.buttonsContainer;
    m_btnClaim.assign(parts.claimButtons.begin(), parts.claimButtons.end());
    m_btnNoThanks = parts.noThanks;
    m_btnNext = parts.next;
    for (int i = 0; i < 3; ++i)
        m_mods[i] = parts.variants[i];
    m_noAdsImage = parts.noAdsImage;
    m_claimerViewer = parts.claimer;
    m_finalAmount = parts.finalAmount;
    m_winStreak = parts.winStreak;
}

std::vector<engine::Button*> WinScreen::ClaimButtons() const {
    std::vector<engine::Button*> buttons;
    for (const auto& button : m_btnClaim)
        buttons.push_back(button.Get());
    return buttons;
}

WinModification* WinScreen::Variant(std::int32_t index) const {
    return index >= 0 && index < 3 ? m_mods[index].Get() : nullptr;
}

void WinScreen::BuildMachine() {
    auto root = std::make_unique<WinScreenRootState>(*this);
    std::vector<WinScreenState*> variants;
    const auto widgets = [this](std::int32_t index) {
        return WinScreenState::Widgets{Variant(index), m_claimerViewer.Get(), m_finalAmount.Get(),
                                       m_winStreak.Get()};
    };
    auto level = std::make_unique<WinScreenLevelState>(*this, widgets(0));
    auto hint = std::make_unique<WinScreenHintState>(*this, widgets(1));
    auto token = std::make_unique<WinScreenTokenState>(*this, widgets(2));
    // The links form a star: the root leads to the three variants and each variant leads only back
    // to the root, so every button press passes through the root.
    root->SetAvailableStates({level.get(), hint.get(), token.get()});
    for (WinScreenState* variant :
         {static_cast<WinScreenState*>(level.get()), static_cast<WinScreenState*>(hint.get()),
          static_cast<WinScreenState*>(token.get())})
        variant->SetAvailableStates({root.get()});
    SetCurrentState(root.get());
    // The raw pointers handed out above stay valid, since moving a unique_ptr does not move the
    // state it owns.
    m_states.push_back(std::move(root));
    m_states.push_back(std::move(level));
    m_states.push_back(std::move(hint));
    m_states.push_back(std::move(token));
    CurrentState()->Enable();
}

void WinScreen::Activate(const ui::ObjectArray& data) {
    ui::AScreen::Activate(data);
    if (engine::Image* image = NoAdsImage())
        image->gameObject().SetActive(false);
    auto* record = DudirIvazidazi::PlayerData::UserDataStore::Instance().Data.get();
    m_season = record && record->Season_isSwitchedOn();
    if (m_states.empty())
        BuildMachine();

    // A win without a fight result (a plain win, or a track that ended without a platform)
    // brings a shorter array: what is missing reads as variant 0, amount 0 and no tokens.
    m_level = ValueAt<std::int32_t>(&data, 0, 0);
    const Selvane::Pack* result = data.size() > 1 ? engine::TryAs<Selvane::Pack>(data[1]) : nullptr;
    const std::vector<engine::Boxed>* values = result ? result->Parameters.get() : nullptr;
    const std::int32_t variant = ValueAt<std::int32_t>(values, 0, 0);
    m_amount = ValueAt<std::int64_t>(values, 1, 0);
    m_tokens = ValueAt<std::int32_t>(values, 2, 0);
    // Comes last because entering a variant reads level, amount, tokens and season from this
    // screen. Example: [12, Pack[2, 500, 3]] opens variant 2 for level 12 with amount 500 and 3
    // tokens, while [12] alone opens variant 0 with amount 0.
    if (CurrentState())
        CurrentState()->SelectModification(variant);
}

void WinScreen::PostActivate(const ui::ObjectArray& data) {
    const bool granted = ValueAt<bool>(&data, 0, false);
    const std::int64_t amount = ValueAt<std::int64_t>(&data, 1, 0);
    const bool finished = ValueAt<bool>(&data, 2, false);
    // Runs for every outcome, before the flags are looked at.
    DudirIvazidazi::Managers::EnergyManager::Instance().ResAdWatched();
    // Takes precedence over granted: with both flags set the screen ends and none of the reward
    // bookkeeping below runs.
    if (finished) {
        Hide();
        DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::Process_End_Finish, engine::Boxed()));
        return;
    }
    if (granted) {
        const double seconds =
            Services::Time::TimeService::ConvertDateTimeToDouble(net::ServerTime::Instance().UtcNow());
        engine().System<engine::Application>().Preferences().SetInt(
            Services::Spots::SpotNames::Profile::GameProgress::LastClaimRewardAdTime, StoredSeconds(seconds));
        DudirIvazidazi::Managers::EnergyManager::Instance().IncAdWatched();
        auto& connection = net::ConnectionService::Instance();
        if (connection.recentStatResponse && connection.recentStatResponse->result)
            connection.recentStatResponse->result->rewarded_score += 1;
        // The root is current while a claim is pending, so going back returns to the variant that
        // asked. The amount must stay an int64, the type that variant's entry looks for when it
        // shows the final view.
        if (CurrentState())
            CurrentState()->GoBack(Selvane::Pack::Of(amount));
        return;
    }
    if (engine::Image* image = NoAdsImage()) {
        image->gameObject().SetActive(true);
        image->SetColor({1.0f, 1.0f, 1.0f, 1.0f});
        // Ends a fade left from an earlier refusal, so two tweens do not write the colour of one
        // image at once.
        m_noAdsFade.Kill();
        // The setter holds a handle instead of the pointer and resolves it at each step, since the
        // tween outlives this call. With the delay of 0.5 s and the fade of 1 s the image is
        // hidden after about 1.5 s.
        engine::Handle<engine::Image> target(image);
        m_noAdsFade = engine::TweenSystem::Of(engine())
                          .FromTo<engine::Color>(
                              [target](const engine::Color& color) {
                                  if (engine::Image* at = target.Get())
                                      at->SetColor(color);
                              },
                              engine::Color{1.0f, 1.0f, 1.0f, 1.0f}, engine::Color{0.0f, 0.0f, 0.0f, 0.0f},
                              kNoAdsFadeSeconds)
                          .SetDelay(kNoAdsDelaySeconds)
                          .SetEase(engine::Ease::InSine)
                          .SetTarget(*this)
                          .OnComplete([this] { HideNoAdsImage(); });
    }
    if (CurrentState()) {
        // No data means the offer is shown again. This changes the current state, which is why it
        // is fetched anew below.
        CurrentState()->GoBack();
        // The variant relaunched its claimer with the output off, and its intro (which switches
        // it on) does not play again: switch it on here, or the running amount stays empty.
        if (CurrentState() && m_claimerViewer && m_claimerViewer->gameObject().activeInHierarchy())
            CurrentState()->StartClaimerOutput();
    }
}

// Reached from the root state when it is entered without a positive multiplier, as after Next.
void WinScreen::Close() {
    DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::Process_End_Finish, engine::Boxed()));
    Hide();
}

void WinScreen::HideNoAdsImage() {
    if (engine::Image* image = NoAdsImage())
        image->gameObject().SetActive(false);
}

// Visits the same handles that the copy constructor copies; a handle added to the class concerns
// both lists.
void WinScreen::VisitHandles(engine::HandleVisitor& visitor) {
    ui::AScreen::VisitHandles(visitor);
    visitor.Visit(m_btnsContainer);
    for (auto& button : m_btnClaim)
        visitor.Visit(button);
    visitor.Visit(m_btnNoThanks);
    visitor.Visit(m_btnNext);
    for (auto& mod : m_mods)
        visitor.Visit(mod);
    visitor.Visit(m_noAdsImage);
    visitor.Visit(m_claimerViewer);
    visitor.Visit(m_finalAmount);
    visitor.Visit(m_winStreak);
}

} // namespace run
