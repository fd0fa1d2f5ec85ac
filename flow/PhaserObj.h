#pragma once
// PhaserObj: the one long-lived controller of play, made once by the start-up object and kept
// under it. It owns the run's phases (loading, play, win, lose), the level sequence and the black
// cover of every scene change; it hands each loaded scene its start arguments through the scene
// module handshake and turns the module's SceneResult into the next step. Nothing of play starts
// before a connection check succeeded (then the advert units, the wait for remote configuration,
// the remote settings and the first scene), and a failed check stops game time behind the
// no-internet screen until a retry succeeds. Game time is stopped while any pause reason is
// active. After the first connection it starts the outside SDKs (analytics bridge, ad mediation,
// social), keeps the advert units loaded, reports advert events and revenue, and in debug builds
// with an enabled debug console offers the developer options (level select, progress reset).
// Every listener, routine, task, option and advert callback it starts ends with it. Main thread
// only.

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/observer/ERespond.h"
#include "core/observer/Observable.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Scene.h"
#include "engine/scene/SceneLoadOperation.h"
#include "engine/task/Cancellation.h"
#include "engine/ui/Image.h"
#include "flow/ConnectionProbe.h"
#include "flow/LevelSequence.h"
#include "flow/PhaserState.h"
#include "flow/SceneResult.h"
#include "meta/chests/RewardScreen.h"
#include "meta/chests/UltimateChestErrorScreen.h"
#include "net/FirebaseAppService.h"
#include "net/FirebaseRemoteConfigService.h"
#include "ui/screens/AScreen.h"
#include "ui/screens/NoInternetConnectionScreen.h"
#include "ui/screens/TargetMessage.h"
#include "ui/screens/UltimateChestScreen.h"
#include "ui/screens/UserBannedScreen.h"

namespace net {
class AdUnitIdSource;
}
namespace platform {
struct AdEvent;
struct PlatformSettings;
} // namespace platform
namespace presentation {
class IDebugConsole;
}

namespace flow {

class ASceneModule;
class PhaserLoadingState;
class PhaserPlayState;
class PhaserWinState;
class PhaserLoseState;

// Why game time is stopped. SocialHidden is the social SDK's "the game is hidden" callback, which
// would otherwise set the time scale by itself behind the other reasons' back.
enum class PauseReason : std::int32_t { InetConnError = 0, Focus = 1, Pause = 2, SocialHidden = 3 };

// The advert settings read at run time (never built in): unit ids, the mediation SDK's key and
// the analytics bridge's configuration text. An empty key or text is taken from the platform
// settings of the data folder.
struct AdvertSettings {
    std::string sdkKey;
    std::string analyticsBridgeKey;
    std::string interstitialUnit = "interstitial";
    std::string rewardedUnit = "rewarded";
    std::string bannerUnit = "banner";
};

class PhaserObj final : public engine::ComponentOf<PhaserObj>, public PhaserOwner {
public:
    static constexpr const char* kRemoteStartsFromSeason = "starts_from_season_mode";
    static constexpr const char* kUserIdKey = "Auth.UserId";
    static constexpr const char* kContinuePlacement = "continue_after_result";
    static constexpr const char* kLevelEndPlacement = "level_end";

    // The advert events reported through the analytics bridge.
    static constexpr const char* kInterstitialDisplayedEvent = "interstitial_displayed";
    static constexpr const char* kInterstitialHiddenEvent = "interstitial_hidden";
    static constexpr const char* kAdFormatKey = "ad_format";
    static constexpr const char* kInterstitialFormat = "interstitial";
    static constexpr const char* kRewardedDisplayedEvent = "rewarded_displayed";
    static constexpr const char* kRewardedReceivedEvent = "rewarded_reward_received";
    static constexpr const char* kPlacementKey = "placement";
    static constexpr const char* kBannerClickedEvent = "banner_clicked";
    // The hosted analytics service's standard advert-impression event and its parameters.
    static constexpr const char* kAdImpressionEvent = "ad_impression";
    static constexpr const char* kAdPlatformKey = "ad_platform";
    static constexpr const char* kAdSourceKey = "ad_source";
    static constexpr const char* kAdUnitNameKey = "ad_unit_name";
    static constexpr const char* kAdImpressionFormatKey = "ad_format";
    static constexpr const char* kCurrencyKey = "currency";
    static constexpr const char* kValueKey = "value";
    static constexpr const char* kAdPlatform = "ad_mediation";
    static constexpr const char* kCurrency = "USD";
    // How long a revenue report waits for the hosted services' check, in real seconds.
    static constexpr float kRevenueReportWaitSeconds = 30.0f;
    // The developer options' row titles.
    static constexpr const char* kLevelSelectTitle = "Level select";
    static constexpr const char* kProgressTitle = "Progress";
    static constexpr const char* kResetProgressLabel = "Reset all progress";

    PhaserObj();
    PhaserObj(const PhaserObj& other);
    ~PhaserObj() override;

    // Set in content (the controller's template).
    engine::Handle<engine::Image> _blackCoverImage;
    engine::Handle<ui::TargetMessage> _targetMessage;
    engine::Handle<ui::AScreen> _loadingScreen;
    engine::Handle<ui::AScreen> _loseScreen;
    engine::Handle<ui::AScreen> _winScreen;
    engine::Handle<ui::NoInternetConnectionScreen> _noInternetScreen;
    engine::Handle<ui::UserBannedScreen> _userBannedScreen;
    // The season win's ultimate chest: the announcement, the claim and its error panel. Where the
    // template holds no claim screen or error panel, those of the loaded scene are taken (hidden).
    engine::Handle<meta::chests::RewardScreen> _rewardScreen;
    engine::Handle<ui::UltimateChestScreen> _ultimateChestScreen;
    engine::Handle<meta::chests::UltimateChestErrorScreen> _ultimateChestErrorScreen;

    // Before Init: how the connection is checked (the composition gives the HTTP HEAD probe of
    // its address; without one no address is asked and the game stays offline) and the advert
    // settings.
    void SetConnectionProbe(std::unique_ptr<IConnectionProbe> probe) { m_probe = std::move(probe); }
    const IConnectionProbe* ConnectionProbe() const { return m_probe.get(); }
    void SetAdvertSettings(AdvertSettings settings) { m_adverts = std::move(settings); }
    // The in-game debug console of debug builds, if there is one; it offers the developer options.
    void SetDebugConsole(std::shared_ptr<presentation::IDebugConsole> console) {
        m_console = std::move(console);
    }
    // Starts in season mode (through the auth scene) whatever the saved mode, as the remote flag
    // "starts_from_season_mode" does.
    void SetStartInSeasonMode(bool season) { m_startInSeason = season; }

    // Once, by the start-up object, with the default remote values.
    void Init(const net::RemoteConfigSettings& defaults);

    // --- PhaserOwner ----------------------------------------------------------------------
    void ContinueAfterResult(bool offerRewardedAdvert) override;
    void RunCurrentStep() override;

    void SetPauseReason(PauseReason reason, bool active);
    bool IsPaused(PauseReason reason) const { return m_pauseReasons[static_cast<std::size_t>(reason)]; }
    // The social SDK's hide-application callback: whether the game is shown.
    void OnApplicationShown(bool shown) { SetPauseReason(PauseReason::SocialHidden, !shown); }

    // The advert units: each (re)subscribes its own callbacks, replacing an earlier subscription,
    // and (re)loads its unit. The banner is created (at the bottom centre, the stand-in's only
    // place) with a transparent background when the services start after the first connection;
    // the advert facade shows it.
    void InitializeInterstitialAds();
    void InitializeRewardedAds();
    void InitializeBannerAds();
    // Starts the advert revenue report: on the main thread it waits, a frame at a time, until the
    // hosted services are available, then logs the standard advert-impression event. A report is
    // dropped when the hosted services' check failed, no bootstrap exists, or the check does not
    // end within kRevenueReportWaitSeconds; it is cancelled with the controller.
    void OnAdRevenuePaid(const std::string& unitId, const platform::AdEvent& event);
    // Gives the ad-mediation SDK the signed-in user once the backend sign-in succeeded.
    void OnAuthSucceededForAds();
    // The hosted-services app, once its check reported every service available.
    net::FirebaseAppService* HostedApp() const { return _hostedApp.Get(); }
    // The hosted services' check: nullopt while it runs, else whether every service is available
    // (false too when no bootstrap exists). Sets the app once it is available.
    std::optional<bool> HostedServicesAvailable();

    // Developer options (debug builds with an enabled console).
    void JumpToOrderPosition(std::int32_t position);
    void ResetAllProgress();

    // Runs the check; the action runs once a check (this one or a retry) succeeds.
    void CheckConnection(std::function<void()> onConnection);
    // Remote values, mode, repair, launch count, managers and the first scene.
    void ApplyRemoteSettings(const net::FirebaseRemoteConfigService& service);

    LevelSequence& Sequence() { return m_sequence; }
    IPhaserState* Phase() const { return CurrentState(); }
    bool SettingsApplied() const { return m_settingsApplied; }
    std::int32_t InterstitialRetryAttempt() const { return m_interstitialRetryAttempt; }
    std::int32_t RewardedRetryAttempt() const { return m_rewardedRetryAttempt; }
    // The reload delay after the given number of failed loads: 2^min(6, attempt) s.
    static float RetryDelaySeconds(std::int32_t attempt);

    // --- Engine hooks ---------------------------------------------------------------------
    void Start() override;
    void Update() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnApplicationFocus(bool focused) override { SetPauseReason(PauseReason::Focus, !focused); }
    void OnApplicationPause(bool paused) override { SetPauseReason(PauseReason::Pause, paused); }
    void VisitHandles(engine::HandleVisitor& visitor) override;

    // Listeners (public so they can be bound as listeners).
    void OnSceneLoaded(engine::Scene& scene, engine::LoadSceneMode mode);
    void OnSceneModuleEvent(Selvane::Observable* sender, const Selvane::ERespond& response);
    void OnNoInternetScreenEvent(Selvane::Observable* sender, const Selvane::ERespond& response);
    void OnAdUnitIdRequest(Selvane::Observable* sender, const Selvane::ERespond& response);
    void OnStatsReceived();
    void OnProfilePushed(bool succeeded);
    // Whether the season win claims the ultimate chest now: one waits in the last statistics, or
    // the player has beaten at least "max_boss_death_count" ultimate bosses.
    static bool UltimateChestDue(const net::FirebaseRemoteConfigService& remote);

private:
    void BuildPhases();
    void InitServicesAfterConnection();
    void StartSocialSdk();
    void LogBridgeEvent(const char* name, const char* key = nullptr, const std::string& value = {});
    void ResubscribeAds(std::uint64_t& listener, std::uint64_t id);
    void OnAdLoadFailed(bool interstitial);
    std::string AdSdkKey();
    std::string ConfiguredOr(const std::string& given, std::string platform::PlatformSettings::*member);
    void SetupDeveloperOptions();
    void RegisterLevelSelectOption();
    void LoadSceneWithFade(net::SceneId scene, bool instant);
    void SceneReady();
    void FadeCover(float alpha, float seconds, std::function<void()> done);
    void SetCoverAlpha(float alpha);
    void HandleResult(const Selvane::Pack& data);
    void Win(const Selvane::Pack& data);
    void PlainWin(const Selvane::Pack& data);
    void ClaimUltimateChest(const Selvane::Pack& data);
    void StopWaitingForPush();
    void AdoptChestScreens(engine::Scene& scene);
    // The error panel, whose Next gives the plain win.
    void ShowUltimateChestError();
    void SwitchSeason(bool on);
    void OnContinueAdOffered(bool shown);
    void OnRewardedOutcome(bool rewarded, bool hidden);
    void WatchBanStatus();
    void CheckBanned();
    std::function<void()> Guarded(std::function<void()> action);

    std::unique_ptr<PhaserLoadingState> m_loading;
    std::unique_ptr<PhaserPlayState> m_play;
    std::unique_ptr<PhaserWinState> m_win;
    std::unique_ptr<PhaserLoseState> m_lose;
    LevelSequence m_sequence;
    net::RemoteConfigSettings m_defaults;
    std::unique_ptr<IConnectionProbe> m_probe;
    AdvertSettings m_adverts;
    std::shared_ptr<net::AdUnitIdSource> m_adUnitIds;
    std::string m_interstitialAdUnitId;
    std::string m_rewardedAdUnitId;
    std::string m_bannerAdUnitId;
    std::uint64_t m_interstitialListener = 0;
    std::uint64_t m_rewardedListener = 0;
    std::uint64_t m_bannerListener = 0;
    bool m_listeningForAuth = false;
    // Set when the hosted-services bootstrap reports its services available.
    engine::Handle<net::FirebaseAppService> _hostedApp;
    std::unique_ptr<engine::CancellationTokenSource> m_revenueReports =
        std::make_unique<engine::CancellationTokenSource>();
    std::shared_ptr<presentation::IDebugConsole> m_console;
    // The scenarios as they were when the developer options were set up (the reset's backup).
    std::vector<ScenarioEntry> m_scenarioBackup;
    bool m_developerOptions = false;
    std::int32_t m_interstitialRetryAttempt = 0;
    std::int32_t m_rewardedRetryAttempt = 0;
    bool m_continueAfterAd = false;
    std::array<bool, 4> m_pauseReasons{};
    std::function<void()> m_pendingOnConnection;
    bool m_listeningToRetry = false;
    bool m_listeningToStats = false;
    engine::Handle<ASceneModule> m_module;
    bool m_firstScene = true;
    bool m_initialized = false;
    bool m_settingsApplied = false;
    bool m_startInSeason = false;
    std::uint64_t m_sceneLoadToken = 0;
    // The ultimate-chest claim waiting for the profile push, and the win it falls back on.
    bool m_waitingForPush = false;
    std::shared_ptr<Selvane::Pack> m_pendingWin;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

} // namespace flow
