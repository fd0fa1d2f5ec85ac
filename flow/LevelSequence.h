#pragma once
// LevelSequence: which scene the run phase controller loads next. It turns the scenarios of the
// current mode (normal or season) into mechanics, each [game step, cleaning step], and walks a
// play order over them: a mechanic whose steps have all run counts one pass, may be followed by an
// interstitial offer, and hands over to the next one; after the last mechanic of the order the
// one played last goes to the front and the others follow shuffled. The mechanic index, the pass
// count and the randomizer flag are kept in the player data, per mode. Scene loading, clearing the
// previous level, adverts, the profile save and the clock are the owner's, reached through Hooks.
// Owned by the controller; main thread only.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Boxed.h"
#include "flow/RemoteValues.h"
#include "flow/ScenarioTable.h"
#include "net/RemoteSettingKeys.h"

namespace DudirIvazidazi::PlayerData {
class UserData;
}

namespace flow {

class LevelSequence {
public:
    // A step loads its scene and returns the arguments for it (none for the cleaning scene).
    using Step = std::function<std::optional<engine::ObjectArray>()>;
    using Mechanic = std::vector<Step>;

    struct Hooks {
        std::function<void(net::SceneId scene, bool instant)> loadScene;
        std::function<void()> clearLevel;        // destroys what the previous level spawned
        std::function<void()> offerInterstitial; // at the end of every passed mechanic
        std::function<void()> saveProfile;       // after a progress change in season mode
        std::function<double()> nowSeconds;      // the server's UTC time, seconds since 1970
        std::function<void(const std::string&)> log;
    };

    explicit LevelSequence(Hooks hooks);

    // --- Configuration --------------------------------------------------------------------
    void SetRemoteValues(RemoteValueMap values) { m_remoteValues = std::move(values); }
    const RemoteValueMap& RemoteValues() const { return m_remoteValues; }
    bool SeasonMode() const { return m_seasonMode; }
    void SetSeasonMode(bool season) { m_seasonMode = season; }
    // False keeps every rebuilt play order in numeric order (the developer options do so).
    void SetShuffleOrder(bool shuffle) { m_shuffleOrder = shuffle; }
    void SetSaveProgress(bool save) { m_saveProgress = save; }
    std::vector<ScenarioEntry>& Scenarios() { return m_scenarios; }

    // --- The sequence ---------------------------------------------------------------------
    // Rebuilds the mechanics from the scenarios of the current mode. The season's seconds to its
    // start and end are fixed now; they need integer remote values (RemoteSettingsError without).
    void BuildMechanics();
    // Runs the next step; passing a mechanic counts it once (unless already counted).
    void AdvanceStep();
    // Runs the current step again (the same level is loaded again).
    void RunCurrentStep();
    void ReshuffleOrder(std::int32_t last);
    void RemoveOneTimeScenarios();
    // Resumes the current mode at its saved mechanic, or at position 0 once randomized.
    void StartSavedSequence();
    // The auth scene as the only mechanic; its step runs at once.
    void StartAuthSequence();
    // One level back (not below the first); the pass count goes back with it.
    void LoadPrevLevel();
    // Developer level select: the first step of the mechanic at that place of the play order
    // (a place outside the order gives its first or last mechanic); no pass is counted.
    void JumpToOrderPosition(std::int32_t position);
    // Developer reset: the scenarios from backup, the mechanics rebuilt, play from position 0.
    void RestartFrom(const std::vector<ScenarioEntry>& scenarios);

    // Whether the saved progress of the current mode fits the mechanics just built: the record
    // has its sections and the mode's saved index is one of its mechanics.
    bool SavedProgressUsable() const;

    // --- The pass counter -----------------------------------------------------------------
    // The current mode's pass count.
    std::int32_t PassCount() const;
    // A value below 0 counts one pass back, any other value one pass on; saved when set to.
    void CountPass(std::int32_t value);
    bool ScenarioRandomized() const;
    // Set when the run's end has begun, so the mechanic's end does not count it again.
    void SetPassCounted(bool counted) { m_passCounted = counted; }
    bool PassCounted() const { return m_passCounted; }

    // --- Where it is ----------------------------------------------------------------------
    const std::vector<std::int32_t>& PlayOrder() const { return m_playOrder; }
    std::int32_t OrderPosition() const { return m_orderPosition; }
    std::int32_t StepIndex() const { return m_stepIndex; }
    std::size_t MechanicCount() const { return m_mechanics.size(); }
    // The mechanic being played (an index into the mechanics), or -1 with none.
    std::int32_t CurrentMechanic() const;
    // What the running step returned, handed to the next scene that loads.
    const std::optional<engine::ObjectArray>& SceneArgs() const { return m_sceneArgs; }

private:
    DudirIvazidazi::PlayerData::UserData& Data() const;
    std::int32_t SavedIndex() const;
    void SetSavedIndex(std::int32_t index);
    void SetRandomized();
    void SaveProgress();
    void RecordCurrentMechanic();
    void RunStep(std::int32_t mechanic, std::int32_t step);
    std::int32_t SecondsUntil(net::RemoteIntSetting setting, double now) const;
    void ResetOrder();

    Hooks m_hooks;
    std::vector<ScenarioEntry> m_scenarios = ScenarioTable::BuiltIn();
    std::vector<Mechanic> m_mechanics;
    std::vector<std::int32_t> m_playOrder;
    std::int32_t m_stepIndex = 0;
    std::int32_t m_orderPosition = 0;
    bool m_seasonMode = false;
    bool m_passCounted = false;
    bool m_oneTimeRemoved = false;
    bool m_shuffleOrder = true;
    bool m_saveProgress = true;
    std::optional<engine::ObjectArray> m_sceneArgs;
    RemoteValueMap m_remoteValues;
};

} // namespace flow
