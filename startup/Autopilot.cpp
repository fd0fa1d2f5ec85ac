/*
 * Plays the game by itself, one Tick at a time, and reports what it sees and does as lines of
 * text. On a watching tick it notes screen changes, brings the level's state up to date, counts
 * gates and then answers the screen on show; steering runs on every tick. WatchLevel must come
 * before WatchGates and ActOnScreens, because both rely on the scene flags it sets and clears. The
 * energy, season, chest, account and ultimate chest helpers are asked in a fixed order, and one
 * that answers true ends that look at the screens.
 */
#include "startup/Autopilot.h"

#include <exception>
#include <optional>
#include <sstream>

#include "catalog/StatKind.h"
#include "content/ui/AuthScreenPresser.h"
#include "data/economy/CurrenciesManager.h"
#include "data/economy/EnergyManager.h"
#include "data/economy/FinanceManager.h"
#include "data/user/UserDataStore.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/text/EnumNames.h"
#include "engine/ui/Button.h"
#include "flow/FlowStates.h"
#include "flow/PhaserObj.h"
#include "flow/SceneCtrl.h"
#include "meta/LeaderboardService.h"
#include "meta/chests/UltimateChestErrorScreen.h"
#include "meta/chests/ui/UIChestRewardScreen.h"
#include "meta/leaderboard/LeaderboardSeeder.h"
#include "net/FirebaseAuthService.h"
#include "run/fight/WinScreen.h"
#include "run/gates/AGate.h"
#include "run/gates/GateData.h"
#include "run/hero/RunnerHero.h"
#include "run/level/LevelManagerObject.h"
#include "startup/GameSession.h"
#include "ui/screens/LoadingScreen.h"
#include "ui/screens/LoseScreen.h"
#include "ui/screens/NoInternetConnectionScreen.h"
#include "ui/screens/UIGameScr.h"
#include "ui/screens/UIStartToPlayScr.h"
#include "ui/screens/UltimateChestScreen.h"
#include "ui/screens/UserBannedScreen.h"
#include "ui/stats/StatsPurchaserCtrl.h"
#include "ui/widgets/UIPointerDownBtn.h"

namespace startup {

namespace {

// The autopilot looks at the screens every few frames (the leader is steered every frame), and
// leaves a screen up for a few looks before it answers, as a player takes a moment to look.
constexpr std::uint32_t kWatchEvery = 6;
// Counted in looks, not ticks: with a look every 6 ticks, the fourth look comes 18 ticks after the
// first one that saw the screen.
constexpr std::int32_t kLookFrames = 4;

// Reads the player's place on the season board and reports it, unless the autopilot is gone.
engine::Task<void> ReportOwnPlace(Autopilot::Report report, std::weak_ptr<bool> alive) {
    std::optional<std::int64_t> place;
    bool read = true;
    try {
        place = co_await meta::LeaderboardService::Instance().ReadOwnPlace();
    } catch (const std::exception&) {
        read = false;
    }
    // The parameters are taken by value, so they outlive the caller while the read is pending. The
    // weak pointer is tested after the wait because the autopilot may have been destroyed in the
    // meantime.
    if (alive.expired() || !report)
        co_return;
    if (!read)
        report("  leaderboard: the place could not be read");
    else if (place)
        report("  leaderboard: place " + std::to_string(*place));
    else
        report("  leaderboard: not on the board yet");
}

// Gives false while the user data has not been loaded, so callers need no null check of their own.
bool SeasonOn() {
    auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
    return store.Data && store.Data->Season_isSwitchedOn();
}

std::string GateText(run::AGate& gate) {
    std::ostringstream text;
    bool first = true;
    for (run::GateData* side : gate.Sides()) {
        if (!first)
            text << " | ";
        first = false;
        // Only the plus sign is added by hand, since a negative number prints its own minus:
        // amounts 5 and -3 appear as +5 and -3.
        text << engine::EnumToText(side->StatType) << ' ' << (side->AmplValue >= 0 ? "+" : "")
             << side->AmplValue;
    }
    return text.str();
}

// The win screen's layout on show tells the fight's end: the token layout when the boss was
// beaten, the hint layout when the boss won, the plain one when a wall stopped the leader.
constexpr const char* kBossBeaten = "boss beaten";

std::string FightShown(const run::WinScreen& win) {
    static constexpr const char* kShown[] = {"stopped at a wall", "boss won", kBossBeaten};
    // Tried from the boss-beaten layout down to the plain one, and the first active layout
    // decides. An empty result means none is on show yet, and the caller asks again at a later
    // look.
    for (std::int32_t variant = 2; variant >= 0; --variant)
        if (run::WinModification* layout = win.Variant(variant);
            layout && layout->gameObject().activeInHierarchy())
            return kShown[variant];
    return {};
}

} // namespace

// The helpers' callbacks hold this object's address, so it must not be moved or copied to another
// place while they are in use.
Autopilot::Autopilot(GameSession& session, Report report)
    : m_session(session), m_report(std::move(report)), m_watch(session.Engine()),
      m_chests(m_watch, [this](const std::string& line) { Say(line); }),
      m_energy(session, m_watch, [this](const std::string& line) { Say(line); }),
      m_account(m_watch, [this](const std::string& line) { Say(line); }),
      m_season(m_watch, [this](const std::string& line) { Say(line); }),
      m_ultimate(m_watch, [this](const std::string& line) { Say(line); }) {
    // The quiet time is measured from here until the first line is said, so a start that shows
    // nothing also counts towards the stall limit.
    m_lastLineAt = session.Engine().time().unscaledTime;
    // The types looked up through m_watch in the methods below are registered here. Keep this list
    // in step when a method begins to ask for another type.
    m_watch.Watch<ui::LoadingScreen>();
    m_watch.Watch<ui::UIStartToPlayScr>();
    m_watch.Watch<run::WinScreen>();
    m_watch.Watch<ui::LoseScreen>();
    m_watch.Watch<ui::UserBannedScreen>();
    m_watch.Watch<ui::UltimateChestScreen>();
    m_watch.Watch<meta::chests::UltimateChestErrorScreen>();
    m_watch.Watch<meta::chests::ChestRewardScr>();
    m_watch.Watch<ui::NoInternetConnectionScreen>();
    m_watch.Watch<ui::account::MediatorUI>();
    m_watch.Watch<run::AGate>();
    m_watch.Watch<meta::LeaderboardService>();
    m_watch.Watch<net::FirebaseAuthService>();
    m_watch.Watch<flow::SceneCtrl>();
}

void Autopilot::SetTimeLimit(std::optional<double> unscaledTime) {
    m_energy.SetTimeLimit(unscaledTime);
}

// An empty text means the run can go on. The energy helper's reason comes first; otherwise a long
// silence counts as a stall, unless the helper is waiting for energy, when silence is expected.
// The minutes are cut off, not rounded: 659 seconds reads as 10.
std::string Autopilot::CannotGoOn() const {
    if (!m_energy.CannotGoOn().empty())
        return m_energy.CannotGoOn();
    const double quiet = m_session.Engine().time().unscaledTime - m_lastLineAt;
    if (!m_energy.Waiting() && quiet >= kStallSeconds)
        return "the game has shown nothing new for " +
               std::to_string(static_cast<std::int64_t>(quiet / 60.0)) + " minutes of game time (scene " +
               m_session.ActiveScene() + ")";
    return {};
}

Autopilot::~Autopilot() {
    *m_alive = false;
}

void Autopilot::Say(const std::string& line) const {
    // Set even when there is no report function, because CannotGoOn uses it to tell a stalled game
    // from one that moves on.
    m_lastLineAt = m_session.Engine().time().unscaledTime;
    if (m_report)
        m_report(line);
}

std::int64_t Autopilot::Money() const {
    return DudirIvazidazi::Managers::FinanceManager::Instance().CurrentMoney();
}

std::int32_t Autopilot::Energy() const {
    return DudirIvazidazi::Managers::EnergyManager::Instance().CurrentEnergy();
}

bool Autopilot::BalancesLoaded() const {
    // Once applied, the settings stay applied: the run controller is not looked up again.
    if (!m_balancesLoaded) {
        const flow::PhaserObj* phaser = m_session.Phaser();
        m_balancesLoaded = phaser && phaser->SettingsApplied();
    }
    return m_balancesLoaded;
}

// Starts with its own separator so that Summary can append it as it is, and is empty until the
// balances are loaded.
std::string Autopilot::CurrenciesText() const {
    if (!BalancesLoaded())
        return {};
    auto& currencies = DudirIvazidazi::Managers::CurrenciesManager::Instance();
    auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
    const std::int64_t tickets = store.Data ? store.Data->TrovikGold() : 0;
    std::ostringstream text;
    text << "; berries " << currencies.CurrentMsb() << ", gems " << currencies.CurrentTrovikGems()
         << ", tickets " << tickets << ", pending token " << currencies.CurrentPtrvk();
    return text.str();
}

// Played levels and results are counted at different moments: a result is added when the run ends,
// the level is counted when its end screen is answered. A run stopped between the two can
// therefore show one more won or lost than played.
std::string Autopilot::Summary() const {
    std::size_t won = 0;
    std::size_t beaten = 0;
    for (const LevelResult& result : m_results) {
        won += result.won ? 1 : 0;
        beaten += result.fight == kBossBeaten ? 1 : 0;
    }
    // A run stopped during the boot ends before the balances were loaded.
    const std::string balances =
        BalancesLoaded() ? "money " + std::to_string(Money()) + ", energy " + std::to_string(Energy())
                         : std::string("money and energy not loaded yet");
    return "runner: played " + std::to_string(m_answered) + (m_answered == 1 ? " level" : " levels") + " (" +
           std::to_string(won) + " won, " + std::to_string(m_results.size() - won) + " lost; " +
           std::to_string(beaten) + (beaten == 1 ? " boss" : " bosses") + " beaten); " + balances +
           "; energy bought " + std::to_string(m_energy.Bought()) + ", refilled " +
           std::to_string(m_energy.Refilled()) + "; chests " + std::to_string(m_chests.Collected()) +
           " collected, " + std::to_string(m_chests.Opened()) + " opened" + CurrenciesText() +
           "; leaderboard " +
           (m_season.Place() ? "place " + std::to_string(*m_season.Place()) : std::string("place not read")) +
           (m_account.Finished() ? "; " + m_account.Summary() : std::string());
}

bool Autopilot::AtRest() const {
    if (m_answered == 0)
        return true;
    flow::SceneCtrl* scene = m_watch.Shown<flow::SceneCtrl>();
    // Being in a level is not enough, since m_inLevel stays set while the answered level's scene
    // is still up. The scene must also differ from the one last answered, so the next level has
    // really been reached.
    return scene && scene != m_answeredScene.Get() && m_inLevel;
}

void Autopilot::ActOnAuthScreens() {
    ui::account::MediatorUI* shown = m_watch.Shown<ui::account::MediatorUI>();
    content::AuthScreenPresser screens =
        shown ? content::AuthScreenPresser(*shown) : content::AuthScreenPresser();
    // With no sign-in screen up the count starts again, so the next one gets its full number of
    // looks. The loading cover below does the same, because nothing under it can be answered yet.
    if (!screens.ProviderScreenShown() && !screens.AboutShown() && !screens.PhraseShown() &&
        !screens.NoInternetShown()) {
        m_framesOnAuth = 0;
        return;
    }
    if (screens.LoadingShown()) {
        m_framesOnAuth = 0;
        return;
    }
    if (++m_framesOnAuth < kLookFrames)
        return;
    m_framesOnAuth = 0;
    // Each branch needs both the screen and a press that worked, so a failed press lets the next
    // screen be tried. The connection comes first, and at most one answer is given per look.
    if (screens.NoInternetShown() && screens.PressRetry())
        Say("  sign-in: retry the connection");
    else if (screens.ProviderScreenShown() && screens.PressGoogle())
        Say("  sign-in: with Google");
    else if (screens.AboutShown() && screens.PressAboutContinue())
        Say("  sign-in: a new wallet");
    else if (screens.PhraseShown() && screens.ConfirmPhrase())
        Say("  sign-in: recovery phrase noted");
}

void Autopilot::BuyStatIfAffordable() {
    // Set before anything is checked, so each scene gets a single attempt even when the purchase
    // panel is hidden or nothing is affordable.
    m_statTried = true;
    ui::UIStartToPlayScr* start = m_watch.Shown<ui::UIStartToPlayScr>();
    auto* purchaser = start ? ui::PartAs<ui::StatsPurchaserCtrl>(start->_statsPurchaser) : nullptr;
    if (!purchaser || !purchaser->gameObject().activeInHierarchy())
        return;
    // Power first: the boss fight counts only the Power points bought, and the boss's life grows
    // with every boss beaten. Health when Power is too dear.
    const std::int64_t before = Money();
    for (const run::StatKind stat : {run::StatKind::Power, run::StatKind::Health}) {
        if (purchaser->BuyWithMoneyIfAffordable(stat)) {
            // The price is taken from the change in money: 500 before and 380 after adds 120 to
            // the total spent.
            m_spentOnStats += before - Money();
            // The level's reward is counted from here on.
            m_moneyBefore = Money();
            Say("  bought a " + engine::EnumToText(stat) + " point: money " + std::to_string(Money()));
            return;
        }
    }
}

void Autopilot::SeedLeaderboardOnce() {
    if (m_seeded)
        return;
    auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
    if (!store.Data || !store.Data->Season_isSwitchedOn())
        return;
    // Seeding waits for the season's settings, an open database and a signed-in player (the
    // database writes for a signed-in user only).
    auto* board = m_watch.Shown<meta::LeaderboardService>();
    if (!board || !board->IsActive() || !board->Database())
        return;
    auto* auth = m_watch.Shown<net::FirebaseAuthService>();
    if (!auth || !auth->IsAuthenticated())
        return;
    // Set before the attempt, so a failure is logged once and not repeated at every look. The
    // conditions above return without setting it, so they are checked again until they are met.
    m_seeded = true;
    try {
        if (meta::SeedSeasonLeaderboardIfEmpty())
            Say("  leaderboard: seeded with other players");
    } catch (const std::exception&) {
        engine::Log::Warning("Autopilot: the season leaderboard could not be seeded");
    }
}

void Autopilot::Tick() {
    // The counter is raised after the test, so the first tick already looks, then the seventh, and
    // so on.
    if (m_tick++ % kWatchEvery == 0) {
        SeedLeaderboardOnce();
        WatchScreens();
        // The level and its screens read the money and energy, which exist once the run
        // controller has loaded them; until then only the connection can be answered.
        if (BalancesLoaded()) {
            WatchLevel();
            WatchGates();
            if (SeasonOn())
                m_chests.Watch();
            ActOnScreens();
        } else if (!AnswerNoInternet()) {
            m_framesOnScreen = 0;
        }
        m_account.Follow();
        ActOnAuthScreens();
    }
    // Tested after the looks because WatchLevel may have just created the steering, which then
    // acts in this same tick, or dropped it at the end of a run.
    if (m_steering)
        m_steering->Steer();
}

void Autopilot::WatchScreens() {
    const std::pair<const char*, bool> screens[] = {
        {"loading", m_watch.AnyShown<ui::LoadingScreen>()},
        {"start to play", m_watch.AnyShown<ui::UIStartToPlayScr>()},
        {"win", m_watch.AnyShown<run::WinScreen>()},
        {"lose", m_watch.AnyShown<ui::LoseScreen>()},
        {"banned", m_watch.AnyShown<ui::UserBannedScreen>()},
        {"ultimate chest", m_watch.AnyShown<ui::UltimateChestScreen>()},
        {"ultimate chest error", m_watch.AnyShown<meta::chests::UltimateChestErrorScreen>()},
        {"chest reward", m_watch.AnyShown<meta::chests::ChestRewardScr>()},
    };
    for (const auto& [name, shown] : screens) {
        // A screen not seen before starts as hidden, so the first look reports only the screens
        // that are up, and later looks report only changes.
        bool& was = m_shown[name];
        if (shown != was)
            Say(std::string("  screen: ") + name + (shown ? " shown" : " hidden"));
        was = shown;
    }
    bool offline = false;
    for (auto* screen : m_watch.AllShown<ui::NoInternetConnectionScreen>())
        if (engine::GameObject* panel = screen->_noConn_go.Get(); panel && panel->activeInHierarchy())
            offline = true;
    bool& wasOffline = m_shown["no internet"];
    if (offline != wasOffline)
        Say(std::string("  screen: no internet ") + (offline ? "shown" : "hidden"));
    wasOffline = offline;
}

void Autopilot::WatchLevel() {
    flow::SceneCtrl* scene = m_watch.Shown<flow::SceneCtrl>();
    // Another scene object, or none at all, begins a new visit and clears everything that belongs
    // to one level. The results, the number of answered levels and the totals carry over.
    if (scene != m_scene.Get()) {
        m_scene = engine::Handle<flow::SceneCtrl>(scene);
        // The steering was built from the old scene's hero and level, so it must go before Tick
        // steers again.
        m_steering.reset();
        m_passedGates.clear();
        m_inLevel = false;
        m_tapped = false;
        m_claimed = false;
        m_winLooked = false;
        m_finished = false;
        m_framesOnStart = 0;
        m_gates = 0;
        m_runAnnounced = false;
        m_statTried = false;
        m_chests.NewVisit();
    }
    if (!scene)
        return;
    flow::FlowGameplayState* gameplay = scene->GameplayState();
    // The opening balance is read once, on entering the gameplay state. A stat purchase and the
    // first look at the win screen move it later, so that the reward leaves out other changes.
    if (!m_inLevel && gameplay && scene->CurrentState() == gameplay) {
        m_inLevel = true;
        m_moneyBefore = Money();
        Say("Level " + std::to_string(scene->LevelIndex()) + " (" + engine::EnumToText(scene->PlayedLevel()) +
            "): money " + std::to_string(Money()) + ", energy " + std::to_string(Energy()));
    }
    // The hero and the level must both exist before the steering can be built from them. The check
    // on m_finished keeps a new one from being made after the run is over.
    if (m_steer && gameplay && gameplay->RunStarted() && !m_steering && !m_finished && gameplay->Hero() &&
        gameplay->Level() && scene->CurrentState() == gameplay) {
        AutopilotSteering::Options options;
        options.sensitivity = gameplay->Sensitivity();
        m_steering = std::make_unique<AutopilotSteering>(m_session.Engine(), *gameplay->Hero(),
                                                         *gameplay->Level(), options);
        Say("  run started");
    }
    // Without steering there is no object to show that the start was already reported, so a flag
    // of its own keeps the line from repeating.
    if (!m_steer && gameplay && gameplay->RunStarted() && !m_runAnnounced) {
        m_runAnnounced = true;
        Say("  run started");
    }
    // The run is over once the scene has moved from gameplay to another state. A null state is not
    // taken as the end, and the next look checks again.
    if (m_inLevel && !m_finished && gameplay && scene->CurrentState() != gameplay && scene->CurrentState()) {
        m_finished = true;
        m_steering.reset();
        // Only the win state counts as won; any other state reached after gameplay is recorded as
        // lost.
        const bool won = scene->CurrentState() != static_cast<flow::IFlowState*>(nullptr) &&
                         dynamic_cast<flow::FlowWinState*>(scene->CurrentState()) != nullptr;
        const std::int64_t coins = DudirIvazidazi::Managers::FinanceManager::Instance().CurrentLevelMoney();
        Say("  fight over: " + std::string(won ? "won" : "lost") + ", " + std::to_string(m_gates) +
            " gates passed, coins " + std::to_string(coins));
        // The reward and the fight's end are not known yet and start as 0 and empty. ActOnScreens
        // fills them in from the win screen, always in the last result.
        m_results.push_back(
            {scene->LevelIndex(), engine::EnumToText(scene->PlayedLevel()), won, m_gates, 0, {}});
    }
}

void Autopilot::WatchGates() {
    if (!m_inLevel || m_finished)
        return;
    for (run::AGate* gate : m_watch.AllShown<run::AGate>()) {
        // A passed gate stays passed, so the set of gates already seen keeps each one from being
        // counted again at the next look.
        if (!gate->Passed() || m_passedGates.contains(gate))
            continue;
        m_passedGates.insert(gate);
        ++m_gates;
        Say("  gate passed: " + GateText(*gate));
    }
}

// Answers the first screen that applies, from those that block the others down to the connection
// panel. The win, lose, chest reward and connection screens share m_framesOnScreen, which goes
// back to 0 with each answer so that the next press waits its looks again.
void Autopilot::ActOnScreens() {
    flow::SceneCtrl* scene = m_scene.Get();
    const bool startShown = scene && m_inLevel && scene->GameplayState() &&
                            scene->CurrentState() == scene->GameplayState() &&
                            m_watch.AnyShown<ui::UIStartToPlayScr>();
    // No energy, or the energy screens up: buy, or wait for the refill.
    if (m_energy.Look(startShown && !m_tapped, SeasonOn())) {
        // The screens a refused run brings: the player taps again once they are answered.
        if (startShown && m_tapped)
            m_tapped = false;
        return;
    }
    // A season pop-up keeps the player from the screen under it until it is answered.
    if (m_season.AnswerPopups())
        return;
    // The start screen: tap to play once the level is ready.
    if (startShown && !m_tapped) {
        // This count is not reset when it reaches the limit, so after the fourth look each further
        // look can go on with the next errand. The tap comes only once none of the helpers holds
        // the player back.
        if (++m_framesOnStart >= kLookFrames) {
            // The account walk first: it looks at the money as the screen comes back.
            if (m_account.Look(*scene, m_answered))
                return;
            if (!m_statTried)
                BuyStatIfAffordable();
            // Every few levels the player looks at the season's screens first.
            if (m_season.Look(m_answered))
                return;
            // The chests first: a chest screen or request keeps the player from playing.
            if (SeasonOn() && m_chests.Look())
                return;
            auto* start = m_watch.Shown<ui::UIStartToPlayScr>();
            // If the start screen or its tap area is missing, m_tapped stays false and the tap is
            // tried again at the next look.
            if (auto* catcher = start ? ui::PartAs<ui::UIPointerDownBtn>(start->_tapCatcherBtn) : nullptr) {
                m_tapped = true;
                Say("  tap to play");
                engine::PointerEventData press;
                // The press is handed straight to the tap area, so the event names that object as
                // its target, as a real pointer hit would.
                press.pointerCurrentRaycast = &catcher->gameObject();
                catcher->OnPointerDown(press);
            }
        }
    }
    // The season win's ultimate chest: go on from its pages and from its error panel. Going on
    // from the claim's second page ends the level in place of the win screen.
    if (m_ultimate.Look()) {
        // The win screen branch does not run for such a level, so the level is counted as answered
        // here.
        if (m_ultimate.TakeLevelEnded()) {
            LevelAnswered();
            Say("  level ended by the ultimate chest: money " + std::to_string(Money()) + ", energy " +
                std::to_string(Energy()));
        }
        return;
    }
    // The claimed chest's rewards: one press per reward, then the totals, then the press that
    // closes the view.
    if (auto* reward = m_watch.Shown<meta::chests::ChestRewardScr>()) {
        if (++m_framesOnScreen < kLookFrames)
            return;
        m_framesOnScreen = 0;
        m_chests.PressReward(*reward);
        return;
    }
    // The win screen: claim, then go on.
    if (run::WinScreen* win = m_watch.Shown<run::WinScreen>()) {
        if (++m_framesOnScreen < kLookFrames)
            return;
        m_framesOnScreen = 0;
        // The level's reward is what the win screen credits: the chests opened on the start
        // screen before the run are not part of it.
        if (!m_winLooked) {
            // Done at the first look that acts, before a claim can change the balance. With 1000
            // here and 1250 after going on, the reward is 250.
            m_winLooked = true;
            m_moneyBefore = Money();
        }
        // Filled in only while still empty, so the fight is reported once, at the first look that
        // finds an active layout.
        if (!m_results.empty() && m_results.back().won && m_results.back().fight.empty()) {
            m_results.back().fight = FightShown(*win);
            if (!m_results.back().fight.empty())
                Say("  fight: " + m_results.back().fight +
                    (m_results.back().fight == kBossBeaten ? ", tokens " + std::to_string(win->TokenCount())
                                                           : ""));
        }
        if (!m_claimed) {
            for (engine::Button* claim : win->ClaimButtons()) {
                // The first button that accepts the press is enough. Returning here leaves going
                // on to a later look, after the claim has had time to take effect.
                if (claim && claim->Press()) {
                    m_claimed = true;
                    Say("  claim the reward");
                    return;
                }
            }
        }
        // When going on is not possible yet, declining the offer is tried instead. That also
        // counts as claimed, so later looks skip the claim buttons.
        if (engine::Button* next = win->Next(); next && next->Press()) {
            LevelAnswered();
            const std::int64_t reward = Money() - m_moneyBefore;
            if (!m_results.empty())
                m_results.back().reward = reward;
            Say("  reward " + std::to_string(reward) + ": money " + std::to_string(Money()) + ", energy " +
                std::to_string(Energy()));
            auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
            if (store.Data && store.Data->Season_isSwitchedOn())
                ReportOwnPlace(m_report, m_alive).Forget();
            return;
        }
        if (engine::Button* noThanks = win->NoThanks(); noThanks && noThanks->Press()) {
            m_claimed = true;
            Say("  no thanks");
        }
        return;
    }
    // The lose screen: try again.
    if (ui::LoseScreen* lose = m_watch.Shown<ui::LoseScreen>()) {
        if (++m_framesOnScreen < kLookFrames)
            return;
        m_framesOnScreen = 0;
        // The level is counted and the balances are reported before the click, so the line shows
        // them as they were on the lose screen.
        LevelAnswered();
        Say("  try again: money " + std::to_string(Money()) + ", energy " + std::to_string(Energy()));
        lose->OnTryAgainClick();
        return;
    }
    // Reached only when no screen above was on show. If the connection panel is not up either, the
    // count restarts, so a new screen does not inherit looks from an earlier one.
    if (!AnswerNoInternet())
        m_framesOnScreen = 0;
}

void Autopilot::LevelAnswered() {
    ++m_answered;
    // AtRest compares this scene with the current one to see whether the next level has replaced
    // it.
    m_answeredScene = m_scene;
}

bool Autopilot::AnswerNoInternet() {
    for (auto* offline : m_watch.AllShown<ui::NoInternetConnectionScreen>()) {
        engine::GameObject* panel = offline->_noConn_go.Get();
        engine::Button* retry = offline->_tryAgain_btn.Get();
        if (panel && panel->activeInHierarchy() && retry) {
            if (++m_framesOnScreen >= kLookFrames) {
                m_framesOnScreen = 0;
                Say("  retry the connection");
                retry->Press();
            }
            // True also while the looks are still being counted, so that the callers do not reset
            // the count before the retry is pressed.
            return true;
        }
    }
    return false;
}

} // namespace startup
