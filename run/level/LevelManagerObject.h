#pragma once
// LevelManagerObject: the bookkeeper of one level instance, on the root of every level template. It
// hands out the track sections in order, collects the gates and coins that register on the game
// stream while it is enabled, feeds the gates and shares the gold among the coins when the run
// starts, and installs the end-of-track platform. It lives and dies with its level; gates are held
// by handle, so destroyed ones are skipped. Main thread only.

#include <cstdint>
#include <vector>

#include "catalog/EndGameType.h"
#include "core/events/BaseEvent.h"
#include "core/singletons/Ref.h"
#include "engine/core/Boxed.h"
#include "engine/object/Component.h"
#include "run/fight/AEndGame.h"
#include "run/level/IGate.h"
#include "run/level/SplineData.h"

namespace run {

class LevelManagerObject final : public engine::ComponentOf<LevelManagerObject> {
public:
    // The six gate base values for a player's total of bought and advert stat points: from about
    // a quarter of the total towards half of it in five equal steps, each at least 1 (half to even
    // in single precision throughout).
    static std::vector<std::int32_t> GateValueTable(std::int32_t totalPoints);

    LevelManagerObject() = default;
    LevelManagerObject(const LevelManagerObject&) = default;

    // Editor value: the level's track sections in running order.
    void SetLevelSplines(std::vector<SplineData> splines) { _levelSplines = std::move(splines); }
    const std::vector<SplineData>& LevelSplines() const { return _levelSplines; }

    // With Unknown nothing. Otherwise instantiates the platform of the type from the levels
    // database, builds it at the end of this frame with (otherData, remoteData) and, for CatFight,
    // pins it to the end of the last section and appends the end marker.
    void InstallEndGamePlatform(EndGameType type, const ObjectArray& otherData, const RemoteData& remoteData);
    // Shares gold among the registered coins (at least 1 each; the remainder is dropped) and
    // forgets them.
    void DistributeLevelGoldValue(std::int64_t gold);
    // args: [level gold as int64]. Feeds the gates, adds their best values to MaxStats and hands
    // a CatFight platform its build data.
    void OnLevelStartRun(const ObjectArray& args);
    // The next section, or a zeroed record past the end.
    SplineData GetNextSpline();

    AEndGame* EndGameObj() const;
    std::int32_t MaxStats() const { return _maxStats; }
    // The gates registered so far (destroyed ones skipped) and the coins not paid out yet.
    std::size_t RegisteredGateCount() const;
    std::size_t RegisteredCoinCount() const { return _goldRefs.size(); }

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

    // Game-stream listener: registrations of coins and gates.
    void OnGameData(const Selvane::BaseEvent& e);

private:
    struct GateEntry {
        engine::Handle<engine::Component> owner;
        IGate* gate = nullptr;
        IGate* Get() const { return owner ? gate : nullptr; }
    };

    std::vector<SplineData> _levelSplines;
    std::int32_t _splineIndex = 0;
    engine::Handle<AEndGame> _endGameObj;
    std::vector<Selvane::Ref<std::int64_t>> _goldRefs;
    std::vector<GateEntry> _gates;
    std::int32_t _maxStats = 0;
};

} // namespace run
