/*
 * Answers the energy screens and pop-ups, opens the purchase at most once per wait, and otherwise
 * waits out 0 energy on the start screen. Look drives it: CountGains compares the balance,
 * AnswerEnergyScreens deals with what is up, and only then may Wait run. m_buying ties a purchase
 * press to the gain a later look sees, so gains must be counted before the screens are answered.
 * Wait leaves its reason in m_cannotGoOn when waiting on is pointless, and nothing here clears it.
 */
#include "startup/AutopilotEnergy.h"

#include <cctype>
#include <cmath>
#include <cstdio>

#include "data/economy/CurrenciesManager.h"
#include "data/economy/EnergyManager.h"
#include "data/user/UserDataStore.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "meta/promo/UIGameSuggestionScreen.h"
#include "startup/GameSession.h"
#include "startup/ScreenWatch.h"
#include "ui/energy/NotEnoughPopup.h"
#include "ui/energy/UIBuyEnergyScreen.h"
#include "ui/energy/UIEnergyBar.h"
#include "ui/screens/UIStartToPlayScr.h"

namespace startup {

namespace {

using DudirIvazidazi::Managers::CurrenciesManager;
using DudirIvazidazi::Managers::EnergyManager;

// Looks a screen stays up before the autopilot answers it, as elsewhere in the autopilot.
constexpr std::int32_t kEnergyLooks = 4;
// Game seconds between two lines about the wait.
constexpr double kTellEvery = 60.0;
// Game seconds the energy bar may show no countdown at 0 energy before the run gives up on a
// refill: a countdown that reached zero brings its unit within a second.
constexpr double kNoRefillSeconds = 30.0;

bool Active(const engine::GameObject* object) {
    return object && object->activeInHierarchy();
}

// Null for a missing component as for a missing button, so callers need one test.
engine::Button* PressOf(const ui::ButtonComponent* component) {
    return component ? component->button.Get() : nullptr;
}

ui::UIEnergyBar* EnergyBar(const ScreenWatch& watch) {
    ui::UIStartToPlayScr* start = watch.Shown<ui::UIStartToPlayScr>();
    ui::UIEnergyBar* bar = start ? ui::PartAs<ui::UIEnergyBar>(start->_energyBar) : nullptr;
    return bar && bar->gameObject().activeInHierarchy() ? bar : nullptr;
}

// Returns whatever the title holds; CountdownSeconds decides whether it is a countdown.
std::string BarText(const ScreenWatch& watch) {
    ui::UIEnergyBar* bar = EnergyBar(watch);
    ui::TextComponent* title = bar ? bar->title.Get() : nullptr;
    return title && title->text ? title->Text().text() : std::string();
}

// Without user data the answer is no, and no purchase is opened.
bool SeasonMode() {
    auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
    return store.Data && store.Data->Season_isSwitchedOn();
}

std::int32_t Berries(const ScreenWatch& watch) {
    auto* currencies = watch.Shown<CurrenciesManager>();
    return currencies ? currencies->CurrentMsb() : 0;
}

} // namespace

AutopilotEnergy::AutopilotEnergy(GameSession& session, ScreenWatch& watch, Report report)
    : m_session(session), m_watch(watch), m_report(std::move(report)) {
    m_watch.Watch<ui::UIStartToPlayScr>();
    m_watch.Watch<ui::UIBuyEnergyScreen>();
    m_watch.Watch<meta::UIGameSuggestionScreen>();
    m_watch.Watch<ui::NotEnoughPopup>();
    m_watch.Watch<ui::EnergyRefillErrorComponent>();
    // The managers are watched too, as their balances are read through the watch like the screens.
    m_watch.Watch<CurrenciesManager>();
    m_watch.Watch<EnergyManager>();
}

void AutopilotEnergy::Say(const std::string& line) const {
    if (m_report)
        m_report(line);
}

// The wait's start, the last line told and the time limit are all compared on this unscaled clock.
double AutopilotEnergy::Now() const {
    return m_session.Engine().time().unscaledTime;
}

// Reads "m:ss" or "h:mm:ss" and gives none for anything else. "1:02:03" goes 1, 62, 3723; "5:7"
// fails on its single last digit.
std::optional<std::int64_t> AutopilotEnergy::CountdownSeconds(const std::string& text) {
    std::int64_t total = 0;
    std::size_t parts = 0;
    std::size_t at = 0;
    // Runs once more when at equals the size, so "12:" ends in an empty part and is refused, as is
    // an empty text.
    while (at <= text.size()) {
        std::size_t end = text.find(':', at);
        if (end == std::string::npos)
            end = text.size();
        const std::size_t digits = end - at;
        if (digits == 0 || digits > 6)
            return std::nullopt;
        std::int64_t value = 0;
        for (std::size_t i = at; i < end; ++i) {
            // The cast matters: isdigit is undefined for a negative char, which non-ASCII text can
            // hold.
            if (!std::isdigit(static_cast<unsigned char>(text[i])))
                return std::nullopt;
            value = value * 10 + (text[i] - '0');
        }
        // Minutes and seconds under an hour's worth, two digits each; hours may be longer.
        if (parts > 0 && (digits != 2 || value > 59))
            return std::nullopt;
        total = total * 60 + value;
        ++parts;
        at = end + 1;
    }
    // A bare number such as "5" gets here with one part and is not taken for seconds.
    if (parts < 2 || parts > 3)
        return std::nullopt;
    return total;
}

void AutopilotEnergy::CountGains() {
    auto* manager = m_watch.Shown<EnergyManager>();
    if (!manager) {
        // Without a baseline, the first reading after the manager returns is not a gain.
        m_lastEnergy.reset();
        return;
    }
    const std::int32_t energy = manager->CurrentEnergy();
    // Only rises count: 0 to 3 adds 3, while 3 to 2 just moves the baseline.
    if (m_lastEnergy && energy > *m_lastEnergy) {
        const std::int32_t gain = energy - *m_lastEnergy;
        // The first rise after a buy press is booked as bought in full; later ones are refills
        // again.
        if (m_buying) {
            m_buying = false;
            m_bought += gain;
            Say("  energy bought: energy " + std::to_string(energy) + ", berries " +
                std::to_string(Berries(m_watch)));
        } else {
            m_refilled += gain;
        }
    }
    m_lastEnergy = energy;
}

// True while a screen is up, whether or not a press was made, so Look goes no further.
bool AutopilotEnergy::AnswerEnergyScreens() {
    ui::UIBuyEnergyScreen* buy = m_watch.Shown<ui::UIBuyEnergyScreen>();
    if (!buy)
        // The purchase has been answered (a gain was counted before) or refused.
        m_buying = false;
    auto* suggestion = m_watch.Shown<meta::UIGameSuggestionScreen>();
    ui::NotEnoughPopup* notEnough = nullptr;
    for (ui::NotEnoughPopup* popup : m_watch.AllShown<ui::NotEnoughPopup>())
        if (Active(popup->panel.Get()))
            notEnough = popup;
    ui::BaseComponent* refused = nullptr;
    for (ui::EnergyRefillErrorComponent* error : m_watch.AllShown<ui::EnergyRefillErrorComponent>())
        if (ui::BaseComponent* popup = error->popup.Get(); popup && Active(&popup->gameObject()))
            refused = popup;
    if (!buy && !suggestion && !notEnough && !refused) {
        m_screenLooks = 0;
        return false;
    }
    // A running request holds off every press, the pop-ups' included, and does not advance the
    // count.
    if (buy && buy->IsRequesting())
        return true;
    if (++m_screenLooks < kEnergyLooks)
        return true;
    m_screenLooks = 0;
    // The pop-ups first: they sit over the screens.
    if (notEnough) {
        if (engine::Button* ok = notEnough->closeButton.Get(); ok && ok->Press())
            Say("  not enough berries: OK");
        return true;
    }
    if (refused) {
        // The pop-up's first button found serves as its OK.
        if (auto* ok = refused->gameObject().GetComponentInChildren<engine::Button>(); ok && ok->Press())
            Say("  energy cannot be bought yet: OK");
        return true;
    }
    if (buy) {
        engine::Button* buyPress = buy->buyButton.Get() ? buy->buyButton->button.Get() : nullptr;
        const std::int32_t berries = Berries(m_watch);
        // When the button is off, the berries fall short or the press does not take, the screen is
        // closed in the same look.
        if (buyPress && buyPress->IsInteractable() && berries >= EnergyManager::EnergyRefillPrice &&
            buyPress->Press()) {
            m_buying = true;
            Say("  buy energy: " + std::to_string(EnergyManager::EnergyRefillPrice) + " of " +
                std::to_string(berries) + " berries");
        } else if (engine::Button* close = PressOf(buy->closeButton.Get()); close && close->Press()) {
            Say("  buy energy: close");
        }
        return true;
    }
    // The suggestion is set here: the other three cases have returned, and the first test ruled
    // out all four being missing.
    if (engine::Button* close = PressOf(suggestion->closeButton.Get()); close && close->Press())
        Say("  game suggestion: close");
    return true;
}

void AutopilotEnergy::Wait() {
    const std::string shown = BarText(m_watch);
    const std::optional<std::int64_t> left = CountdownSeconds(shown);
    const double now = Now();
    const std::string told = left ? shown : std::string("no countdown");
    // The first call tells at once and starts both clocks; later lines come at least 60 seconds
    // apart.
    if (!m_waitingSince) {
        m_waitingSince = now;
        m_lastTold = now;
        Say("  energy 0: waiting for the refill, " + told + " left");
    } else if (now - m_lastTold >= kTellEvery) {
        m_lastTold = now;
        Say("  waiting for energy: " + told + " left");
    }
    // The first reason found is kept, while the lines above go on.
    if (!m_cannotGoOn.empty())
        return;
    // A missing or zero countdown is given 30 seconds from the wait's start. A running one is
    // judged at once: at 100 with the limit at 400, "6:00" gives 460, too late.
    if ((!left || *left == 0) && now - *m_waitingSince >= kNoRefillSeconds)
        m_cannotGoOn = "energy 0 and no refill under way";
    else if (left && m_timeLimit && now + static_cast<double>(*left) > *m_timeLimit)
        m_cannotGoOn = "energy 0 and the next unit comes in " + shown + ", after the run's time limit";
}

bool AutopilotEnergy::Look(bool onStartScreen, bool season) {
    // Gains count in season only; dropping the balance otherwise keeps a change between modes from
    // passing as one.
    if (season)
        CountGains();
    else
        m_lastEnergy.reset();
    if (AnswerEnergyScreens())
        return true;
    auto* manager = m_watch.Shown<EnergyManager>();
    const std::int32_t energy = manager ? manager->CurrentEnergy() : 0;
    if (!onStartScreen || energy > 0) {
        // Leaving the start screen at 0 energy ends the wait without this line.
        if (m_waitingSince && energy > 0) {
            char waited[32];
            // Floored because the format alone would round: 59.7 prints as 59, not 60.
            std::snprintf(waited, sizeof waited, "%.0f", std::floor(Now() - *m_waitingSince));
            Say("  energy refilled: energy " + std::to_string(energy) + " after " + waited + " s of waiting");
        }
        m_waitingSince.reset();
        // The next wait may ask to buy again.
        m_askedToBuy = false;
        m_looks = 0;
        return false;
    }
    // No energy on the start screen: a moment to look first.
    if (++m_looks < kEnergyLooks)
        return true;
    // Held at 4, so the next increment passes the test above and the count does not grow during a
    // long wait.
    m_looks = kEnergyLooks;
    // In season mode the energy bar leads to the purchase; once per wait, when the berries cover it.
    if (!m_askedToBuy && SeasonMode() && Berries(m_watch) >= EnergyManager::EnergyRefillPrice) {
        // Set before the press, so a missing bar or a failed press is not retried; the look falls
        // through to Wait.
        m_askedToBuy = true;
        ui::UIEnergyBar* bar = EnergyBar(m_watch);
        if (engine::Button* press = bar ? PressOf(bar->button.Get()) : nullptr; press && press->Press()) {
            Say("  energy 0: open the energy purchase");
            return true;
        }
    }
    Wait();
    return true;
}

} // namespace startup
