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
#include "data/profile/Profile.h"
#include "meta/chests/ChestsManager.h"
#include "net/FirebaseDataBaseService.h"
#include "data/economy/FinanceManager.h"
#include "data/profile/Profile.h"
#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/routine/Routine.h"
#include "engine/scene/SceneManager.h"
#include "engine/storage/PreferencesStore.h"
#include "engine/tween/TweenSystem.h"
#include "flow/ASceneModule.h"
#include "flow/PhaserPhases.h"
#include "flow/PhaserWinState.h"
#include "net/ConnectionService.h"
#include "net/ServerTime.h"
#include "platform/ads/AdMediation.h"
#include "presentation/AStopper.h"
#include "presentation/FxManager.h"
#include "services/AdsFacade.h"

namespace flow {

namespace {

using DudirIvazidazi::PlayerData::UserData;
using DudirIvazidazi::PlayerData::UserDataStore;
using Selvane::StreamEventType;

constexpr const char* kLogHeader = "Phaser: ";

bool IsPhaserKind(const Selvane::ERespond& response, StreamEventType kind) {
    return response.EnumType().Is<StreamEventType>() && response.Kind<StreamEventType>() == kind;
}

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
    co_await engine::NextFrame{};
    auto load = engine.System<engine::SceneManager>().LoadSceneAsync(name, engine::LoadSceneMode::Single);
    if (!load)
        co_return;
    load->allowSceneActivation = false;
    while (true) {
        if (load->IsDone())
            co_return;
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
    engine::WaitUntil ready{[alive] { return !alive.expired() && net::FirebaseRemoteConfigService::Instance().IsReady(); }};
    co_await ready;
    if (!alive.expired())
        self->ApplyRemoteSettings(net::FirebaseRemoteConfigService::Instance());
}

UserData& Data() {
    auto& store = UserDataStore::Instance();
    if (!store.Data)
        throw std::logic_error("The run controller needs the player data store to be open");
    return *store.Data;
}

} // namespace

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
          [] { return Services::Time::TimeService::ConvertDateTimeToDouble(net::ServerTime::Instance().UtcNow()); },
          [](const std::string& text) { net::AdsFacade::LogMessage(text); },
      }) {}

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
    m_startInSeason = other.m_startInSeason;
}

PhaserObj::~PhaserObj() = default;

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

std::function<void()> PhaserObj::Guarded(std::function<void()> action) {
    std::weak_ptr<bool> alive = m_alive;
    return [alive, action = std::move(action)] {
        if (!alive.expired())
            action();
    };
}

// --- Start ----------------------------------------------------------------------------------

void PhaserObj::BuildPhases() {
    m_loading = std::make_unique<PhaserLoadingState>(*this, _loadingScreen.Get());
    m_play = std::make_unique<PhaserPlayState>(*this, _targetMessage.Get());
    m_lose = std::make_unique<PhaserLoseState>(*this, _loseScreen.Get());
    m_win = std::make_unique<PhaserWinState>(*this, _winScreen.Get());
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
    m_initialized = true;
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
    if (!m_probe)
        m_probe = std::make_unique<PlatformConnectionProbe>(engine());
    CheckConnection([this] { InitServicesAfterConnection(); });
    WatchBanStatus();
}

void PhaserObj::Start() {
    SetCoverAlpha(1.0f);
}

void PhaserObj::Update() {
    if (IPhaserState* phase = CurrentState())
        phase->RunPendingAction();
}

void PhaserObj::OnEnable() {
    engine().System<engine::SceneManager>().AddSceneLoaded(LoadedListener(this));
}

void PhaserObj::OnDisable() {
    engine().System<engine::SceneManager>().RemoveSceneLoaded(LoadedListener(this));
}

void PhaserObj::OnDestroy() {
    StopWaitingForPush();
    *m_alive = false;
    m_alive = std::make_shared<bool>(true);
    if (m_adListener)
        engine().System<platform::AdMediation>().RemoveListener(m_adListener);
    m_adListener = 0;
    if (ASceneModule* module = m_module.Get())
        module->RemoveEventListener(ModuleListener(this));
    if (m_listeningToRetry)
        if (auto* screen = _noInternetScreen.Get())
            screen->RemoveEventListener(RetryListener(this));
    if (m_listeningToStats) {
        net::ConnectionService::SecureGetStatsUpdate().Remove(engine::MakeListener(this, &PhaserObj::OnStatsReceived));
        m_listeningToStats = false;
    }
    if (m_adUnitIds)
        m_adUnitIds->RemoveEventListener(engine::MakeListener(this, &PhaserObj::OnAdUnitIdRequest));
    SetCurrentState(nullptr);
}

// --- Pause ----------------------------------------------------------------------------------

void PhaserObj::SetPauseReason(PauseReason reason, bool active) {
    m_pauseReasons[static_cast<std::size_t>(reason)] = active;
    const bool paused = std::any_of(m_pauseReasons.begin(), m_pauseReasons.end(), [](bool on) { return on; });
    engine().SetTimeScale(paused ? 0.0f : 1.0f);
}

// --- Connectivity ---------------------------------------------------------------------------

void PhaserObj::CheckConnection(std::function<void()> onConnection) {
    if (auto* screen = _noInternetScreen.Get())
        screen->OnConnectionCheck();
    auto answer = [this, alive = std::weak_ptr<bool>(m_alive), onConnection](bool online) {
        if (alive.expired())
            return;
        if (auto* screen = _noInternetScreen.Get())
            screen->OnConnection(online);
        if (online) {
            SetPauseReason(PauseReason::InetConnError, false);
            if (onConnection)
                onConnection();
            return;
        }
        engine::Log::Warning(std::string(kLogHeader) + "no connection; waiting for a retry");
        SetPauseReason(PauseReason::InetConnError, true);
        m_pendingOnConnection = onConnection;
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
    m_listeningToRetry = false;
    CheckConnection(m_pendingOnConnection);
}

// --- Services after the first connection ----------------------------------------------------

float PhaserObj::RetryDelaySeconds(std::int32_t attempt) {
    return engine::Mathf::DoublingDelay(1.0f, attempt, 64.0f);
}

void PhaserObj::InitServicesAfterConnection() {
    m_adUnitIds = std::make_shared<net::AdUnitIdSource>("PhaserObj");
    m_adUnitIds->AddEventListener(engine::MakeListener(this, &PhaserObj::OnAdUnitIdRequest));
    net::AdsFacade::SetAdUnitIdSource(m_adUnitIds);
    core::MainThreadDispatcher::Instance().Initialize();

    auto& prefs = engine().System<engine::Application>().Preferences();
    // The id itself stays out of the log.
    engine::Log::Warning(std::string(kLogHeader) + (prefs.GetString(kUserIdKey).empty()
                                                        ? "adverts start without a signed-in user"
                                                        : "adverts start for the signed-in user"));
    auto& ads = engine().System<platform::AdMediation>();
    ads.Initialize();
    InitializeInterstitialAds();
    InitializeRewardedAds();

    StartRoutine(WaitRemoteConfigRoutine(this, m_alive));
}

void PhaserObj::InitializeInterstitialAds() {
    auto& ads = engine().System<platform::AdMediation>();
    if (!m_adListener) {
        platform::AdCallbacks callbacks;
        auto guard = m_alive;
        std::weak_ptr<bool> alive = m_alive;
        callbacks.loaded = [this, alive](const platform::AdEvent& e) {
            if (alive.expired())
                return;
            if (e.format == platform::AdFormat::Interstitial)
                m_interstitialRetryAttempt = 0;
            else if (e.format == platform::AdFormat::Rewarded)
                m_rewardedRetryAttempt = 0;
        };
        callbacks.loadFailed = [this, alive](const platform::AdEvent& e) {
            if (alive.expired() || e.format == platform::AdFormat::Banner)
                return;
            const bool interstitial = e.format == platform::AdFormat::Interstitial;
            std::int32_t& attempt = interstitial ? m_interstitialRetryAttempt : m_rewardedRetryAttempt;
            ++attempt;
            const std::string unit = e.unit;
            StartRoutine(core::GameUtils::CallAfterSeconds(RetryDelaySeconds(attempt), Guarded([this, interstitial, unit] {
                auto& mediation = engine().System<platform::AdMediation>();
                if (interstitial)
                    mediation.LoadInterstitial(unit);
                else
                    mediation.LoadRewarded(unit);
            })));
        };
        callbacks.displayFailed = [this, alive](const platform::AdEvent& e) {
            if (alive.expired())
                return;
            if (e.format == platform::AdFormat::Interstitial) {
                engine().System<platform::AdMediation>().LoadInterstitial(e.unit);
            } else if (e.format == platform::AdFormat::Rewarded) {
                engine().System<platform::AdMediation>().LoadRewarded(e.unit);
                OnRewardedOutcome(false, false);
            }
        };
        callbacks.hidden = [this, alive](const platform::AdEvent& e) {
            if (alive.expired())
                return;
            if (e.format == platform::AdFormat::Interstitial) {
                engine().System<platform::AdMediation>().LoadInterstitial(e.unit);
            } else if (e.format == platform::AdFormat::Rewarded) {
                engine().System<platform::AdMediation>().LoadRewarded(e.unit);
                engine::Log::Info(std::string(kLogHeader) + "rewarded advert closed: " + e.placement);
                OnRewardedOutcome(false, true);
            }
        };
        callbacks.rewardReceived = [this, alive](const platform::AdEvent& e) {
            if (alive.expired() || e.format != platform::AdFormat::Rewarded)
                return;
            OnRewardedOutcome(true, false);
        };
        m_adListener = ads.AddListener(std::move(callbacks));
    }
    ads.LoadInterstitial(m_adverts.interstitialUnit);
    engine::Log::Info(std::string(kLogHeader) + "interstitial adverts initialised");
}

void PhaserObj::InitializeRewardedAds() {
    engine().System<platform::AdMediation>().LoadRewarded(m_adverts.rewardedUnit);
    engine::Log::Info(std::string(kLogHeader) + "rewarded adverts initialised");
}

void PhaserObj::OnRewardedOutcome(bool rewarded, bool hidden) {
    (void)hidden;
    if (const net::PendingRewardedAd* pending = net::AdsFacade::PendingRewarded(); pending && pending->OnResult)
        pending->OnResult(rewarded);
    if (!m_continueAfterAd)
        return;
    m_continueAfterAd = false;
    if (rewarded)
        m_sequence.AdvanceStep();
    else
        m_sequence.RunCurrentStep();
}

void PhaserObj::OnAdUnitIdRequest(Selvane::Observable*, const Selvane::ERespond& response) {
    if (!IsPhaserKind(response, StreamEventType::GetData) || !response.MethOut())
        return;
    const auto* kind = engine::TryAs<net::AdUnitIdKind>(response.Data());
    std::string unit;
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
    RemoteValueMap values;
    try {
        values = RemoteValues::Build(service, m_defaults);
    } catch (const RemoteSettingsError& error) {
        engine::Log::Error(std::string(kLogHeader) + "the remote settings cannot be applied; play does not start: " +
                           error.what());
        return;
    }
    auto& timer = HyperUtils::Timers::SimpleTimer::Instance();
    auto intValue = [&values](net::RemoteIntSetting setting) {
        return engine::As<std::int32_t>(values.at(net::RemoteSettingKeys::Key(setting)));
    };
    timer.Timer = static_cast<float>(intValue(net::RemoteIntSetting::DelayTime));
    timer.DensityLevels = intValue(net::RemoteIntSetting::DensityLevels);
    timer.DelayTimeAfterReward = static_cast<float>(intValue(net::RemoteIntSetting::DelayTimeAfterReward));
    m_sequence.SetRemoteValues(std::move(values));

    UserData& data = Data();
    m_sequence.SetSeasonMode(data.Season_isSwitchedOn());
    m_sequence.BuildMechanics();
    // Progress that does not fit the current mode's mechanics starts over in normal mode.
    if (!m_sequence.SavedProgressUsable()) {
        engine::Log::Warning(std::string(kLogHeader) + "the saved progress does not fit the levels; starting afresh");
        UserDataStore::Instance().ResetData();
        m_sequence.SetSeasonMode(false);
        m_sequence.BuildMechanics();
    }
    UserData& current = Data();
    current.EnsureSections();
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
    if (!cover) {
        if (done)
            done();
        return;
    }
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

void PhaserObj::LoadSceneWithFade(net::SceneId scene, bool instant) {
    const auto& names = net::RemoteSettingKeys::SceneNames();
    auto found = names.find(scene);
    if (found == names.end()) {
        engine::Log::Error(std::string(kLogHeader) + "no scene name for the scene key");
        return;
    }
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
    AdoptChestScreens(scene);
    SceneModuleSlot slot([this] { return static_cast<Selvane::EComponent*>(m_module.Get()); },
                         [this](Selvane::EComponent* component) {
                             if (ASceneModule* old = m_module.Get())
                                 old->RemoveEventListener(ModuleListener(this));
                             auto* module = dynamic_cast<ASceneModule*>(component);
                             m_module = engine::Handle<ASceneModule>(module);
                             if (module)
                                 module->AddEventListener(ModuleListener(this));
                         });
    engine::ObjectArray start{slot};
    if (const auto& args = m_sequence.SceneArgs())
        start.insert(start.end(), args->begin(), args->end());
    const float delay = m_firstScene ? 1.0f : 0.0f;
    start.emplace_back(delay);
    Selvane::GameStream<StreamEventType>::DispatchEvent(StreamEventType::Global_OnSceneStart,
                                                       Selvane::Pack(std::move(start)));
    StartRoutine(core::GameUtils::CallAfterSeconds(delay, Guarded([this] { SceneReady(); })));
}

void PhaserObj::SceneReady() {
    m_firstScene = false;
    if (m_sequence.StepIndex() != 0) {
        SetCoverAlpha(0.0f);
        return;
    }
    if (IPhaserState* phase = CurrentState())
        phase->OnSceneReady();
    FadeCover(0.0f, 1.0f, {});
    CheckConnection([] { engine::Log::Info(std::string(kLogHeader) + "connection checked at the level start"); });
}

void PhaserObj::OnSceneModuleEvent(Selvane::Observable* sender, const Selvane::ERespond& response) {
    if (!response.EnumType().Is<StreamEventType>())
        return;
    switch (response.Kind<StreamEventType>()) {
    case StreamEventType::PostData:
        if (const auto* text = engine::TryAs<std::string>(response.Data()))
            if (IPhaserState* phase = CurrentState())
                phase->ShowTargetMessage(*text);
        return;
    case StreamEventType::Process_End_Start:
        m_sequence.SetPassCounted(true);
        StartRoutine(core::GameUtils::CallAtEndOfFrame(Guarded([this] { m_sequence.CountPass(0); })));
        return;
    case StreamEventType::Process_End_Finish: {
        if (auto* module = dynamic_cast<ASceneModule*>(sender))
            module->RemoveEventListener(ModuleListener(this));
        const auto* data = engine::TryAs<Selvane::Pack>(response.Data());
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
    case SceneResult::Season_switchOn:
        m_sequence.StartAuthSequence();
        return;
    case SceneResult::Season_switchOff:
        engine().System<engine::Application>().Preferences().DeleteKey(kUserIdKey);
        SwitchSeason(false);
        return;
    }
}

void PhaserObj::Win(const Selvane::Pack& data) {
    UserData* user = DudirIvazidazi::PlayerData::UserDataStore::Instance().Data.get();
    if (user && user->Season_isSwitchedOn() && _rewardScreen.Get() && _ultimateChestScreen.Get() &&
        UltimateChestDue(net::FirebaseRemoteConfigService::Instance())) {
        ClaimUltimateChest(data);
        return;
    }
    PlainWin(data);
}

bool PhaserObj::UltimateChestDue(const net::FirebaseRemoteConfigService& remote) {
    const auto& response = net::ConnectionService::Instance().recentStatResponse;
    if (response && response->result)
        for (const net::ChestResponse& chest : response->result->runner_chests)
            if (chest.type == "ultimate")
                return true;
    UserData* user = DudirIvazidazi::PlayerData::UserDataStore::Instance().Data.get();
    if (!user)
        return false;
    const double needed = remote.GetDoubleValues("max_boss_death_count");
    if (!std::isfinite(needed) || needed > std::numeric_limits<std::int32_t>::max())
        return false;
    try {
        return user->CF_UltimateBossDeathCount() >= static_cast<std::int32_t>(needed);
    } catch (const DudirIvazidazi::PlayerData::UserDataError&) {
        // The season profile holds no count yet: nothing is due by count.
        engine::Log::Warning(std::string(kLogHeader) + "the ultimate boss count is not known yet");
        return false;
    }
}

void PhaserObj::ClaimUltimateChest(const Selvane::Pack& data) {
    m_pendingWin = std::make_shared<Selvane::Pack>(data);
    ui::UltimateChestScreen* announcement = _ultimateChestScreen.Get();
    announcement->gameObject().SetActive(true);
    announcement->ShowPage1(Guarded([this] {
        meta::chests::RewardScreen* reward = _rewardScreen.Get();
        if (!reward) {
            PlainWin(m_pendingWin ? *m_pendingWin : Selvane::Pack{});
            return;
        }
        reward->gameObject().SetActive(true);
        auto onCompleted = Guarded([this] {
            ui::UltimateChestScreen* screen = _ultimateChestScreen.Get();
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
    std::shared_ptr<Selvane::Pack> win = m_pendingWin;
    auto plain = Guarded([this, win] {
        m_pendingWin.reset();
        PlainWin(win ? *win : Selvane::Pack{});
    });
    meta::chests::UltimateChestErrorScreen* error = _ultimateChestErrorScreen.Get();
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
    if (data.Count() >= 2) {
        if (const auto* stopper = engine::TryAs<engine::Handle<presentation::AStopper>>(data[1])) {
            if (presentation::AStopper* target = stopper->Get())
                phase->OnStopperWin(*target);
            return;
        }
    }
    ASceneModule* module = m_module.Get();
    if (data.Count() < 2 || !module) {
        phase->OnPlainWin();
        return;
    }
    const auto& parameters = data.At<Selvane::Pack>(1);
    phase->OnModuleWin(parameters.Parameters ? *parameters.Parameters : engine::ObjectArray{}, *module);
}

void PhaserObj::SwitchSeason(bool on) {
    UserData& data = Data();
    data.SetSeason_isSwitchedOn(on);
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
    if (!shown) {
        RunCurrentStep();
        return;
    }
    m_continueAfterAd = true;
}

void PhaserObj::RunCurrentStep() {
    m_sequence.RunCurrentStep();
}

// --- Ban ------------------------------------------------------------------------------------

void PhaserObj::WatchBanStatus() {
    auto& connection = net::ConnectionService::Instance();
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
    net::ConnectionService::SecureGetStatsUpdate().Remove(engine::MakeListener(this, &PhaserObj::OnStatsReceived));
    m_listeningToStats = false;
    CheckBanned();
}

void PhaserObj::CheckBanned() {
    const auto& response = net::ConnectionService::Instance().recentStatResponse;
    if (response && response->result && response->result->runner_banned)
        if (ui::UserBannedScreen* screen = _userBannedScreen.Get())
            screen->Show();
}

} // namespace flow
