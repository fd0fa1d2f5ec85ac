/*
 * Takes one level from the start screen through the run to its win or loss. The start screen state
 * builds the level and, after a delay, enters gameplay; gameplay installs the handlers that lead
 * to the win or lose state, and those hand the result to the SceneCtrl. Data passes between states
 * in positional packs, so the order in each Pack::Of must match the At indices and types in the
 * receiving state's Enabled.
 */
#include "flow/FlowStates.h"

#include <algorithm>
#include <string>

#include "catalog/DatabaseProvider.h"
#include "catalog/GameParamsDatabase.h"
#include "catalog/LevelsDatabase.h"
#include "core/utils/GameUtils.h"
#include "data/spots/SpotNames.h"
#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/text/EnumNames.h"
#include "flow/SceneCtrl.h"
#include "net/RemoteSettingKeys.h"
#include "presentation/SoundManager.h"
#include "run/hero/RunnerHero.h"
#include "run/level/LevelManagerObject.h"
#include "services/AdsFacade.h"
#include "ui/control/StartScreenCommand.h"
#include "ui/control/StartScreenRequest.h"
#include "ui/control/UIScrType.h"

namespace flow {

namespace {

using DudirIvazidazi::PlayerData::UserData;
using DudirIvazidazi::PlayerData::UserDataStore;
using Services::Spots::SpotNames;
using Services::Spots::SpotService;
namespace commands = ui::commands;

// May be null, so callers test it before use.
UserData* Data() {
    return UserDataStore::Instance().Data.get();
}

// A missing key throws instead of yielding a default, so an incomplete remote set shows up at the
// first value needed.
template <class T> const T& Remote(const run::RemoteData& remote, const std::string& key) {
    auto found = remote.find(key);
    if (found == remote.end())
        throw engine::InvalidCastError("The remote value \"" + key + "\" is missing");
    return engine::As<T>(found->second);
}

float RemoteFloat(const run::RemoteData& remote, net::RemoteFloatSetting setting) {
    return Remote<float>(remote, net::RemoteSettingKeys::Key(setting));
}

// Adding and removing both build the listener here, from the same state and method, so that the
// removal names the listener that was added.
Services::Spots::SpotAction ResetListener(FlowStartScreenState* state) {
    return engine::MakeListener(state, &FlowStartScreenState::OnResetMyProgress);
}

} // namespace

// --- Start screen ---------------------------------------------------------------------------

void FlowStartScreenState::StopResetListener() {
    // The flag pairs each removal with one addition, which makes a repeated call harmless.
    if (!m_listening)
        return;
    m_listening = false;
    SpotService::RemoveListener(SpotNames::Leaderboard::ResetMyProgress, ResetListener(this));
}

void FlowStartScreenState::OnResetMyProgress(const Services::Spots::SpotArgs&) {
    if (UserData* data = Data()) {
        data->SetSeason_MechanicPassCount(1);
        data->SetSeason_ScenarioRandomizer(false);
        data->SetSeason_IndexOfCurrectMechanicPlayed(0);
    }
}

void FlowStartScreenState::Enabled(const Selvane::Pack& args) {
    // Entering the state again while still listening must not add a second listener, or one reset
    // would be handled twice.
    if (!m_listening) {
        SpotService::AddListener(SpotNames::Leaderboard::ResetMyProgress, ResetListener(this), 0.0f);
        m_listening = true;
    }
    m_levelIndex = args.At<std::int32_t>(0);
    m_levelType = args.At<run::LevelType>(1);
    m_hero = args.At<engine::Handle<run::RunnerHero>>(2);
    const auto& endGameData = args.At<engine::ObjectArray>(3);
    const float delay = args.At<float>(4);
    m_remote = args.At<run::RemoteData>(5);
    // Element 0, the season flag, is needed in both modes. Elements 1 and 2 are read only outside
    // season mode, for the season switcher.
    const auto& gameData = args.At<engine::ObjectArray>(6);

    SceneCtrl& scene = StateOwner();
    auto levels = run::DatabaseProvider::Instance().GetDatabaseAs<run::LevelsDatabase>(run::DatabaseKind::Levels);
    engine::GameObject* copy = levels ? levels->InstantiateLevel(m_levelType) : nullptr;
    run::LevelManagerObject* level = copy ? copy->GetComponent<run::LevelManagerObject>() : nullptr;
    // Covers three cases: no levels database, no copy for this type, or a copy without a
    // LevelManagerObject. The state then stops here, and no entry into gameplay is scheduled.
    if (!level) {
        engine::Log::Error("No level template for the level type " + engine::EnumToText(m_levelType));
        return;
    }
    copy->transform().SetParent(&scene.transform(), /*worldPositionStays=*/true);
    m_level = engine::Handle<run::LevelManagerObject>(level);

    run::EndGameType type = run::EndGameType::Unknown;
    // A copy, because the pack's own array is const and the type has to be taken off the front.
    // For example, [type, a, b] installs that type with [a, b], while an empty array installs
    // Unknown with no parameters.
    engine::ObjectArray rest = endGameData;
    if (!endGameData.empty()) {
        type = engine::As<run::EndGameType>(endGameData[0]);
        rest.erase(rest.begin());
    }
    level->InstallEndGamePlatform(type, rest, m_remote);

    const bool seasonMode = engine::As<bool>(gameData.at(0));
    if (seasonMode) {
        UserData* data = Data();
        const std::string stored = data ? data->Season_ID() : std::string();
        const std::string remote =
            Remote<std::string>(m_remote, net::RemoteSettingKeys::Key(net::RemoteTextSetting::SeasonId));
        // A stored id that differs from the remote one means the saved season has ended. With "s1"
        // stored and "s2" remote, the data is marked OutOfDate, the season is switched off, and
        // the return skips the music and the delayed entry into gameplay.
        if (!stored.empty() && stored != remote) {
            if (data)
                data->_temp_sst = DudirIvazidazi::PlayerData::SeasonState::OutOfDate;
            scene.SwitchSeasonOff();
            return;
        }
        // After the check above, the ids can differ here only when none was stored: the player's
        // first season. The remote id is adopted and saved at once, so that the next start
        // compares equal.
        if (stored != remote && data) {
            data->SetSeason_ID(remote);
            UserDataStore::Instance().Save();
        }
    }
    if (m_levelIndex == 1)
        commands::HideStatsPurchaser::Post(ui::UIScrType::StartToPlay);
    presentation::SoundManager::Instance().PlayMusic(presentation::MusicTrack::StartScreen);
    if (!seasonMode) {
        const auto density =
            Remote<std::int32_t>(m_remote, net::RemoteSettingKeys::Key(net::RemoteIntSetting::DensityPopupSeason));
        commands::InitSeasonSwitcherData::Post(
            ui::UIScrType::StartToPlay,
            Selvane::Pack::Of(engine::As<bool>(gameData.at(0)), engine::As<std::int32_t>(gameData.at(1)),
                              engine::As<std::int32_t>(gameData.at(2)), m_levelIndex, density));
    }
    commands::IsSeasonMode::Post(ui::UIScrType::Game, seasonMode);
    // The delay may outlast the scene or this state. The handle is checked first, then whether
    // this state is still the current one; only after both is a member of the state used, so a
    // late call does nothing.
    scene.StartRoutine(core::GameUtils::CallAfterSeconds(delay, [this, handle = engine::Handle<SceneCtrl>(&scene)] {
        if (SceneCtrl* owner = handle.Get(); owner && owner->CurrentState() == this)
            EnterGameplay();
    }));
}

void FlowStartScreenState::EnterGameplay() {
    commands::UpdateLevelIndex::Post(ui::UIScrType::Game, m_levelIndex);
    // The four remote floats are looked up while the pack is being built, so a missing one throws
    // before the state changes.
    GotoState<FlowGameplayState>(Selvane::Pack::Of(
        m_level, m_hero, RemoteFloat(m_remote, net::RemoteFloatSetting::RunSpeed),
        RemoteFloat(m_remote, net::RemoteFloatSetting::Sensitivity),
        RemoteFloat(m_remote, net::RemoteFloatSetting::StatCostIncreaser),
        RemoteFloat(m_remote, net::RemoteFloatSetting::AmplLevelGold), m_levelType));
}

// --- Gameplay -------------------------------------------------------------------------------

std::int64_t FlowGameplayState::NextStatPrice(std::int32_t startPrice, float increaser, std::int32_t bought) {
    // The loop starts at 1, so 0 and 1 points bought both give the start price. With a start price
    // of 100, an increaser of 1.5 and 3 points bought, it multiplies twice: 150, then 225.
    float price = static_cast<float>(startPrice);
    for (std::int32_t i = 1; i < bought; ++i) {
        price *= increaser;
        if (price >= 1e12f)
            break;
    }
    // The loop may stop just above the limit, so the price is brought back to it here. This keeps
    // the value well inside the 64-bit range for the rounding.
    price = std::min(price, 1e12f);
    return engine::Mathf::RoundToInt64(static_cast<double>(price));
}

// The cheaper of the two next prices sets the level's gold. With an amplifier of 1.2 and prices of
// 225 and 100, the result is 120.
std::int64_t FlowGameplayState::LevelGold(float goldAmplifier, std::int64_t pricePower, std::int64_t priceHealth) {
    const float lower = static_cast<float>(std::min(pricePower, priceHealth));
    return engine::Mathf::RoundToInt64(static_cast<double>(goldAmplifier * lower));
}

void FlowGameplayState::Enabled(const Selvane::Pack& args) {
    m_level = args.At<engine::Handle<run::LevelManagerObject>>(0);
    m_hero = args.At<engine::Handle<run::RunnerHero>>(1);
    m_runSpeed = args.At<float>(2);
    const float sensitivity = args.At<float>(3);
    m_sensitivity = sensitivity;
    m_statCostIncreaser = args.At<float>(4);
    const float amplLevelGold = args.At<float>(5);
    m_levelType = args.At<run::LevelType>(6);
    // The remote value is a percentage on top of the base: 20 becomes a factor of 1.2, and 0
    // leaves the price unchanged.
    m_goldAmplifier = 1.0f + amplLevelGold * 0.01f;
    // Cleared on each entry, so that OnStartRun works once per stay in this state.
    m_started = false;
    run::RunnerHero* hero = m_hero.Get();
    run::LevelManagerObject* level = m_level.Get();
    if (!hero || !level) {
        engine::Log::Error("Gameplay: the runner group or the level is gone");
        return;
    }
    // The results may come boxed as an array or as a pack; both are reduced to a plain array,
    // which the win state reads at index 1. Anything else, or a pack without parameters, gives an
    // empty array and still wins.
    m_responder.SetWinHandler([this](run::ConfettiType confetti, const engine::Boxed& results) {
        engine::ObjectArray parameters;
        if (const auto* array = engine::TryAs<engine::ObjectArray>(results))
            parameters = *array;
        else if (const auto* pack = engine::TryAs<Selvane::Pack>(results); pack && pack->Parameters)
            parameters = *pack->Parameters;
        GotoState<FlowWinState>(Selvane::Pack::Of(confetti, parameters));
    });
    m_responder.SetLoseHandler([this] { GotoState<FlowLoseState>(); });
    // Attached only after both handlers are set, and before the hero's Init routine is started, so
    // an outcome cannot arrive without a handler.
    m_responder.Attach(*hero, *level);
    StateOwner().StartRoutine(hero->Init(m_runSpeed, sensitivity));
    commands::SetStatCostAmpl::Post(ui::UIScrType::StartToPlay, m_statCostIncreaser);
}

void FlowGameplayState::OnStartRun() {
    run::RunnerHero* hero = m_hero.Get();
    run::LevelManagerObject* level = m_level.Get();
    // A second start request is ignored, so the level start is reported and the gold handed out
    // once. When the hero or the level is gone, m_started stays false.
    if (m_started || !hero || !level)
        return;
    m_started = true;
    const std::int32_t levelIndex = StateOwner().LevelIndex();
    net::AdsFacade::ReportLevelStart(levelIndex);
    SpotService::Invoke(SpotNames::Statistic::RoundStart, {std::string("FlowGameplayState"), levelIndex});
    presentation::SoundManager::Instance().PlayMusic(presentation::MusicTrack::GamePlay);
    auto params =
        run::DatabaseProvider::Instance().GetDatabaseAs<run::GameParamsDatabase>(run::DatabaseKind::GameParams);
    // Without the parameters database the start price is 0, which makes both stat prices and the
    // level's gold 0; the run still starts.
    const std::int32_t startPrice = params ? params->Data().StatStartPrice : 0;
    UserData* data = Data();
    const std::int64_t pricePower =
        NextStatPrice(startPrice, m_statCostIncreaser, data ? data->PowerPointsPurchased() : 0);
    const std::int64_t priceHealth =
        NextStatPrice(startPrice, m_statCostIncreaser, data ? data->HealthPointsPurchased() : 0);
    const std::int64_t levelGold = LevelGold(m_goldAmplifier, pricePower, priceHealth);
    // The gold is distributed before the level is told that the run starts.
    level->DistributeLevelGoldValue(levelGold);
    level->OnLevelStartRun({engine::Boxed(levelGold)});
    // The hero gets accessors, not a copy: its reads and writes go to m_sharedRunValue, so this
    // state must live as long as the hero uses the reference.
    hero->StartRun(Selvane::Ref<float>([this] { return m_sharedRunValue; },
                                       [this](float value) { m_sharedRunValue = value; }));
    commands::UpdateLevelIndex::Post(ui::UIScrType::Game);
    commands::SwitchToTempStats::Post(ui::UIScrType::Game);
}

void FlowGameplayState::OnUiCommand(const engine::ObjectArray& arguments) {
    if (arguments.empty())
        return;
    // TryAs and not As: a command whose first argument is of another type is passed over instead
    // of raising a cast error.
    const auto* request = engine::TryAs<ui::StartScreenRequest>(arguments[0]);
    if (!request)
        return;
    if (*request == ui::StartScreenRequest::OnStatPurchased) {
        if (run::RunnerHero* hero = m_hero.Get())
            hero->OnStatPurchased();
    } else if (*request == ui::StartScreenRequest::Season_deactivate) {
        StateOwner().SwitchSeasonOff();
    }
}

// --- The end --------------------------------------------------------------------------------

void FlowLoseState::Enabled() {
    StateOwner().FinishWithLose();
}

void FlowWinState::Enabled(const Selvane::Pack& data) {
    // The confetti type and the result array, in the order the win handler packed them.
    StateOwner().FinishWithWin(data.At<run::ConfettiType>(0), data.At<engine::ObjectArray>(1));
}

} // namespace flow
