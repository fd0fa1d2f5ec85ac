/*
 * Drives a run from the first connection check to the end of each level. Init builds the phases
 * and checks the connection; an online answer starts the advert, analytics and social services and
 * a wait for the remote configuration, whose arrival fills the level sequence and starts play. The
 * sequence then asks for scenes, the loaded scene's module reports a result, and that result moves
 * the sequence on, by way of a phase or the ultimate chest claim where one applies. Deferred
 * callbacks hold a weak reference to m_alive and do nothing once OnDestroy has replaced it.
 */
#include "flow/PhaserObj.h"

#include <algorithm>
#include <cmath>
#include <exception>
#include <limits>
#include <utility>

#include "catalog/DatabaseProvider.h"
#include "catalog/LevelsDatabase.h"
#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "core/threading/MainThreadDispatcher.h"
#include "core/time/TimeService.h"
#include "core/timers/SimpleTimer.h"
#include "core/utils/GameUtils.h"
#include "data/economy/CurrenciesManager.h"
#include "data/economy/EnergyManager.h"
#include "data/economy/FinanceManager.h"
#include "data/profile/Profile.h"
#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/task/Task.h"
#include "engine/task/Tasks.h"
#include "engine/tween/TweenSystem.h"
#include "flow/ASceneModule.h"
#include "flow/BootStart.h"
#include "flow/PhaserPhases.h"
#include "flow/PhaserWinState.h"
#include "meta/chests/ChestsManager.h"
#include "net/ConnectionService.h"
#include "net/FirebaseDataBaseService.h"
#include "net/ServerTime.h"
#include "platform/Platform.h"
#include "platform/PlatformError.h"
#include "platform/ads/AdMediation.h"
#include "platform/analytics/EventSdk.h"
#include "platform/settings/PlatformSettings.h"
#include "platform/social/SocialSdk.h"
#include "presentation/AStopper.h"
#include "presentation/FxManager.h"
#include "presentation/options/OptData.h"
#include "presentation/options/OptionsCtrl.h"
#include "presentation/options/OptionsRegistrar.h"
#include "services/AdsFacade.h"

namespace flow {

namespace {

using DudirIvazidazi::PlayerData::UserData;
using DudirIvazidazi::PlayerData::UserDataStore;
using Selvane::StreamEventType;

constexpr const char* kLogHeader = "Phaser: ";

// The enum type is tested first, so Kind is read only from a response that really carries a
// StreamEventType. A response of another enum gives false.
bool IsPhaserKind(const Selvane::ERespond& response, StreamEventType kind) {
    return response.EnumType().Is<StreamEventType>() && response.Kind<StreamEventType>() == kind;
}

// Built in one place so that adding and removing name the same owner and method; a removal with a
// different pair would leave the first listener behind.
Selvane::ChangedEventHandler ModuleListener(PhaserObj* owner) {
    return engine::MakeListener(owner, &PhaserObj::OnSceneModuleEvent);
}
Selvane::ChangedEventHandler RetryListener(PhaserObj* owner) {
    return engine::MakeListener(owner, &PhaserObj::OnNoInternetScreenEvent);
}
engine::SceneManager::SceneLoadedListener LoadedListener(PhaserObj* owner) {
    return engine::MakeListener(owner, &PhaserObj::OnSceneLoaded);
}

// Loads the scene with activation held back until it is read and the cover is black.
engine::Routine LoadSceneRoutine(engine::Engine& engine, std::string name, std::shared_ptr<bool> fadeDone) {
    // The first wait lets LoadSceneWithFade return before the load begins, so an instant load
    // already finds the fade flag set.
    co_await engine::NextFrame{};
    auto load = engine.System<engine::SceneManager>().LoadSceneAsync(name, engine::LoadSceneMode::Single);
    if (!load)
        co_return;
    load->allowSceneActivation = false;
    while (true) {
        if (load->IsDone())
            co_return;
        // Both conditions are needed. If the scene is read to 0.9 halfway through a one-second
        // fade, the loop keeps waiting, and it lets the scene in on a frame after the fade has
        // ended. Activating sooner would show the change of scene through a half-transparent
        // cover.
        if (load->Progress() >= 0.9f && *fadeDone) {
            load->allowSceneActivation = true;
            co_return;
        }
        co_await engine::NextFrame{};
    }
}

// Waits, a frame at a time, for the remote configuration, then applies it.
engine::Routine WaitRemoteConfigRoutine(PhaserObj* self, std::weak_ptr<bool> alive) {
    engine::Log::Info(std::string(kLogHeader) + "waiting for the remote configuration");
    engine::WaitUntil ready{
        [alive] { return !alive.expired() && net::FirebaseRemoteConfigService::Instance().IsReady(); }};
    co_await ready;
    // The token is tested again after the wait, since the controller may have gone in the meantime
    // and self would then point at nothing.
    if (!alive.expired())
        self->ApplyRemoteSettings(net::FirebaseRemoteConfigService::Instance());
}

// Throws when the store holds no data, so callers can use the result without a null test. Fetch it
// again after ResetData instead of keeping the reference, because the store may hold another
// object by then.
UserData& Data() {
    auto& store = UserDataStore::Instance();
    if (!store.Data)
        throw std::logic_error("The run controller needs the player data store to be open");
    return *store.Data;
}

} // namespace

// These hooks give the sequence its scene loading, level clearing, level-end advert, profile save,
// server clock and advert log. The first one captures this, so a sequence must not be copied from
// one controller to another: the copied hook would load scenes through the old controller.
PhaserObj::PhaserObj()
    : m_sequence(LevelSequence::Hooks{
          [this](net::SceneId scene, bool instant) { LoadSceneWithFade(scene, instant); },
          [] {
              auto levels = run::DatabaseProvider::Instance().GetDatabaseAs<run::LevelsDatabase>(
                  run::DatabaseKind::Levels);
              if (levels)
                  levels->ClearUsedObjects();
          },
          [] { net::AdsFacade::TryShowInterstitial(kLevelEndPlacement); },
          [] { Project::Internal::PlayerData::Profile::Instance().Save(); },
          [] {
              return Services::Time::TimeService::ConvertDateTimeToDouble(
                  net::ServerTime::Instance().UtcNow());
          },
          [](const std::string& text) { net::AdsFacade::LogMessage(text); },
      }) {}

// Delegating to the default constructor gives the copy a sequence whose hooks point at itself. The
// connection probe is not taken over either; the composition sets it on the instance before Init.
// A new field that is set in the template has to be added here, or instances will start without
// it.
PhaserObj::PhaserObj(const PhaserObj& other) : PhaserObj() {
    // A copy (an instance of the template) takes the template's references; its run state starts
    // fresh.
    _blackCoverImage = other._blackCoverImage;
    _targetMessage = other._targetMessage;
    _loadingScreen = other._loadingScreen;
    _loseScreen = other._loseScreen;
    _winScreen = other._winScreen;
    _noInternetScreen = other._noInternetScreen;
    _userBannedScreen = other._userBannedScreen;
    _rewardScreen = other._rewardScreen;
    _ultimateChestScreen = other._ultimateChestScreen;
    _ultimateChestErrorScreen = other._ultimateChestErrorScreen;
    m_adverts = other.m_adverts;
    m_console = other.m_console;
    m_startInSeason = other.m_startInSeason;
}

PhaserObj::~PhaserObj() = default;

// Visits the same ten handles that the copy constructor takes over, so a new screen handle belongs
// in both lists.
void PhaserObj::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(_blackCoverImage);
    visitor.Visit(_targetMessage);
    visitor.Visit(_loadingScreen);
    visitor.Visit(_loseScreen);
    visitor.Visit(_winScreen);
    visitor.Visit(_noInternetScreen);
    visitor.Visit(_userBannedScreen);
    visitor.Visit(_rewardScreen);
    visitor.Visit(_ultimateChestScreen);
    visitor.Visit(_ultimateChestErrorScreen);
}

// Wraps an action so that it does nothing after the controller is destroyed. The wrapper must hold
// the token weakly: a strong reference would keep it from expiring and the test would pass for
// good. Pass a non-empty action, since calling an empty std::function throws.
std::function<void()> PhaserObj::Guarded(std::function<void()> action) {
    std::weak_ptr<bool> alive = m_alive;
    return [alive, action = std::move(action)] {
        if (!alive.expired())
            action();
    };
}

// --- Start ----------------------------------------------------------------------------------

void PhaserObj::BuildPhases() {
    // Each phase gets its screen as a plain pointer resolved here, which is null when the
    // template's handle is empty.
    m_loading = std::make_unique<PhaserLoadingState>(*this, _loadingScreen.Get());
    m_play = std::make_unique<PhaserPlayState>(*this, _targetMessage.Get());
    m_lose = std::make_unique<PhaserLoseState>(*this, _loseScreen.Get());
    m_win = std::make_unique<PhaserWinState>(*this, _winScreen.Get());
    // The links form the loop of play: loading leads to play, play to win or lose, and both of
    // those back to play. They are raw pointers into the unique_ptr members, so all four phases
    // must exist before the first link is made and none may be replaced on its own afterwards.
    m_loading->SetAvailableStates({m_play.get()});
    m_play->SetAvailableStates({m_win.get(), m_lose.get()});
    m_win->SetAvailableStates({m_play.get()});
    m_lose->SetAvailableStates({m_play.get()});
}

void PhaserObj::Init(const net::RemoteConfigSettings& defaults) {
    if (m_initialized) {
        engine::Log::Error("The run controller was initialised twice; the second call is ignored");
        return;
    }
    // The flag also opens OnSceneLoaded, which ignores scenes that finish loading before this
    // point.
    m_initialized = true;
    // The defaults and the phases are set up before the connection check, because its answer leads
    // on to ApplyRemoteSettings, which builds the remote values from these defaults and then
    // starts the sequence.
    m_defaults = defaults;
    BuildPhases();
    SetCurrentState(m_loading.get());
    m_loading->Enable();
    if (meta::chests::RewardScreen* reward = _rewardScreen.Get())
        reward->Hide();
    if (ui::UltimateChestScreen* ultimate = _ultimateChestScreen.Get())
        ultimate->gameObject().SetActive(false);
    if (meta::chests::UltimateChestErrorScreen* error = _ultimateChestErrorScreen.Get())
        error->Hide();
    // Without a probe given by the composition there is no address to ask: the game stays offline.
    if (!m_probe)
        m_probe = std::make_unique<HttpHeadProbe>(engine(), ConnectionCheckTarget{});
    // If the answer is offline, this action is kept and runs after a retry that finds a
    // connection, so the services start no earlier than the first online answer.
    CheckConnection([this] { InitServicesAfterConnection(); });
    // The ban watch does not depend on the connection check's answer and has its own listener.
    WatchBanStatus();
}

void PhaserObj::Start() {
    // The run opens on a fully black cover, which stays until SceneReady clears it for the first
    // loaded scene.
    SetCoverAlpha(1.0f);
}

void PhaserObj::Update() {
    // The phase is null once OnDestroy has cleared it, hence the test.
    if (IPhaserState* phase = CurrentState())
        phase->RunPendingAction();
}

void PhaserObj::OnEnable() {
    engine().System<engine::SceneManager>().AddSceneLoaded(LoadedListener(this));
}

void PhaserObj::OnDisable() {
    engine().System<engine::SceneManager>().RemoveSceneLoaded(LoadedListener(this));
}

// Takes back the subscriptions the controller may still hold. The services and events concerned
// are not owned by it and would otherwise go on calling a destroyed object. The m_listening flags
// and the listener ids tell which subscriptions were really made.
void PhaserObj::OnDestroy() {
    StopWaitingForPush();
    *m_alive = false;
    // Replacing the token expires the weak references handed out so far, which is what the
    // callbacks test; they do not read the bool. Putting a new token here instead of null leaves
    // m_alive usable for the rest of the teardown.
    m_alive = std::make_shared<bool>(true);
    // Revenue reports still waiting for the hosted services are cancelled. A new source follows,
    // so that m_revenueReports can still be asked for a token.
    m_revenueReports->Cancel();
    m_revenueReports = std::make_unique<engine::CancellationTokenSource>();
    auto& ads = engine().System<platform::AdMediation>();
    // Zero stands for no listener. Setting it back after the removal means a second pass would
    // have nothing to remove.
    for (std::uint64_t* listener : {&m_interstitialListener, &m_rewardedListener, &m_bannerListener}) {
        if (*listener)
            ads.RemoveListener(*listener);
        *listener = 0;
    }
    if (m_listeningForAuth) {
        net::ConnectionService::AuthSuccessfulEvent().Remove(
            engine::MakeListener(this, &PhaserObj::OnAuthSucceededForAds));
        m_listeningForAuth = false;
    }
    if (ASceneModule* module = m_module.Get())
        module->RemoveEventListener(ModuleListener(this));
    if (m_listeningToRetry)
        if (auto* screen = _noInternetScreen.Get())
            screen->RemoveEventListener(RetryListener(this));
    if (m_listeningToStats) {
        net::ConnectionService::SecureGetStatsUpdate().Remove(
            engine::MakeListener(this, &PhaserObj::OnStatsReceived));
        m_listeningToStats = false;
    }
    if (m_adUnitIds)
        m_adUnitIds->RemoveEventListener(engine::MakeListener(this, &PhaserObj::OnAdUnitIdRequest));
    // The phase is cleared while the phase objects still exist, since the unique_ptr members go
    // only with the controller itself.
    SetCurrentState(nullptr);
}

// --- Pause ----------------------------------------------------------------------------------

void PhaserObj::SetPauseReason(PauseReason reason, bool active) {
    // Each reason has its own flag, and time stands still while at least one is set. With
    // InetConnError and a second reason both on, clearing one leaves the time scale at 0, and
    // clearing the other brings it back to 1. Callers therefore never set the time scale for
    // themselves here, and a reason's value must stay below the size of the array.
    m_pauseReasons[static_cast<std::size_t>(reason)] = active;
    const bool paused = std::any_of(m_pauseReasons.begin(), m_pauseReasons.end(), [](bool on) { return on; });
    engine().SetTimeScale(paused ? 0.0f : 1.0f);
}

// --- Connectivity ---------------------------------------------------------------------------

void PhaserObj::CheckConnection(std::function<void()> onConnection) {
    if (auto* screen = _noInternetScreen.Get())
        screen->OnConnectionCheck();
    // The answer can arrive after this method has returned, or after the controller is gone. It
    // therefore keeps its own copy of the action and a weak token, and tests the token before it
    // touches any member.
    auto answer = [this, alive = std::weak_ptr<bool>(m_alive), onConnection](bool online) {
        if (alive.expired())
            return;
        if (auto* screen = _noInternetScreen.Get())
            screen->OnConnection(online);
        if (online) {
            // The pause is lifted before the action runs, so whatever the action starts begins
            // with this reason cleared.
            SetPauseReason(PauseReason::InetConnError, false);
            if (onConnection)
                onConnection();
            return;
        }
        engine::Log::Warning(std::string(kLogHeader) + "no connection; waiting for a retry");
        SetPauseReason(PauseReason::InetConnError, true);
        // One action is remembered at a time, and a later offline answer replaces it.
        // OnNoInternetScreenEvent hands it back to CheckConnection when the player retries.
        m_pendingOnConnection = onConnection;
        // Repeated offline answers reach this point while the retry listener may still be in
        // place. The flag keeps it from being added twice, which would start two checks for one
        // retry.
        if (auto* screen = _noInternetScreen.Get(); screen && !m_listeningToRetry) {
            screen->AddEventListener(RetryListener(this));
            m_listeningToRetry = true;
        }
    };
    try {
        m_probe->Probe(answer);
    } catch (const std::exception& error) {
        // A failed probe counts as offline: the pending action waits for a retry.
        engine::Log::Warning(std::string(kLogHeader) + "the connection probe failed: " + error.what());
        answer(false);
    }
}

void PhaserObj::OnNoInternetScreenEvent(Selvane::Observable*, const Selvane::ERespond& response) {
    if (!IsPhaserKind(response, StreamEventType::Process_End_Finish))
        return;
    if (auto* screen = _noInternetScreen.Get())
        screen->RemoveEventListener(RetryListener(this));
    // The listener and the flag are dropped before the new check, so that an offline answer can
    // subscribe again even when the probe answers inside the call.
    m_listeningToRetry = false;
    CheckConnection(m_pendingOnConnection);
}

// --- Services after the first connection ----------------------------------------------------

float PhaserObj::RetryDelaySeconds(std::int32_t attempt) {
    return engine::Mathf::DoublingDelay(1.0f, attempt, 64.0f);
}

// Runs as the action of Init's connection check. The order matters in places: the unit source gets
// its listener before the advert facade sees it, and the SDK gets its key and user id before
// Initialize, with the per-format set-up after that.
void PhaserObj::InitServicesAfterConnection() {
    m_adUnitIds = std::make_shared<net::AdUnitIdSource>("PhaserObj");
    // Listening before the source is handed to the facade means a request for a unit id finds
    // someone to answer it.
    m_adUnitIds->AddEventListener(engine::MakeListener(this, &PhaserObj::OnAdUnitIdRequest));
    net::AdsFacade::SetAdUnitIdSource(m_adUnitIds);
    core::MainThreadDispatcher::Instance().Initialize();

    // The analytics bridge: its flag on, configured with the text of the settings.
    auto& bridge = engine().System<platform::AnalyticsSdkBridge>();
    bridge.SetLogging(true);
    const std::string bridgeKey =
        ConfiguredOr(m_adverts.analyticsBridgeKey, &platform::PlatformSettings::analyticsBridgeKey);
    // An empty text is an ordinary case: it is logged and the bridge is left uninitialised, while
    // the rest of the start goes on.
    if (bridgeKey.empty()) {
        engine::Log::Info(std::string(kLogHeader) + "the analytics bridge has no configuration text");
    } else {
        bridge.Initialize(bridgeKey);
    }

    auto& ads = engine().System<platform::AdMediation>();
    ads.SetSdkKey(AdSdkKey());
    auto& prefs = engine().System<engine::Application>().Preferences();
    const std::string userId = prefs.GetString(kUserIdKey);
    // The id itself stays out of the log.
    engine::Log::Warning(std::string(kLogHeader) + (userId.empty() ? "adverts start without a signed-in user"
                                                                   : "adverts start for the signed-in user"));
    // With no stored user id the advert SDK still starts below, and OnAuthSucceededForAds supplies
    // the id when a sign-in succeeds.
    if (userId.empty()) {
        const auto listener = engine::MakeListener(this, &PhaserObj::OnAuthSucceededForAds);
        // Removing first keeps this at one subscription even if the listener was already there.
        net::ConnectionService::AuthSuccessfulEvent().Remove(listener);
        net::ConnectionService::AuthSuccessfulEvent().Add(listener);
        m_listeningForAuth = true;
    } else {
        ads.SetUserId(userId);
    }
    ads.Initialize();
    InitializeInterstitialAds();
    InitializeRewardedAds();
    // The banner is made here, once; the advert facade shows it at every level start.
    InitializeBannerAds();
    StartSocialSdk();

    // This routine, not the services above, leads to play: it calls ApplyRemoteSettings once the
    // remote configuration is ready. A PlatformError from the social SDK is caught inside
    // StartSocialSdk, so it cannot keep the routine from starting.
    StartRoutine(WaitRemoteConfigRoutine(this, m_alive));
}

std::string PhaserObj::AdSdkKey() {
    return ConfiguredOr(m_adverts.sdkKey, &platform::PlatformSettings::adSdkKey);
}

// Prefers the value given by the composition and reads the platform settings only when that is
// empty. The member pointer names the settings field to read, which lets one function serve both
// the analytics text and the advert key. Settings that cannot be read give an empty string, so
// callers must be ready for one.
std::string PhaserObj::ConfiguredOr(const std::string& given,
                                    std::string platform::PlatformSettings::*member) {
    if (!given.empty())
        return given;
    try {
        return engine().System<platform::Platform>().Settings().*member;
    } catch (const platform::PlatformError& error) {
        engine::Log::Warning(std::string(kLogHeader) +
                             "the platform settings cannot be read: " + error.what());
        return {};
    }
}

void PhaserObj::OnAuthSucceededForAds() {
    // Once: a later sign-in in the same run does not start the SDK again.
    net::ConnectionService::AuthSuccessfulEvent().Remove(
        engine::MakeListener(this, &PhaserObj::OnAuthSucceededForAds));
    m_listeningForAuth = false;
    auto& ads = engine().System<platform::AdMediation>();
    // The id is read anew, because it was empty when the listener was added and the sign-in may
    // have stored it since.
    const std::string userId = engine().System<engine::Application>().Preferences().GetString(kUserIdKey);
    ads.SetSdkKey(AdSdkKey());
    ads.SetUserId(userId);
    ads.Initialize();
    engine::Log::Warning(std::string(kLogHeader) + "the advert SDK now runs for the signed-in user");
}

void PhaserObj::StartSocialSdk() {
    auto& social = engine().System<platform::SocialSdk>();
    try {
        // An SDK that is already initialised is only activated. Init is called just when it is
        // not, and activation then waits for its callback.
        if (social.IsInitialized()) {
            social.ActivateApp();
            return;
        }
        std::weak_ptr<bool> alive = m_alive;
        social.Init(
            [this, alive] {
                if (alive.expired())
                    return;
                // The callback firing does not by itself mean success, so the SDK is asked again
                // before it is activated.
                auto& sdk = engine().System<platform::SocialSdk>();
                if (sdk.IsInitialized())
                    sdk.ActivateApp();
                else
                    engine::Log::Info(std::string(kLogHeader) + "the social SDK did not initialise");
            },
            [this, alive](bool gameShown) {
                // Through its own pause reason, so it never resumes a game another reason stopped.
                if (!alive.expired())
                    OnApplicationShown(gameShown);
            });
    } catch (const platform::PlatformError& error) {
        engine::Log::Warning(std::string(kLogHeader) + "the social SDK cannot start: " + error.what());
    }
}

void PhaserObj::LogBridgeEvent(const char* name, const char* key, const std::string& value) {
    platform::EventParameters parameters;
    // A null key sends the event without parameters, and value is then ignored.
    if (key)
        parameters.Set(key, value);
    engine().System<platform::AnalyticsSdkBridge>().LogEvent(name, std::move(parameters));
}

// The caller registers the new callbacks first and passes their id; the old listener is then
// removed, so each format ends up with one listener. Had the old one stayed, each event would be
// handled twice. The reference is to the member that OnDestroy later reads.
void PhaserObj::ResubscribeAds(std::uint64_t& listener, std::uint64_t id) {
    auto& ads = engine().System<platform::AdMediation>();
    if (listener)
        ads.RemoveListener(listener);
    listener = id;
}

void PhaserObj::OnAdLoadFailed(bool interstitial) {
    // The reference picks the counter of the format that failed, so a run of failed interstitials
    // does not lengthen the wait for a rewarded advert.
    std::int32_t& attempt = interstitial ? m_interstitialRetryAttempt : m_rewardedRetryAttempt;
    // The count goes up before the delay is worked out, so the first failure after a successful
    // load asks for the delay of attempt 1, the second for attempt 2 and so on.
    ++attempt;
    // The unit id is read when the delay ends, not when it begins. Guarded drops the reload if the
    // controller has been destroyed by then.
    StartRoutine(core::GameUtils::CallAfterSeconds(RetryDelaySeconds(attempt), Guarded([this, interstitial] {
                                                       auto& mediation =
                                                           engine().System<platform::AdMediation>();
                                                       if (interstitial)
                                                           mediation.LoadInterstitial(m_interstitialAdUnitId);
                                                       else
                                                           mediation.LoadRewarded(m_rewardedAdUnitId);
                                                   })));
}

namespace {

// A callback that runs only for events of one format while its controller lives.
template <class F>
std::function<void(const platform::AdEvent&)> ForFormat(std::weak_ptr<bool> alive, platform::AdFormat format,
                                                        F body) {
    // The mediation takes a set of callbacks without a format, so each set has to filter for
    // itself. Without the format test, a rewarded advert that loads would also reset the
    // interstitial's attempt count. The token is tested first, since body captures the controller.
    return [alive = std::move(alive), format, body = std::move(body)](const platform::AdEvent& e) {
        if (!alive.expired() && e.format == format)
            body(e);
    };
}

} // namespace

void PhaserObj::InitializeInterstitialAds() {
    m_interstitialAdUnitId = m_adverts.interstitialUnit;
    const auto format = platform::AdFormat::Interstitial;
    std::weak_ptr<bool> alive = m_alive;
    platform::AdCallbacks callbacks;
    // A successful load ends the run of failures: after three failures and a success, the next
    // failure counts as attempt 1 again and not as attempt 4.
    callbacks.loaded =
        ForFormat(alive, format, [this](const platform::AdEvent&) { m_interstitialRetryAttempt = 0; });
    callbacks.loadFailed =
        ForFormat(alive, format, [this](const platform::AdEvent&) { OnAdLoadFailed(true); });
    callbacks.displayed = ForFormat(alive, format, [this](const platform::AdEvent&) {
        engine::Log::Info(std::string(kLogHeader) + "interstitial advert displayed");
        LogBridgeEvent(kInterstitialDisplayedEvent, kAdFormatKey, kInterstitialFormat);
    });
    callbacks.clicked = ForFormat(alive, format, [](const platform::AdEvent&) {
        engine::Log::Info(std::string(kLogHeader) + "interstitial advert clicked");
    });
    // The next advert is requested as soon as this one closes, so that it has the whole of the
    // next level to load.
    callbacks.hidden = ForFormat(alive, format, [this](const platform::AdEvent&) {
        engine().System<platform::AdMediation>().LoadInterstitial(m_interstitialAdUnitId);
        engine::Log::Info(std::string(kLogHeader) + "interstitial advert closed");
        LogBridgeEvent(kInterstitialHiddenEvent, kAdFormatKey, kInterstitialFormat);
    });
    // An advert that could not be shown is used up as well, so a new one is requested. This does
    // not raise the attempt count, which is kept for failed loads.
    callbacks.displayFailed = ForFormat(alive, format, [this](const platform::AdEvent&) {
        engine().System<platform::AdMediation>().LoadInterstitial(m_interstitialAdUnitId);
    });
    callbacks.revenuePaid =
        ForFormat(alive, format, [this](const platform::AdEvent& e) { OnAdRevenuePaid(e.unit, e); });
    auto& ads = engine().System<platform::AdMediation>();
    // The callbacks are registered before the first load is requested, so its answer, good or bad,
    // finds them in place.
    ResubscribeAds(m_interstitialListener, ads.AddListener(std::move(callbacks)));
    ads.LoadInterstitial(m_interstitialAdUnitId);
    engine::Log::Info(std::string(kLogHeader) + "interstitial adverts initialised");
}

void PhaserObj::InitializeRewardedAds() {
    m_rewardedAdUnitId = m_adverts.rewardedUnit;
    const auto format = platform::AdFormat::Rewarded;
    std::weak_ptr<bool> alive = m_alive;
    // The placement is looked up when an event arrives, because the pending advert differs from
    // one showing to the next. With none pending it is an empty string.
    auto placement = [] {
        const net::PendingRewardedAd* pending = net::AdsFacade::PendingRewarded();
        return pending ? pending->Placement : std::string();
    };
    platform::AdCallbacks callbacks;
    callbacks.loaded =
        ForFormat(alive, format, [this](const platform::AdEvent&) { m_rewardedRetryAttempt = 0; });
    callbacks.loadFailed =
        ForFormat(alive, format, [this](const platform::AdEvent&) { OnAdLoadFailed(false); });
    callbacks.displayed = ForFormat(alive, format, [this, placement](const platform::AdEvent&) {
        engine::Log::Info(std::string(kLogHeader) + "rewarded advert displayed");
        LogBridgeEvent(kRewardedDisplayedEvent, kPlacementKey, placement());
    });
    callbacks.revenuePaid =
        ForFormat(alive, format, [this](const platform::AdEvent& e) { OnAdRevenuePaid(e.unit, e); });
    // The close and the reward are separate events, and both go to OnRewardedOutcome. A close by
    // itself never counts as a reward, so it passes false.
    callbacks.hidden = ForFormat(alive, format, [this, placement](const platform::AdEvent&) {
        engine().System<platform::AdMediation>().LoadRewarded(m_rewardedAdUnitId);
        engine::Log::Info(std::string(kLogHeader) + "rewarded advert closed: " + placement());
        OnRewardedOutcome(false, true);
    });
    // An advert that failed to show gives no reward either. The outcome still has to be passed on,
    // or a continue waiting for it would leave the sequence standing.
    callbacks.displayFailed = ForFormat(alive, format, [this](const platform::AdEvent&) {
        engine().System<platform::AdMediation>().LoadRewarded(m_rewardedAdUnitId);
        OnRewardedOutcome(false, false);
    });
    callbacks.rewardReceived = ForFormat(alive, format, [this, placement](const platform::AdEvent&) {
        LogBridgeEvent(kRewardedReceivedEvent, kPlacementKey, placement());
        OnRewardedOutcome(true, false);
    });
    auto& ads = engine().System<platform::AdMediation>();
    ResubscribeAds(m_rewardedListener, ads.AddListener(std::move(callbacks)));
    ads.LoadRewarded(m_rewardedAdUnitId);
    engine::Log::Info(std::string(kLogHeader) + "rewarded adverts initialised");
}

void PhaserObj::InitializeBannerAds() {
    m_bannerAdUnitId = m_adverts.bannerUnit;
    auto& ads = engine().System<platform::AdMediation>();
    ads.CreateBanner(m_bannerAdUnitId);
    ads.SetBannerBackgroundColor(m_bannerAdUnitId, engine::Colors::Clear);
    const auto format = platform::AdFormat::Banner;
    std::weak_ptr<bool> alive = m_alive;
    platform::AdCallbacks callbacks;
    // Banners have callbacks for clicks and revenue only; there is no retry count for them and no
    // pending outcome to settle.
    callbacks.clicked = ForFormat(alive, format, [this](const platform::AdEvent&) {
        engine::Log::Info(std::string(kLogHeader) + "banner advert clicked");
        LogBridgeEvent(kBannerClickedEvent);
    });
    callbacks.revenuePaid =
        ForFormat(alive, format, [this](const platform::AdEvent& e) { OnAdRevenuePaid(e.unit, e); });
    ResubscribeAds(m_bannerListener, ads.AddListener(std::move(callbacks)));
    engine::Log::Info(std::string(kLogHeader) + "banner adverts initialised");
}

// --- Advert revenue -------------------------------------------------------------------------

std::optional<bool> PhaserObj::HostedServicesAvailable() {
    // Gives one of three answers: true when the app service is ready, false when there is none or
    // its check ended without success, and empty while the check still runs, which tells the
    // caller to ask again. Only success is remembered, through the handle, and once that handle no
    // longer resolves the search starts over.
    if (_hostedApp.Get())
        return true;
    auto* app = engine().FindFirstObjectByType<net::FirebaseAppService>();
    if (!app)
        return false; // no bootstrap runs, so none will report
    if (!app->CheckFinished())
        return std::nullopt;
    if (!app->IsReady())
        return false;
    _hostedApp = engine::Handle<net::FirebaseAppService>(app);
    return true;
}

namespace {

const char* AdFormatText(platform::AdFormat format) {
    switch (format) {
    case platform::AdFormat::Banner:
        return "BANNER";
    case platform::AdFormat::Interstitial:
        return "INTER";
    case platform::AdFormat::Rewarded:
        return "REWARDED";
    case platform::AdFormat::RewardedInterstitial:
        return "REWARDED_INTER";
    }
    // Reached only for a value outside the four named formats. With no default in the switch, a
    // compiler can warn when a new format is added without its text.
    return "UNKNOWN";
}

// Holds its own copies of the event's values, because a report may wait for the hosted services
// long after the AdEvent reference given to the callback has ended.
struct RevenueReport {
    std::string unitId;
    std::string network;
    std::string format;
    double revenue = 0.0;
};

// The wait of one report, built outside the coroutine: it ends once the hosted services' check
// has an answer (kept in `available`) or the deadline has passed.
engine::TaskWaitAwaiter WaitForHostedServices(PhaserObj* self, std::weak_ptr<bool> alive,
                                              std::shared_ptr<std::optional<bool>> available, double deadline,
                                              engine::CancellationToken token) {
    return engine::Tasks::WaitUntil(
        [self, alive = std::move(alive), available = std::move(available), deadline] {
            // A destroyed controller ends the wait at once, before self is used. ReportAdRevenue
            // tests the token again and stops there.
            if (alive.expired())
                return true;
            *available = self->HostedServicesAvailable();
            // Unscaled time is used so that the deadline still comes while a pause holds the time
            // scale at 0.
            return available->has_value() || engine::Engine::Require().time().unscaledTime >= deadline;
        },
        std::move(token));
}

engine::Task<void> ReportAdRevenue(PhaserObj* self, std::weak_ptr<bool> alive, RevenueReport report,
                                   engine::CancellationToken token) {
    // The engine, the object search and the analytics are all used below, so the task moves to the
    // main thread before it touches any of them.
    co_await engine::Tasks::SwitchToMainThread();
    engine::Engine& engine = engine::Engine::Require();
    // The result is shared because the wait's condition writes it and this task reads it after the
    // wait is over.
    auto available = std::make_shared<std::optional<bool>>();
    const double deadline = engine.time().unscaledTime + PhaserObj::kRevenueReportWaitSeconds;
    co_await WaitForHostedServices(self, alive, available, deadline, token);
    if (alive.expired())
        co_return;
    // An empty value, meaning that the deadline passed with no answer, counts the same as false.
    // The report is then dropped and not kept for later; a debug build says so in the log.
    if (!available->value_or(false)) {
        if (engine.IsDebugBuild())
            engine::Log::Info(std::string(kLogHeader) +
                              "an advert revenue report was dropped: the hosted services are not available");
        co_return;
    }
    engine::Log::Info(std::string(kLogHeader) + "advert revenue reported");
    platform::EventParameters parameters;
    parameters.Set(PhaserObj::kAdPlatformKey, std::string(PhaserObj::kAdPlatform))
        .Set(PhaserObj::kAdSourceKey, report.network)
        .Set(PhaserObj::kAdUnitNameKey, report.unitId)
        .Set(PhaserObj::kAdImpressionFormatKey, report.format)
        .Set(PhaserObj::kCurrencyKey, std::string(PhaserObj::kCurrency))
        .Set(PhaserObj::kValueKey, report.revenue);
    engine.System<platform::EventAnalytics>().LogEvent(PhaserObj::kAdImpressionEvent, std::move(parameters));
}

} // namespace

void PhaserObj::OnAdRevenuePaid(const std::string& unitId, const platform::AdEvent& event) {
    RevenueReport report{unitId, event.info.networkName, AdFormatText(event.format), event.info.revenue};
    // Nothing awaits the task, so Forget lets it run by itself. OnDestroy can still end it through
    // the token taken here from m_revenueReports.
    ReportAdRevenue(this, m_alive, std::move(report), m_revenueReports->Token()).Forget();
}

// --- Developer options ----------------------------------------------------------------------

void PhaserObj::SetupDeveloperOptions() {
    // The options are set up once. A second pass would register the progress group again and
    // overwrite the backup of the scenarios.
    if (m_developerOptions)
        return;
    // The panel goes under the cover's parent, beside the cover itself. If there is no cover, or
    // it has no parent, the controller's own transform is used.
    engine::Image* cover = _blackCoverImage.Get();
    engine::Transform* parent =
        cover && cover->transform().parent() ? cover->transform().parent() : &transform();
    if (!presentation::OptionsCtrl::CreatePanel(engine(), *parent, m_console))
        return; // a release build, or no enabled console
    m_developerOptions = true;
    m_sequence.SetShuffleOrder(false);
    // ResetAllProgress restarts from this list, so it is taken here, right after the mechanics
    // have been built and before any option can be used.
    m_scenarioBackup = m_sequence.Scenarios();
    presentation::OptBtnsData::BtnStruct reset{kResetProgressLabel, Guarded([this] { ResetAllProgress(); })};
    presentation::OptionsRegistrar::Instance().RegisterGroup(
        kProgressTitle, {std::make_shared<presentation::OptBtnsData>(std::vector{reset})});
}

void PhaserObj::RegisterLevelSelectOption() {
    if (!m_developerOptions)
        return;
    // Positions count from zero. With 12 levels in the play order, last is 11 and the label reads
    // "Level (0-11)". An empty order gives -1, and no option is registered.
    const auto last = static_cast<std::int32_t>(m_sequence.PlayOrder().size()) - 1;
    if (last < 0)
        return;
    std::weak_ptr<bool> alive = m_alive;
    auto option = std::make_shared<presentation::OptNumData>(
        "Level (0-" + std::to_string(last) + ")", m_sequence.OrderPosition(), 0, last,
        [this, alive](std::int32_t position) {
            if (!alive.expired())
                JumpToOrderPosition(position);
        },
        "Go");
    presentation::OptionsRegistrar::Instance().RegisterGroup(kLevelSelectTitle, {option});
}

void PhaserObj::JumpToOrderPosition(std::int32_t position) {
    // The count is taken again because the order may have changed since the option was registered.
    // With 12 levels, 15 becomes 11 and -3 becomes 0. The early return also keeps std::clamp from
    // being called with an upper bound of -1, below its lower bound, which it does not allow.
    const auto count = static_cast<std::int32_t>(m_sequence.PlayOrder().size());
    if (count == 0)
        return;
    m_sequence.JumpToOrderPosition(std::clamp(position, 0, count - 1));
}

// Wipes the player data, then the preferences, and then restarts the sequence in normal mode. The
// wipe marker has to be written after DeleteAll, which would otherwise remove it, and season mode
// goes off before the restart so that the sequence restarts in the right mode.
void PhaserObj::ResetAllProgress() {
    engine::Log::Warning(std::string(kLogHeader) + "developer options: all progress is reset");
    UserDataStore::Instance().ResetData();
    Data().EnsureSections();
    auto& prefs = engine().System<engine::Application>().Preferences();
    prefs.DeleteAll();
    // The store is wiped already: the next start need not wipe it again.
    prefs.SetInt(BootStart::kWipeMarkerKey, 0);
    m_sequence.SetSeasonMode(false);
    // The backup is empty if none was taken, and the current scenarios then serve instead.
    m_sequence.RestartFrom(m_scenarioBackup.empty() ? m_sequence.Scenarios() : m_scenarioBackup);
}

void PhaserObj::OnRewardedOutcome(bool rewarded, bool hidden) {
    (void)hidden;
    if (const net::PendingRewardedAd* pending = net::AdsFacade::PendingRewarded();
        pending && pending->OnResult)
        pending->OnResult(rewarded);
    // The first outcome after a continue advert decides and lowers the flag. When the reward comes
    // first, it advances the sequence, and the close event that follows finds the flag down and
    // moves nothing. A close or a failed showing with no reward before it runs the same step
    // again.
    if (!m_continueAfterAd)
        return;
    m_continueAfterAd = false;
    if (rewarded)
        m_sequence.AdvanceStep();
    else
        m_sequence.RunCurrentStep();
}

void PhaserObj::OnAdUnitIdRequest(Selvane::Observable*, const Selvane::ERespond& response) {
    // A request that brings no callback has nowhere to send an answer, so it is ignored.
    if (!IsPhaserKind(response, StreamEventType::GetData) || !response.MethOut())
        return;
    const auto* kind = engine::TryAs<net::AdUnitIdKind>(response.Data());
    std::string unit;
    // The requester gets an answer in any case: when the data holds no known kind, unit stays
    // empty and the empty string is sent.
    if (kind) {
        switch (*kind) {
        case net::AdUnitIdKind::InterstitialId:
            unit = m_adverts.interstitialUnit;
            break;
        case net::AdUnitIdKind::BannerId:
            unit = m_adverts.bannerUnit;
            break;
        case net::AdUnitIdKind::RewardId:
            unit = m_adverts.rewardedUnit;
            break;
        }
    }
    response.MethOut()(engine::Boxed(unit));
}

// --- Remote settings ------------------------------------------------------------------------

void PhaserObj::ApplyRemoteSettings(const net::FirebaseRemoteConfigService& service) {
    // The values are built in a local map first, so a failed build leaves the timer and the
    // sequence as they were.
    RemoteValueMap values;
    try {
        values = RemoteValues::Build(service, m_defaults);
    } catch (const RemoteSettingsError& error) {
        engine::Log::Error(std::string(kLogHeader) +
                           "the remote settings cannot be applied; play does not start: " + error.what());
        return;
    }
    auto& timer = HyperUtils::Timers::SimpleTimer::Instance();
    // Captures the map by reference and uses at, which throws for a key that Build did not fill.
    // The map is moved into the sequence further down, so this must not be called after that.
    auto intValue = [&values](net::RemoteIntSetting setting) {
        return engine::As<std::int32_t>(values.at(net::RemoteSettingKeys::Key(setting)));
    };
    timer.Timer = static_cast<float>(intValue(net::RemoteIntSetting::DelayTime));
    timer.DensityLevels = intValue(net::RemoteIntSetting::DensityLevels);
    timer.DelayTimeAfterReward = static_cast<float>(intValue(net::RemoteIntSetting::DelayTimeAfterReward));
    m_sequence.SetRemoteValues(std::move(values));

    UserData& data = Data();
    // The mode is set before the mechanics are built and before the saved progress is judged, as
    // both are tied to it. The fallback below repeats the same order after its reset.
    m_sequence.SetSeasonMode(data.Season_isSwitchedOn());
    m_sequence.BuildMechanics();
    if (m_console)
        SetupDeveloperOptions();
    // Progress that does not fit the current mode's mechanics starts over in normal mode.
    if (!m_sequence.SavedProgressUsable()) {
        engine::Log::Warning(std::string(kLogHeader) +
                             "the saved progress does not fit the levels; starting afresh");
        UserDataStore::Instance().ResetData();
        m_sequence.SetSeasonMode(false);
        m_sequence.BuildMechanics();
    }
    // Fetched again because the reset above may have put another object behind the store.
    UserData& current = Data();
    current.EnsureSections();
    // The count is read before it is raised, so 0 marks the first launch, which is saved at once
    // and reported. The third launch reads 2 and stores 3.
    const std::int32_t launches = current.Game_LaunchCount();
    current.SetGame_LaunchCount(launches + 1);
    if (launches == 0) {
        UserDataStore::Instance().Save();
        net::AdsFacade::ReportFirstLaunch();
    }
    net::AdsFacade::ReportGameStart();
    net::AdsFacade::RefreshNextInterstitialLevel();

    // The managers live as long as the controller: a level's scene load must not take them. Each
    // is kept across scene loads (a root object only) and then initialised, in this order.
    auto start = [this](auto& manager) {
        if (!manager.transform().parent())
            engine().DontDestroyOnLoad(manager.gameObject());
        manager.Init();
    };
    start(presentation::FxManager::Instance());
    start(DudirIvazidazi::Managers::FinanceManager::Instance());
    start(DudirIvazidazi::Managers::CurrenciesManager::Instance());
    start(DudirIvazidazi::Managers::EnergyManager::Instance());
    start(meta::chests::ChestsManager::Instance());
    m_settingsApplied = true;

    // Any one of the three is enough to begin with the sign-in sequence: the remote switch, a
    // saved season mode or the template's own flag. Otherwise the saved sequence goes on.
    if (service.GetBoolValues(kRemoteStartsFromSeason) || m_sequence.SeasonMode() || m_startInSeason)
        m_sequence.StartAuthSequence();
    else
        m_sequence.StartSavedSequence();
}

// --- Scenes ---------------------------------------------------------------------------------

void PhaserObj::SetCoverAlpha(float alpha) {
    if (engine::Image* cover = _blackCoverImage.Get())
        cover->SetColor(engine::Color(0.0f, 0.0f, 0.0f, alpha));
}

void PhaserObj::FadeCover(float alpha, float seconds, std::function<void()> done) {
    engine::Image* cover = _blackCoverImage.Get();
    // Without a cover the completion still has to run, and at once: LoadSceneWithFade uses it to
    // set the flag that lets the new scene in, and the load would wait for good without it.
    if (!cover) {
        if (done)
            done();
        return;
    }
    // The tween works through a handle because the image may be destroyed while the fade runs. The
    // completion is wrapped by Guarded, and an empty one stays empty.
    engine::Handle<engine::Image> target(cover);
    engine::TweenSystem::Of(engine())
        .To<engine::Color>([target] { return target.Get() ? target->color() : engine::Color(); },
                           [target](const engine::Color& color) {
                               if (engine::Image* image = target.Get())
                                   image->SetColor(color);
                           },
                           engine::Color(0.0f, 0.0f, 0.0f, alpha), seconds)
        .SetEase(engine::Ease::OutSine)
        .SetTarget(target)
        .OnComplete(done ? Guarded(std::move(done)) : std::function<void()>());
}

// Runs the load and the fade to black side by side, and the scene comes in when both are done. A
// scene read in 0.4 seconds therefore still waits for the one-second fade, while a slower one
// stays behind the black cover until it is read.
void PhaserObj::LoadSceneWithFade(net::SceneId scene, bool instant) {
    const auto& names = net::RemoteSettingKeys::SceneNames();
    auto found = names.find(scene);
    if (found == names.end()) {
        engine::Log::Error(std::string(kLogHeader) + "no scene name for the scene key");
        return;
    }
    // Shared between the routine and the fade, because either may finish first.
    auto fadeDone = std::make_shared<bool>(false);
    StartRoutine(LoadSceneRoutine(engine(), found->second, fadeDone));
    if (instant) {
        SetCoverAlpha(1.0f);
        *fadeDone = true;
    } else {
        FadeCover(1.0f, 1.0f, [fadeDone] { *fadeDone = true; });
    }
}

void PhaserObj::OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode) {
    if (!m_initialized)
        return;
    // The chest screens are looked up before the scene is told to start, so a win in this scene
    // can already find them.
    AdoptChestScreens(scene);
    // Receivers of the start event get this slot and can put the scene's module in it. Assigning
    // one takes the listener off the previous module and adds it to the new one, so results come
    // from one module at a time.
    SceneModuleSlot slot([this] { return static_cast<Selvane::EComponent*>(m_module.Get()); },
                         [this](Selvane::EComponent* component) {
                             if (ASceneModule* old = m_module.Get())
                                 old->RemoveEventListener(ModuleListener(this));
                             // A null component, or one that is not an ASceneModule, leaves
                             // m_module empty, and a win is then handled without a module.
                             auto* module = dynamic_cast<ASceneModule*>(component);
                             m_module = engine::Handle<ASceneModule>(module);
                             if (module)
                                 module->AddEventListener(ModuleListener(this));
                         });
    // The order is fixed: the slot first, the sequence's scene arguments next and the delay last.
    // With two scene arguments the receivers see the slot at 0, the arguments at 1 and 2 and the
    // delay at 3.
    engine::ObjectArray start{slot};
    if (const auto& args = m_sequence.SceneArgs())
        start.insert(start.end(), args->begin(), args->end());
    // The first scene of the run gets one second, later ones none. The same number is sent to the
    // scene and used for SceneReady, so the two agree on when play opens.
    const float delay = m_firstScene ? 1.0f : 0.0f;
    start.emplace_back(delay);
    Selvane::GameStream<StreamEventType>::DispatchEvent(StreamEventType::Global_OnSceneStart,
                                                        Selvane::Pack(std::move(start)));
    // Registered again for each loaded scene, so that the position and range shown follow the
    // sequence.
    RegisterLevelSelectOption();
    StartRoutine(core::GameUtils::CallAfterSeconds(delay, Guarded([this] { SceneReady(); })));
}

void PhaserObj::SceneReady() {
    m_firstScene = false;
    // Only step 0 of a level tells the phase, fades the cover out over a second and checks the
    // connection. Later steps of the same level clear the cover at once and leave the phase as it
    // is.
    if (m_sequence.StepIndex() != 0) {
        SetCoverAlpha(0.0f);
        return;
    }
    if (IPhaserState* phase = CurrentState())
        phase->OnSceneReady();
    FadeCover(0.0f, 1.0f, {});
    // When this check finds no connection, CheckConnection pauses the game until a retry succeeds.
    // The action passed here only writes a log line.
    CheckConnection(
        [] { engine::Log::Info(std::string(kLogHeader) + "connection checked at the level start"); });
}

void PhaserObj::OnSceneModuleEvent(Selvane::Observable* sender, const Selvane::ERespond& response) {
    if (!response.EnumType().Is<StreamEventType>())
        return;
    switch (response.Kind<StreamEventType>()) {
    case StreamEventType::PostData:
        // Data that is not a string is ignored without an error.
        if (const auto* text = engine::TryAs<std::string>(response.Data()))
            if (IPhaserState* phase = CurrentState())
                phase->ShowTargetMessage(*text);
        return;
    case StreamEventType::Process_End_Start:
        // The mark is set at once, while the count waits for the end of the frame. Guarded drops
        // the count if the controller is destroyed in between.
        m_sequence.SetPassCounted(true);
        StartRoutine(core::GameUtils::CallAtEndOfFrame(Guarded([this] { m_sequence.CountPass(0); })));
        return;
    case StreamEventType::Process_End_Finish: {
        // The finished module is unsubscribed before its result is handled, so a second finish
        // from it cannot move the sequence twice.
        if (auto* module = dynamic_cast<ASceneModule*>(sender))
            module->RemoveEventListener(ModuleListener(this));
        const auto* data = engine::TryAs<Selvane::Pack>(response.Data());
        // Entry 0 has to be a SceneResult, and this test is what lets HandleResult read it without
        // asking again. Entry 1 is optional and is looked at only for a win.
        if (!data || data->Count() < 1 || !engine::TryAs<SceneResult>((*data)[0])) {
            engine::Log::Error(std::string(kLogHeader) + "a scene ended without its result");
            return;
        }
        HandleResult(*data);
        return;
    }
    default:
        return;
    }
}

void PhaserObj::HandleResult(const Selvane::Pack& data) {
    switch (data.At<SceneResult>(0)) {
    case SceneResult::Pass:
        m_sequence.AdvanceStep();
        return;
    case SceneResult::Lose:
        if (IPhaserState* phase = CurrentState())
            phase->OnLose();
        return;
    case SceneResult::Win:
        Win(data);
        return;
    case SceneResult::Restart:
        RunCurrentStep();
        return;
    case SceneResult::LoadPrevLevel:
        m_sequence.LoadPrevLevel();
        return;
    case SceneResult::DeleteSaves:
        UserDataStore::Instance().ResetData();
        engine().Quit();
        return;
    case SceneResult::Season_authSuccess:
        SwitchSeason(true);
        return;
    // This does not change the mode yet. It starts the sign-in sequence, and a later
    // Season_authSuccess is what turns the mode on.
    case SceneResult::Season_switchOn:
        m_sequence.StartAuthSequence();
        return;
    case SceneResult::Season_switchOff:
        // With the id gone, the next start takes the path for no signed-in user, unless a new
        // sign-in has stored one by then.
        engine().System<engine::Application>().Preferences().DeleteKey(kUserIdKey);
        SwitchSeason(false);
        return;
    }
}

void PhaserObj::Win(const Selvane::Pack& data) {
    UserData* user = DudirIvazidazi::PlayerData::UserDataStore::Instance().Data.get();
    // The claim starts only if both of its screens exist, because ClaimUltimateChest uses the
    // announcement without a test. If any condition fails, the win is handled as a plain one.
    if (user && user->Season_isSwitchedOn() && _rewardScreen.Get() && _ultimateChestScreen.Get() &&
        UltimateChestDue(net::FirebaseRemoteConfigService::Instance())) {
        ClaimUltimateChest(data);
        return;
    }
    PlainWin(data);
}

bool PhaserObj::UltimateChestDue(const net::FirebaseRemoteConfigService& remote) {
    // The last server response is asked first: an "ultimate" chest listed there makes the claim
    // due whatever the boss count says. Only without one is the count compared with the remote
    // limit.
    const auto& response = net::ConnectionService::Instance().recentStatResponse;
    if (response && response->result)
        for (const net::ChestResponse& chest : response->result->runner_chests)
            if (chest.type == "ultimate")
                return true;
    UserData* user = DudirIvazidazi::PlayerData::UserDataStore::Instance().Data.get();
    if (!user)
        return false;
    const double needed = remote.GetDoubleValues("max_boss_death_count");
    // NaN, infinity and values above the int32 maximum cannot be rounded to an int, so with such a
    // limit nothing is due by count.
    if (!std::isfinite(needed) || needed > std::numeric_limits<std::int32_t>::max())
        return false;
    // A limit of 2.5 rounds to 2, so a count of 2 is enough, while 3.5 rounds to 4 and a count of
    // 3 is not.
    try {
        // Rounded half to even, as the count shown to the player and the claim itself round it.
        return user->CF_UltimateBossDeathCount() >= engine::Mathf::RoundToInt(needed);
    } catch (const DudirIvazidazi::PlayerData::UserDataError&) {
        // The season profile holds no count yet: nothing is due by count.
        engine::Log::Warning(std::string(kLogHeader) + "the ultimate boss count is not known yet");
        return false;
    }
}

// Leads the claim through page 1 of the announcement, the reward screen, a profile save and its
// push, then page 2 and the next step. The win is copied into m_pendingWin because these stages
// outlast the event that brought it. While it is set, AdoptChestScreens leaves the screens alone,
// and if a stage fails the copy is handed to PlainWin.
void PhaserObj::ClaimUltimateChest(const Selvane::Pack& data) {
    m_pendingWin = std::make_shared<Selvane::Pack>(data);
    ui::UltimateChestScreen* announcement = _ultimateChestScreen.Get();
    announcement->gameObject().SetActive(true);
    announcement->ShowPage1(Guarded([this] {
        // Looked up again because the player may take any time to close page 1 and the screen can
        // be gone by then.
        meta::chests::RewardScreen* reward = _rewardScreen.Get();
        if (!reward) {
            PlainWin(m_pendingWin ? *m_pendingWin : Selvane::Pack{});
            return;
        }
        reward->gameObject().SetActive(true);
        auto onCompleted = Guarded([this] {
            ui::UltimateChestScreen* screen = _ultimateChestScreen.Get();
            // The end of a successful claim: the kept win is dropped without going through
            // PlainWin, and the sequence advances with no advert offered. It runs after page 2, or
            // directly if the announcement no longer exists.
            auto next = Guarded([this] {
                m_pendingWin.reset();
                m_sequence.SetPassCounted(true);
                ContinueAfterResult(false);
            });
            if (!screen) {
                next();
                return;
            }
            screen->gameObject().SetActive(true);
            screen->ShowPage2(next);
        });
        auto onFailed = Guarded([this] {
            // The wait ends first, so a push answer that comes late cannot start collecting for a
            // claim that has already failed.
            StopWaitingForPush();
            ShowUltimateChestError();
        });
        reward->Init(onCompleted, onFailed);
        auto& profile = Project::Internal::PlayerData::Profile::Instance();
        // A profile that is not ready writes nothing, so no push would ever answer: fail at once.
        if (!profile.IsReady()) {
            engine::Log::Warning("The ultimate chest is not claimed: the profile is not ready to be saved");
            reward->Hide();
            onFailed();
            return;
        }
        // The listener and the flag are in place before Save, because OnProfilePushed ignores an
        // answer that comes while the flag is down, and the claim would then never go on.
        net::FirebaseDataBaseService::Instance().PushSuccessfulEvent.Add(
            engine::MakeListener(this, &PhaserObj::OnProfilePushed));
        m_waitingForPush = true;
        profile.Save();
    }));
}

void PhaserObj::AdoptChestScreens(engine::Scene& scene) {
    // A claim in progress keeps the screens it started with.
    if (m_pendingWin || (_rewardScreen.Get() && _ultimateChestErrorScreen.Get()))
        return;
    // Takes the first screen of each type in root order, and only for a handle that no longer
    // resolves. Passing true extends the search to inactive objects, as a hidden screen may be
    // one. Each adopted screen is hidden so that it does not cover the level.
    for (const auto& root : scene.Roots()) {
        if (!_rewardScreen.Get())
            if (auto* reward = root->GetComponentInChildren<meta::chests::RewardScreen>(true)) {
                _rewardScreen = engine::Handle<meta::chests::RewardScreen>(reward);
                reward->Hide();
            }
        if (!_ultimateChestErrorScreen.Get())
            if (auto* error = root->GetComponentInChildren<meta::chests::UltimateChestErrorScreen>(true)) {
                _ultimateChestErrorScreen = engine::Handle<meta::chests::UltimateChestErrorScreen>(error);
                error->Hide();
            }
    }
}

void PhaserObj::StopWaitingForPush() {
    // Doing nothing when no push is awaited lets OnDestroy, the failure path and OnProfilePushed
    // all call this without asking first.
    if (!m_waitingForPush)
        return;
    m_waitingForPush = false;
    net::FirebaseDataBaseService::Instance().PushSuccessfulEvent.Remove(
        engine::MakeListener(this, &PhaserObj::OnProfilePushed));
}

void PhaserObj::OnProfilePushed(bool succeeded) {
    if (!m_waitingForPush)
        return;
    StopWaitingForPush();
    meta::chests::RewardScreen* reward = _rewardScreen.Get();
    if (succeeded && reward) {
        // From here the outcome returns through the two callbacks that ClaimUltimateChest gave to
        // the screen's Init.
        reward->TryCollectUltimateChest();
        return;
    }
    // A failed push would leave the claim waiting for good: take the failed path now.
    engine::Log::Warning("The ultimate chest is not claimed: the profile could not be saved");
    if (reward)
        reward->Hide();
    ShowUltimateChestError();
}

void PhaserObj::ShowUltimateChestError() {
    // A second owner of the kept win. The callback below resets m_pendingWin and then passes the
    // win to PlainWin by reference, which would dangle without this copy of the pointer.
    std::shared_ptr<Selvane::Pack> win = m_pendingWin;
    auto plain = Guarded([this, win] {
        m_pendingWin.reset();
        PlainWin(win ? *win : Selvane::Pack{});
    });
    meta::chests::UltimateChestErrorScreen* error = _ultimateChestErrorScreen.Get();
    // With no error screen to close, the plain win follows at once.
    if (!error) {
        plain();
        return;
    }
    error->gameObject().SetActive(true);
    error->Init(plain);
}

void PhaserObj::PlainWin(const Selvane::Pack& data) {
    IPhaserState* phase = CurrentState();
    if (!phase)
        return;
    // Entry 1 decides the form of the win. A handle to a stopper makes it a stopper win; otherwise
    // the entry is read as a Pack of parameters for the module.
    if (data.Count() >= 2) {
        if (const auto* stopper = engine::TryAs<engine::Handle<presentation::AStopper>>(data[1])) {
            if (presentation::AStopper* target = stopper->Get())
                phase->OnStopperWin(*target);
            return;
        }
    }
    ASceneModule* module = m_module.Get();
    // A result alone, or one that arrives when no module is left, is a win without further data.
    if (data.Count() < 2 || !module) {
        phase->OnPlainWin();
        return;
    }
    // A scene that adds a second entry must send either a stopper handle or a Pack, because At
    // reads it as a Pack here. A Pack without parameters is passed on as an empty array.
    const auto& parameters = data.At<Selvane::Pack>(1);
    phase->OnModuleWin(parameters.Parameters ? *parameters.Parameters : engine::ObjectArray{}, *module);
}

void PhaserObj::SwitchSeason(bool on) {
    UserData& data = Data();
    data.SetSeason_isSwitchedOn(on);
    // The choice is saved before the levels are rebuilt, so it is kept even if the build fails. In
    // that case the sequence is not started.
    UserDataStore::Instance().Save();
    m_sequence.SetSeasonMode(on);
    net::AdsFacade::OnSeasonModeChanged(on);
    try {
        m_sequence.BuildMechanics();
    } catch (const RemoteSettingsError& error) {
        engine::Log::Error(std::string(kLogHeader) + "the levels cannot be built: " + error.what());
        return;
    }
    m_sequence.StartSavedSequence();
}

// --- After a result -------------------------------------------------------------------------

void PhaserObj::ContinueAfterResult(bool offerRewardedAdvert) {
    // Without an offer the sequence moves on at once. With one, the answer comes in two parts:
    // OnContinueAdOffered learns whether an advert was shown, and OnRewardedOutcome later learns
    // whether it earned the reward.
    if (!offerRewardedAdvert) {
        m_sequence.AdvanceStep();
        return;
    }
    net::AdsFacade::TryShowRewarded(kContinuePlacement,
                                    [this, alive = std::weak_ptr<bool>(m_alive)](bool shown) {
                                        if (!alive.expired())
                                            OnContinueAdOffered(shown);
                                    });
}

void PhaserObj::OnContinueAdOffered(bool shown) {
    // With no advert shown there can be no reward, so the same step runs again.
    if (!shown) {
        RunCurrentStep();
        return;
    }
    // Stays set until the next rewarded outcome, which uses it up.
    m_continueAfterAd = true;
}

void PhaserObj::RunCurrentStep() {
    m_sequence.RunCurrentStep();
}

// --- Ban ------------------------------------------------------------------------------------

void PhaserObj::WatchBanStatus() {
    auto& connection = net::ConnectionService::Instance();
    // Stats that have already arrived are checked now, since waiting for the next update could
    // take long or bring nothing. Otherwise a listener waits for the first update.
    if (connection.recentStatResponse) {
        CheckBanned();
        return;
    }
    const auto listener = engine::MakeListener(this, &PhaserObj::OnStatsReceived);
    net::ConnectionService::SecureGetStatsUpdate().Remove(listener);
    net::ConnectionService::SecureGetStatsUpdate().Add(listener);
    m_listeningToStats = true;
}

void PhaserObj::OnStatsReceived() {
    // One update is enough: the listener goes before the check, and later updates are not looked
    // at.
    net::ConnectionService::SecureGetStatsUpdate().Remove(
        engine::MakeListener(this, &PhaserObj::OnStatsReceived));
    m_listeningToStats = false;
    CheckBanned();
}

void PhaserObj::CheckBanned() {
    const auto& response = net::ConnectionService::Instance().recentStatResponse;
    // A missing response or a response without a result counts as not banned, and a ban without a
    // screen to show changes nothing here.
    if (response && response->result && response->result->runner_banned)
        if (ui::UserBannedScreen* screen = _userBannedScreen.Get())
            screen->Show();
}

} // namespace flow
