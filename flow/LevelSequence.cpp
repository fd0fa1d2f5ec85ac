/*
 * Turns scenarios into lists of step functions and walks an order of indices into them.
 * m_orderPosition picks an entry of m_playOrder, that entry picks a mechanic, and m_stepIndex
 * picks the step within it. The mechanics must be built before ResetOrder, which sizes the order
 * from them; a starting method then sets the position and runs a step. RunStep keeps the step's
 * result for the next scene. Saved values go through accessors that choose season or normal fields
 * by m_seasonMode.
 */
#include "flow/LevelSequence.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/utils/GameUtils.h"
#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

namespace flow {

namespace {

using DudirIvazidazi::PlayerData::UserData;
using DudirIvazidazi::PlayerData::UserDataStore;

// The arguments of the auth scene's step: one integer.
constexpr std::int32_t kAuthStepArgument = -1;

} // namespace

LevelSequence::LevelSequence(Hooks hooks) : m_hooks(std::move(hooks)) {}

UserData& LevelSequence::Data() const {
    auto& store = UserDataStore::Instance();
    if (!store.Data)
        throw std::logic_error("The level sequence needs the player data store to be open");
    return *store.Data;
}

std::int32_t LevelSequence::SavedIndex() const {
    return m_seasonMode ? Data().Season_IndexOfCurrectMechanicPlayed() : Data().IndexOfCurrectMechanicPlayed;
}

void LevelSequence::SetSavedIndex(std::int32_t index) {
    if (m_seasonMode)
        Data().SetSeason_IndexOfCurrectMechanicPlayed(index);
    else
        Data().IndexOfCurrectMechanicPlayed = index;
}

bool LevelSequence::ScenarioRandomized() const {
    return m_seasonMode ? Data().Season_ScenarioRandomizer() : Data().ScenarioRandomizer;
}

void LevelSequence::SetRandomized() {
    if (m_seasonMode)
        Data().SetSeason_ScenarioRandomizer(true);
    else
        Data().ScenarioRandomizer = true;
}

std::int32_t LevelSequence::PassCount() const {
    return m_seasonMode ? Data().Season_MechanicPassCount() : Data().MechanicPassCount;
}

void LevelSequence::CountPass(std::int32_t value) {
    // Only the sign counts: -5 takes one pass off, while 0 and 7 each add one.
    const std::int32_t step = value < 0 ? -1 : 1;
    if (m_seasonMode)
        Data().SetSeason_MechanicPassCount(Data().Season_MechanicPassCount() + step);
    else
        Data().MechanicPassCount += step;
    if (m_saveProgress)
        UserDataStore::Instance().Save();
}

void LevelSequence::SaveProgress() {
    if (!m_saveProgress)
        return;
    UserDataStore::Instance().Save();
    if (m_seasonMode && m_hooks.saveProfile)
        m_hooks.saveProfile();
}

void LevelSequence::RecordCurrentMechanic() {
    // Saves the mechanic's index, not its place in the order: with order [2, 0, 1] and position 1,
    // the saved value is 0.
    SetSavedIndex(m_playOrder[static_cast<std::size_t>(m_orderPosition)]);
    SaveProgress();
}

std::int32_t LevelSequence::SecondsUntil(net::RemoteIntSetting setting, double now) const {
    const std::string& key = net::RemoteSettingKeys::Key(setting);
    auto found = m_remoteValues.find(key);
    const std::int32_t* value = found == m_remoteValues.end() ? nullptr : engine::TryAs<std::int32_t>(found->second);
    if (!value)
        throw RemoteSettingsError("The remote setting \"" + key + "\" is not a whole number");
    // Positive before the moment and negative after it: a setting of 1000 at time 400 gives 600,
    // at time 1300 it gives -300. The clamp keeps the difference within 32 bits before it is
    // rounded.
    const double seconds = std::clamp(static_cast<double>(*value) - now, -2147483648.0, 2147483647.0);
    return engine::Mathf::RoundToInt(seconds);
}

void LevelSequence::BuildMechanics() {
    m_mechanics.clear();
    // Without a clock hook the time is 0, so the setting's own value comes out as the seconds
    // left.
    const double now = m_hooks.nowSeconds ? m_hooks.nowSeconds() : 0.0;
    for (const ScenarioEntry& entry : m_scenarios) {
        if (!entry.PlayedIn(m_seasonMode))
            continue;
        engine::ObjectArray gameData{m_seasonMode, SecondsUntil(net::RemoteIntSetting::SeasonStartTime, now),
                                     SecondsUntil(net::RemoteIntSetting::SeasonEndTime, now)};
        gameData.insert(gameData.end(), entry.extraArgs.begin(), entry.extraArgs.end());
        // The season seconds in gameData are frozen at build time, but the pass count and remote
        // values are read when the step runs. The step captures this, so the sequence must stay at
        // its address while its mechanics exist.
        Step game = [this, level = entry.level, gameData = std::move(gameData),
                     endGame = entry.endGameArgs]() -> std::optional<engine::ObjectArray> {
            if (m_hooks.loadScene)
                m_hooks.loadScene(net::SceneId::MainGame, /*instant=*/false);
            return engine::ObjectArray{PassCount(), level, gameData, m_remoteValues, endGame};
        };
        Step cleanup = [this]() -> std::optional<engine::ObjectArray> {
            if (m_hooks.loadScene)
                m_hooks.loadScene(net::SceneId::GC_AUX, /*instant=*/true);
            return std::nullopt;
        };
        m_mechanics.push_back({std::move(game), std::move(cleanup)});
    }
}

std::int32_t LevelSequence::CurrentMechanic() const {
    if (m_orderPosition < 0 || static_cast<std::size_t>(m_orderPosition) >= m_playOrder.size())
        return -1;
    return m_playOrder[static_cast<std::size_t>(m_orderPosition)];
}

void LevelSequence::RunStep(std::int32_t mechanic, std::int32_t step) {
    // Also catches the -1 that CurrentMechanic gives for a position outside the order; the
    // previous scene arguments then stay in place.
    if (mechanic < 0 || static_cast<std::size_t>(mechanic) >= m_mechanics.size() || step < 0 ||
        static_cast<std::size_t>(step) >= m_mechanics[static_cast<std::size_t>(mechanic)].size()) {
        engine::Log::Error("Level sequence: no step " + std::to_string(step) + " in mechanic " +
                           std::to_string(mechanic));
        return;
    }
    m_sceneArgs = m_mechanics[static_cast<std::size_t>(mechanic)][static_cast<std::size_t>(step)]();
}

void LevelSequence::AdvanceStep() {
    if (m_playOrder.empty() || m_mechanics.empty()) {
        engine::Log::Error("Level sequence: nothing to play");
        return;
    }
    // Usually runs once; it goes round again only after a reshuffle, to step into the new order.
    while (true) {
        const auto length = static_cast<std::int32_t>(m_playOrder.size());
        if (m_orderPosition >= length) {
            m_orderPosition = std::max(length - 1, 0);
            if (m_hooks.log)
                m_hooks.log("The play order ran past its end; staying on its last mechanic");
        }
        if (m_hooks.clearLevel)
            m_hooks.clearLevel();
        // Callers that start a mechanic afresh leave the index at -1, so this brings it to 0. For
        // a two-step mechanic, 1 becomes 2 and means it is passed.
        ++m_stepIndex;
        const auto& mechanic = m_mechanics.at(static_cast<std::size_t>(CurrentMechanic()));
        if (m_stepIndex < static_cast<std::int32_t>(mechanic.size()))
            break;
        // The mechanic is passed.
        m_stepIndex = 0;
        // The flag covers a single pass: it is cleared here, so the next mechanic is counted
        // normally.
        if (m_passCounted)
            m_passCounted = false;
        else
            CountPass(0);
        if (m_hooks.offerInterstitial)
            m_hooks.offerInterstitial();
        // With a single entry there is nothing to move on to, so the same mechanic starts again at
        // step 0.
        if (length < 2)
            break;
        ++m_orderPosition;
        if (m_orderPosition < length) {
            RecordCurrentMechanic();
            break;
        }
        // With one-time entries already gone, order [0, 1, 2] ending on mechanic 2 becomes, say,
        // [2, 1, 0]. Position 1 passes over the leading 2, so it is not played twice in a row. The
        // reshuffle also set the step index to -1, which the next turn raises to 0.
        ReshuffleOrder(m_playOrder[static_cast<std::size_t>(m_orderPosition - 1)]);
        m_orderPosition = 1;
        RecordCurrentMechanic();
    }
    RunStep(CurrentMechanic(), m_stepIndex);
}

void LevelSequence::RunCurrentStep() {
    RunStep(CurrentMechanic(), m_stepIndex < 0 ? 0 : m_stepIndex);
}

void LevelSequence::ResetOrder() {
    m_playOrder.clear();
    for (std::size_t i = 0; i < m_mechanics.size(); ++i)
        m_playOrder.push_back(static_cast<std::int32_t>(i));
}

void LevelSequence::RemoveOneTimeScenarios() {
    m_oneTimeRemoved = true;
    // Goes backwards so that an erase does not shift entries still to be visited. The rebuild
    // renumbers the mechanics, so indices in an existing play order no longer fit until it is
    // reset.
    for (auto i = m_scenarios.size(); i-- > 0;)
        if (m_scenarios[i].kind == ScenarioKind::OneTimePlay)
            m_scenarios.erase(m_scenarios.begin() + static_cast<std::ptrdiff_t>(i));
    BuildMechanics();
}

void LevelSequence::ReshuffleOrder(std::int32_t last) {
    if (!ScenarioRandomized()) {
        SetRandomized();
        SaveProgress();
    }
    if (!m_oneTimeRemoved) {
        RemoveOneTimeScenarios();
        ResetOrder();
        // The mechanic played last may have moved when one-time entries went: take the order's last.
        if (!m_playOrder.empty())
            last = m_playOrder.back();
    }
    std::vector<std::int32_t> copy =
        m_shuffleOrder ? core::GameUtils::Shuffle(m_playOrder) : m_playOrder;
    // Takes the last mechanic out of the copy before it is put in front, so it appears once: last
    // 2 with copy [1, 2, 0] gives [2, 1, 0].
    if (auto found = std::find(copy.begin(), copy.end(), last); found != copy.end())
        copy.erase(found);
    m_playOrder.clear();
    m_playOrder.push_back(last);
    m_playOrder.insert(m_playOrder.end(), copy.begin(), copy.end());
    m_stepIndex = -1;
    m_orderPosition = 0;
}

void LevelSequence::StartSavedSequence() {
    m_orderPosition = SavedIndex();
    // The randomized branch leaves the position at 0, so the saved index sets the starting place
    // only while the flag is unset.
    if (ScenarioRandomized()) {
        RemoveOneTimeScenarios();
        ReshuffleOrder(m_orderPosition);
    }
    ResetOrder();
    m_stepIndex = -1;
    AdvanceStep();
}

void LevelSequence::StartAuthSequence() {
    // Discards the scenario mechanics, so BuildMechanics has to run again before levels can be
    // played.
    m_mechanics.clear();
    m_mechanics.push_back({[this]() -> std::optional<engine::ObjectArray> {
        if (m_hooks.loadScene)
            m_hooks.loadScene(net::SceneId::Auth, /*instant=*/false);
        return engine::ObjectArray{kAuthStepArgument};
    }});
    ResetOrder();
    RunStep(m_playOrder[0], 0);
}

void LevelSequence::LoadPrevLevel() {
    m_stepIndex = 0;
    // From position 3 this plays position 2 and takes one pass off; from 0 it replays the first
    // and leaves the count alone.
    --m_orderPosition;
    if (m_orderPosition < 0)
        m_orderPosition = 0;
    else
        CountPass(-1);
    RunStep(CurrentMechanic(), 0);
}

void LevelSequence::JumpToOrderPosition(std::int32_t position) {
    // Starting at -1 makes the coming step the mechanic's first, so the passing branch is not
    // reached. Position 9 in an order of 4 ends up as 3.
    m_stepIndex = -1;
    // The step clamps a position past the end; one before the start means the first.
    m_orderPosition = std::max(position, 0);
    AdvanceStep();
}

void LevelSequence::RestartFrom(const std::vector<ScenarioEntry>& scenarios) {
    m_scenarios = scenarios;
    BuildMechanics();
    ResetOrder();
    m_stepIndex = -1;
    m_orderPosition = 0;
    AdvanceStep();
}

bool LevelSequence::SavedProgressUsable() const {
    if (!Data().SavedData)
        return false;
    // The index is checked against the mechanics as they stand, so they must have been built for
    // the current mode first. With 4 mechanics, 0 to 3 are accepted.
    const std::int32_t index = SavedIndex();
    return index >= 0 && static_cast<std::size_t>(index) < m_mechanics.size();
}

} // namespace flow
