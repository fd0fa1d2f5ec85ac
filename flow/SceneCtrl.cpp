/*
 * Runs one game scene from its start arguments to its result. BeginScene hooks up the UI and
 * starts a routine that waits for the leaderboard size, builds the four flow states and enables
 * the start screen. From then on UI events either go to the current state or finish the scene
 * directly. Reward claims run beside the flow: each has a shared context that the scene owns while
 * an advert is pending, and callbacks hold it weakly, so dropping the claim silences them.
 * Disabling stops the listeners, while destroying also drops the claims and clears the current
 * state.
 */
#include "flow/SceneCtrl.h"

#include <cstdint>
#include <string>

#include "core/events/StreamEventType.h"
#include "data/economy/FinanceManager.h"
#include "data/profile/Profile.h"
#include "data/spots/SpotNames.h"
#include "data/spots/SpotService.h"
#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/loop/EngineSystem.h"
#include "engine/math/Mathf.h"
#include "engine/routine/Routine.h"
#include "platform/ads/AdMediation.h"
#include "run/hero/RunnerHero.h"
#include "services/AdsFacade.h"
#include "ui/account/ConfidencePolicyCtrl.h"
#include "ui/control/StartScreenRequest.h"
#include "ui/control/UICtrl.h"
#include "ui/control/UIScrType.h"

namespace flow {

namespace {

using DudirIvazidazi::Managers::FinanceManager;
using Services::Spots::SpotNames;
using Services::Spots::SpotService;

// The per-engine source of the leaderboard size the flow waits for.
class SceneFlowHooks final : public engine::EngineSystem {
public:
    // Stays empty until a source is set, and an empty function ends the flow's wait at once.
    std::function<std::int32_t()> leaderboardSize;
};

// Adding and removing both build their handler here, so the two calls name the same object and
// method.
Selvane::ChangedEventHandler UiListener(SceneCtrl* scene) {
    return engine::MakeListener(scene, &SceneCtrl::OnUiData);
}

Selvane::ChangedEventHandler PanelListener(SceneCtrl* scene) {
    return engine::MakeListener(scene, &SceneCtrl::OnSettingsPanel);
}

} // namespace

// The state of one claim, shared between ClaimReward and the advert callbacks. While an advert is
// pending, m_claims holds the lasting reference.
struct SceneCtrl::ClaimContext {
    ClaimRewardCallback onEnd;
    // Starts as the level money, which is what a failed advert reports; Grant replaces it with the
    // credited amount.
    std::int64_t finalValue = 0;
    float amplifier = 1.0f;
    // 0 means that no advert listener is registered.
    std::uint64_t adListener = 0;
    bool done = false;
};

// Copies only the fields set in content. The flow states, claims, listening flags and alive token
// start fresh, so the copy neither shares the other scene's lifetime nor believes it is already
// listening.
SceneCtrl::SceneCtrl(const SceneCtrl& other)
    : ComponentOf(other), Selvane::StateHolder<IFlowState>(), _runnerHero(other._runnerHero),
      _ui_ctrl(other._ui_ctrl), _settingsPanel(other._settingsPanel),
      _gameWin_confetty(other._gameWin_confetty) {}

SceneCtrl::~SceneCtrl() = default;

// The waiting flow reads this hook again each frame, so a source set or replaced during the wait
// takes effect at the next check.
void SceneCtrl::SetLeaderboardSizeSource(std::function<std::int32_t()> source) {
    engine::Engine::Require().System<SceneFlowHooks>().leaderboardSize = std::move(source);
}

void SceneCtrl::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(_runnerHero);
    visitor.Visit(_ui_ctrl);
    visitor.Visit(_settingsPanel);
    for (auto& confetti : _gameWin_confetty)
        visitor.Visit(confetti.GO);
}

void SceneCtrl::OnEnable() {
    ASceneModule::OnEnable();
}

// Each flag is cleared before its handle is tested, so a second call, such as OnDestroy after
// OnDisable, does nothing, and a controller that is already gone is skipped.
void SceneCtrl::StopUiListening() {
    if (m_listeningToPanel) {
        m_listeningToPanel = false;
        if (ui::account::ConfidencePolicyCtrl* panel = _settingsPanel.Get())
            panel->RemoveEventListener(PanelListener(this));
    }
    // The panel is dealt with first because this return would otherwise skip it when only the
    // panel is listened to.
    if (!m_listeningToUi)
        return;
    m_listeningToUi = false;
    if (ui::UICtrl* controller = _ui_ctrl.Get())
        controller->RemoveEventListener(UiListener(this));
}

void SceneCtrl::OnDisable() {
    ASceneModule::OnDisable();
    StopUiListening();
    // The start screen is null until the leaderboard wait is over, so a scene disabled early has
    // none to stop.
    if (m_startScreen)
        m_startScreen->StopResetListener();
}

// Listeners are removed first because their ids live in the claims. Clearing the list then
// releases the contexts, and a late advert callback finds its weak pointer empty and returns.
void SceneCtrl::DropClaims() {
    for (auto& claim : m_claims)
        if (claim->adListener)
            engine().System<platform::AdMediation>().RemoveListener(claim->adListener);
    m_claims.clear();
}

void SceneCtrl::OnDestroy() {
    *m_alive = false;
    DropClaims();
    StopUiListening();
    if (m_startScreen)
        m_startScreen->StopResetListener();
    // The state objects are members that live until the component itself goes, so the current
    // state is cleared while they still exist.
    SetCurrentState(nullptr);
}

void SceneCtrl::BeginScene(const Arguments& args) {
    levelIndex = engine::As<std::int32_t>(args.at(0));
    const auto type = engine::As<run::LevelType>(args.at(1));
    m_levelType = type;
    const auto& gameData = engine::As<engine::ObjectArray>(args.at(2));
    const auto& remote = engine::As<run::RemoteData>(args.at(3));
    const auto& endGame = engine::As<engine::ObjectArray>(args.at(4));
    // FinishWithWin switches on the matching confetti, so the scene has to begin with all of it
    // off.
    for (auto& confetti : _gameWin_confetty)
        if (engine::GameObject* go = confetti.GO.Get())
            go->SetActive(false);
    // The flag keeps a repeated BeginScene from adding the listener twice.
    if (ui::UICtrl* controller = _ui_ctrl.Get(); controller && !m_listeningToUi) {
        controller->AddEventListener(UiListener(this));
        m_listeningToUi = true;
    }
    if (ui::account::ConfidencePolicyCtrl* panel = _settingsPanel.Get(); panel && !m_listeningToPanel) {
        panel->AddEventListener(PanelListener(this));
        m_listeningToPanel = true;
    }
    if (auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance(); store.Data) {
        store.Data->_temp_gold = 0;
        store.Data->_temp_powerPoints = 0;
        store.Data->_temp_healthPoints = 0;
    }
    // End-game data goes before the remote values and game data here, unlike in args. Both lists
    // have the same type, so swapping them would still compile.
    StartFlow(levelIndex, type, endGame, remote, gameData);
}

void SceneCtrl::StartFlow(std::int32_t level, run::LevelType type, engine::ObjectArray endGameData,
                          run::RemoteData remote, engine::ObjectArray gameData) {
    // The lambda captures nothing and takes everything as parameters. A coroutine keeps its
    // parameters in its own frame, whereas captures would stay in the temporary lambda object and
    // dangle after the first suspension.
    StartRoutine([](SceneCtrl* self, std::weak_ptr<bool> alive, std::int32_t levelNumber, run::LevelType levelType,
                    engine::ObjectArray endGame, run::RemoteData values,
                    engine::ObjectArray data) -> engine::Routine {
        auto& hooks = self->engine().System<SceneFlowHooks>();
        // Asks again every frame: readings of 0, 0 and 50 cost two frames of waiting, then the
        // flow starts.
        while (hooks.leaderboardSize && hooks.leaderboardSize() == 0)
            co_await engine::NextFrame{};
        if (alive.expired())
            co_return;
        self->m_startScreen = std::make_unique<FlowStartScreenState>(*self);
        self->m_gameplay = std::make_unique<FlowGameplayState>(*self);
        self->m_lose = std::make_unique<FlowLoseState>(*self);
        self->m_win = std::make_unique<FlowWinState>(*self);
        // All four states exist before they are linked, since the links are plain pointers. The
        // path is start screen, gameplay, then lose or win, and those two lead nowhere further.
        self->m_startScreen->SetAvailableStates({self->m_gameplay.get()});
        self->m_gameplay->SetAvailableStates({self->m_lose.get(), self->m_win.get()});
        self->m_lose->SetAvailableStates({});
        self->m_win->SetAvailableStates({});
        // Made current before it is enabled, so a UI request raised while enabling already reaches
        // the start screen.
        self->SetCurrentState(self->m_startScreen.get());
        self->m_startScreen->Enable(Selvane::Pack::Of(levelNumber, levelType, self->_runnerHero, endGame, 0.0f,
                                                     values, data));
    }(this, m_alive, level, type, std::move(endGameData), std::move(remote), std::move(gameData)));
}

// The panel's turn-off-season action goes through the season switch, which also clears the
// season flag the analytics read, so the game and its reports agree on the mode.
void SceneCtrl::OnSettingsPanel(Selvane::Observable*, const Selvane::ERespond& response) {
    // The enum type is tested before the kind is read, because a response may carry a value of
    // another enum.
    if (!response.EnumType().Is<Selvane::StreamEventType>() ||
        response.Kind<Selvane::StreamEventType>() != Selvane::StreamEventType::PostData)
        return;
    const auto* actions = engine::TryAs<engine::ObjectArray>(response.Data());
    if (!actions || actions->empty())
        return;
    const auto* action = engine::TryAs<ui::account::ConfidencePolicyAction>(actions->front());
    if (!action || *action != ui::account::ConfidencePolicyAction::TurnOffSeasonMode)
        return;
    const auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
    // With the season already off the request is ignored, so the scene is not finished for
    // nothing.
    if (store.Data && store.Data->Season_isSwitchedOn())
        SwitchSeasonOff();
}

// The posted pack holds the screen at position 0 and its argument list at position 1. Other events
// and other screens are ignored.
void SceneCtrl::OnUiData(Selvane::Observable*, const Selvane::ERespond& response) {
    if (!response.EnumType().Is<Selvane::StreamEventType>() ||
        response.Kind<Selvane::StreamEventType>() != Selvane::StreamEventType::PostData)
        return;
    const auto& pack = engine::As<Selvane::Pack>(response.Data());
    const auto screen = pack.At<ui::UIScrType>(0);
    const auto& arguments = pack.At<engine::ObjectArray>(1);
    // May be null before the flow has started. Requests meant for a state are then dropped, while
    // the season switches below still work because they finish the scene without one.
    IFlowState* state = CurrentState();
    switch (screen) {
    case ui::UIScrType::StartToPlay: {
        if (arguments.empty())
            return;
        switch (engine::As<ui::StartScreenRequest>(arguments[0])) {
        case ui::StartScreenRequest::TutorialPass:
            if (state)
                state->OnStartRun();
            return;
        case ui::StartScreenRequest::OnStatPurchased:
            if (state)
                state->OnUiCommand(arguments);
            return;
        case ui::StartScreenRequest::Season_activate:
            FinishScene(SceneResult::Season_switchOn);
            return;
        case ui::StartScreenRequest::Season_deactivate:
            FinishScene(SceneResult::Season_switchOff);
            return;
        case ui::StartScreenRequest::Settings:
            return;
        }
        return;
    }
    case ui::UIScrType::Game:
    case ui::UIScrType::Settings:
        if (state)
            state->OnUiCommand(arguments);
        return;
    default:
        return;
    }
}

// Adds the multiplied part to the level money first, then credits the total. With 200 and an
// amplifier of 2.5 the extra is 300 and 500 is credited; with 5 and 1.5 the extra 2.5 rounds to 2,
// giving 7.
void SceneCtrl::Grant(ClaimContext& context, bool multiplied) {
    FinanceManager& finance = FinanceManager::Instance();
    if (multiplied) {
        const float extra = static_cast<float>(finance.CurrentLevelMoney()) * (context.amplifier - 1.0f);
        finance.AddLevelMoney(engine::Mathf::RoundToInt64(static_cast<double>(extra)));
    }
    // Read after the bonus is added and before the level money is cut, so the credit, the
    // statistic and the callback all use the same full amount.
    context.finalValue = finance.CurrentLevelMoney();
    finance.AddMoney(context.finalValue);
    finance.CutLevelMoney(100.0f);
    SpotService::Invoke(multiplied ? SpotNames::Statistic::AddRewardFromAds : SpotNames::Statistic::AddReward,
                        {std::string("SceneCtrl"), context.finalValue});
    // Called last, so the listener sees the money already moved.
    if (context.onEnd)
        context.onEnd(/*granted=*/true, context.finalValue, /*plain=*/!multiplied);
}

void SceneCtrl::ClaimReward(float multiplier, ClaimRewardCallback onEnd) {
    auto context = std::make_shared<ClaimContext>();
    context->onEnd = std::move(onEnd);
    context->finalValue = FinanceManager::Instance().CurrentLevelMoney();
    context->amplifier = multiplier;
    // Written as a negation so that a NaN multiplier also takes the plain grant.
    if (!(multiplier > 1.0f)) {
        Grant(*context, /*multiplied=*/false);
        return;
    }
    if (!Project::Internal::PlayerData::Profile::Instance().EnableAds) {
        Grant(*context, /*multiplied=*/true);
        return;
    }
    // Stored before the advert is requested: the callbacks hold only weak pointers, so without
    // this the claim would die when the method returns.
    m_claims.push_back(context);
    std::weak_ptr<bool> alive = m_alive;
    std::weak_ptr<ClaimContext> weak = context;
    net::AdsFacade::TryShowRewarded(kRewardedPlacement, [this, alive, weak](bool ready) {
        auto claim = weak.lock();
        if (alive.expired() || !claim)
            return;
        if (!ready) {
            engine::Log::Info("SceneCtrl: no rewarded advert ready; nothing granted");
            claim->done = true;
            if (claim->onEnd)
                claim->onEnd(false, claim->finalValue, false);
            return;
        }
        // Only the first of the three outcomes acts.
        auto finish = [this, alive, weak](bool rewarded) {
            // The local shared pointer keeps the context alive through onEnd, even if that call
            // leads to the claims being dropped.
            auto held = weak.lock();
            if (alive.expired() || !held || held->done)
                return;
            // Set before anything is granted, so a further event finds the claim settled. A reward
            // followed by the advert closing pays once.
            held->done = true;
            if (held->adListener)
                engine().System<platform::AdMediation>().RemoveListener(held->adListener);
            // Zeroed so that DropClaims does not remove the same listener again.
            held->adListener = 0;
            if (rewarded) {
                Grant(*held, /*multiplied=*/true);
                engine::Log::Info("SceneCtrl: rewarded advert granted " + std::to_string(held->finalValue));
            } else {
                engine::Log::Info("SceneCtrl: the rewarded advert ended without a reward");
                if (held->onEnd)
                    held->onEnd(false, held->finalValue, false);
            }
        };
        platform::AdCallbacks callbacks;
        // The events carry their advert format, and those of other formats must not settle this
        // claim.
        callbacks.hidden = [finish](const platform::AdEvent& e) {
            if (e.format == platform::AdFormat::Rewarded)
                finish(false);
        };
        callbacks.displayFailed = [finish](const platform::AdEvent& e) {
            if (e.format == platform::AdFormat::Rewarded)
                finish(false);
        };
        callbacks.rewardReceived = [finish](const platform::AdEvent& e) {
            if (e.format == platform::AdFormat::Rewarded)
                finish(true);
        };
        claim->adListener = engine().System<platform::AdMediation>().AddListener(std::move(callbacks));
    });
}

// Switches on every confetti entry of the given type, then finishes the scene before the round end
// is reported.
void SceneCtrl::FinishWithWin(run::ConfettiType type, const engine::ObjectArray& parameters) {
    for (auto& confetti : _gameWin_confetty)
        if (confetti.Type == type)
            if (engine::GameObject* go = confetti.GO.Get())
                go->SetActive(true);
    // Copied before the scene is finished, so the report names the level just won whatever
    // finishing does to the field.
    const std::int32_t level = levelIndex;
    FinishScene(SceneResult::Win, parameters);
    // An empty list or a first element that is not an int32 gives null, and the report's flag is
    // then false.
    const auto* modification = parameters.empty() ? nullptr : engine::TryAs<std::int32_t>(parameters[0]);
    SpotService::Invoke(SpotNames::Statistic::RoundEnd, {std::string("SceneCtrl")});
    net::AdsFacade::ReportLevelEnd(level, modification && *modification == 2);
}

} // namespace flow
