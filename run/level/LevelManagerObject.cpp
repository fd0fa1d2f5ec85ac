/*
 * Keeps one level's books from loading to the start of the run. Coins and gates announce
 * themselves on the game stream and are collected here; the run start then feeds the gates from
 * the player's stat points, sums their best outcomes and passes the figures to a CatFight
 * platform. That platform must be installed before the run starts to receive them. Sections are
 * handed out one by one through a cursor that only moves forward.
 */
#include "run/level/LevelManagerObject.h"

#include <algorithm>

#include "catalog/DatabaseProvider.h"
#include "catalog/GameParamsDatabase.h"
#include "catalog/LevelsDatabase.h"
#include "core/events/GameStream.h"
#include "core/observer/Pack.h"
#include "core/utils/GameUtils.h"
#include "core/utils/HiddenStrings.h"
#include "data/user/GlobalDataKind.h"
#include "data/user/UserDataStore.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/text/EnumNames.h"
#include "run/level/GameDataPosts.h"

namespace run {

namespace {

using DudirIvazidazi::PlayerData::GlobalDataKind;
using Selvane::StreamEventType;

constexpr std::size_t kTableSize = 6;
constexpr auto kNoPlatformOpening = core::HiddenStrings::Hide("The end-game platform of the type ");
constexpr auto kNoPlatformClosing = core::HiddenStrings::Hide(" has no end-game component");
constexpr auto kNoSection =
    core::HiddenStrings::Hide("The level has no track section for its end-game platform");
constexpr auto kNoPlayerData =
    core::HiddenStrings::Hide("The level has no player data to draw its gate values from");

struct StatPoints {
    std::int32_t power = 0;
    std::int32_t health = 0;
};

// The player's bought and advert points of each stat; none without a player data record.
StatPoints ReadStatPoints() {
    auto& data = DudirIvazidazi::PlayerData::UserDataStore::Instance().Data;
    // Without a record both stats count as zero, which makes every entry of the gate table 1.
    if (!data) {
        engine::Log::Error(kNoPlayerData.Text());
        return {};
    }
    return {data->PowerPointsPurchased() + data->PowerPointsByAd(),
            data->HealthPointsPurchased() + data->HealthPointsByAd()};
}

ParamData ReadGameParams() {
    auto database = DatabaseProvider::Instance().GetDatabaseAs<GameParamsDatabase>(DatabaseKind::GameParams);
    return database ? database->Data() : ParamData{};
}

} // namespace

std::vector<std::int32_t> LevelManagerObject::GateValueTable(std::int32_t totalPoints) {
    const float sum = static_cast<float>(totalPoints) * 0.5f;
    // A total of 100 gives top 50, low 25 and step 5, so the table is 25, 30, 35, 40, 45, 50.
    // Rounding the step can leave the last entry short of top: a total of 44 gives 11 to 21 in
    // steps of 2, with top at 22.
    const std::int32_t top = engine::Mathf::RoundToInt(sum);
    const std::int32_t low = engine::Mathf::RoundToInt(static_cast<float>(top) * 0.5f);
    const std::int32_t step = std::max(
        1, engine::Mathf::RoundToInt(static_cast<float>(top - low) / static_cast<float>(kTableSize - 1)));
    std::vector<std::int32_t> table(kTableSize);
    table[0] = std::max(1, low);
    // The cap at top matters for small totals, where the step is raised or rounded up: a total of
    // 10 gives 2, 3, 4, 5, 5, 5.
    for (std::size_t i = 1; i < kTableSize; ++i)
        table[i] = std::max(1, std::min(table[i - 1] + step, top));
    return table;
}

void LevelManagerObject::InstallEndGamePlatform(EndGameType type, const ObjectArray& otherData,
                                                const RemoteData& remoteData) {
    if (type == EndGameType::Unknown)
        return;
    auto levels = DatabaseProvider::Instance().GetDatabaseAs<LevelsDatabase>(DatabaseKind::Levels);
    engine::GameObject* platform = levels ? levels->InstantiateEndGame(type) : nullptr;
    _endGameObj = platform ? platform->GetComponent<AEndGame>() : nullptr;
    if (!_endGameObj) {
        engine::Log::Error(kNoPlatformOpening.Text() + engine::EnumToText(type) + kNoPlatformClosing.Text());
        return;
    }
    // Build waits for the end of the frame, so the routine copies its arguments and rechecks the
    // handle, as the platform may be destroyed meanwhile.
    engine::Handle<AEndGame> built = _endGameObj;
    StartRoutine(core::GameUtils::CallAtEndOfFrame([built, otherData, remoteData] {
        if (AEndGame* endGame = built.Get())
            endGame->Build(otherData, remoteData);
    }));
    if (type != EndGameType::CatFight)
        return;
    // The stored levels guarantee at least one section (a data test checks it); a level without
    // one gets its platform unpinned rather than a read past the list.
    if (_levelSplines.empty()) {
        engine::Log::Error(kNoSection.Text());
        return;
    }
    if (engine::SplinePositioner* positioner = _endGameObj->SplPositioner()) {
        // The last section must be read before the end marker is appended, because the marker
        // carries no spline.
        positioner->SetSpline(_levelSplines.back().Spline.Get());
        positioner->SetPercent(1.0);
    }
    _levelSplines.push_back(SplineData{.Spline = nullptr, .DeltaDeviation = 0.0f, .EndGameSpline = true});
}

void LevelManagerObject::DistributeLevelGoldValue(std::int64_t gold) {
    if (_goldRefs.empty())
        return;
    // Integer division drops the remainder: 100 gold over 7 coins pays 14 each and leaves 2
    // unpaid. With fewer gold than coins each still gets 1, so 3 gold over 5 coins pays out 5.
    std::int64_t goldPerPref = gold / static_cast<std::int64_t>(_goldRefs.size());
    if (goldPerPref <= 0)
        goldPerPref = 1;
    for (const auto& reference : _goldRefs)
        reference.SetValue(goldPerPref);
    // Forgetting the references makes a second call do nothing until new coins register.
    _goldRefs.clear();
}

void LevelManagerObject::OnLevelStartRun(const ObjectArray& args) {
    const StatPoints points = ReadStatPoints();
    const ParamData params = ReadGameParams();
    const std::vector<std::int32_t> randGateVals = GateValueTable(points.power + points.health);
    auto& random = engine().random();
    // Each call draws independently from the six entries, so both sides of a double gate can get
    // the same value.
    auto draw = [&] { return randGateVals[static_cast<std::size_t>(random.Range(0, kTableSize))]; };

    for (const GateEntry& entry : _gates) {
        IGate* gate = entry.Get();
        if (!gate)
            continue;
        const std::int32_t count = gate->GateCount();
        if (count == 1)
            gate->FeedValue({draw()});
        else if (count == 2)
            gate->FeedValue({draw(), draw()});
    }
    // A second pass, since the amplified values depend on the base values fed above. A single gate
    // counts only when its value is at least 1, and a double gate counts its better side: a single
    // 12, a single -8 and a double of 10 and 30 add 42.
    for (const GateEntry& entry : _gates) {
        IGate* gate = entry.Get();
        if (!gate)
            continue;
        const std::vector<std::int32_t> values = gate->FinalAmplValue();
        if (gate->GateCount() == 1 && !values.empty() && values[0] >= 1)
            _maxStats += values[0];
        else if (gate->GateCount() == 2 && values.size() >= 2)
            _maxStats += std::max(values[0], values[1]);
    }

    AEndGame* endGame = _endGameObj.Get();
    // Only CatFight takes this data, and it is read by position: power points, health points,
    // their two amplifiers, then the level gold, or an empty box when no argument came.
    if (endGame && endGame->EndGameType() == EndGameType::CatFight)
        endGame->PostBuild({points.power, points.health, params.StatAmpl_power, params.StatAmpl_health,
                            args.empty() ? engine::Boxed{} : args[0]});
}

SplineData LevelManagerObject::GetNextSpline() {
    if (_splineIndex < static_cast<std::int32_t>(_levelSplines.size()))
        return _levelSplines[static_cast<std::size_t>(_splineIndex++)];
    return SplineData{};
}

AEndGame* LevelManagerObject::EndGameObj() const {
    return _endGameObj.Get();
}

std::size_t LevelManagerObject::RegisteredGateCount() const {
    return static_cast<std::size_t>(std::count_if(
        _gates.begin(), _gates.end(), [](const GateEntry& entry) { return entry.Get() != nullptr; }));
}

void LevelManagerObject::OnEnable() {
    // Posts are dispatched at once, so this must be listening before the coins and gates announce
    // themselves.
    Selvane::GameStream<StreamEventType>::AddEventListener(
        StreamEventType::Global_PostData,
        Selvane::EventCallback::Bind(this, &LevelManagerObject::OnGameData));
}

void LevelManagerObject::OnDisable() {
    // The callback is bound to the same object and method as in OnEnable, so that the removal
    // matches that registration.
    Selvane::GameStream<StreamEventType>::RemoveEventListener(
        StreamEventType::Global_PostData,
        Selvane::EventCallback::Bind(this, &LevelManagerObject::OnGameData));
}

void LevelManagerObject::VisitHandles(engine::HandleVisitor& visitor) {
    for (SplineData& section : _levelSplines)
        visitor.Visit(section.Spline);
    visitor.Visit(_endGameObj);
}

void LevelManagerObject::OnGameData(const Selvane::BaseEvent& e) {
    const auto* stream = dynamic_cast<const Selvane::StreamEvent*>(&e);
    if (!stream || !e.Type().Is<StreamEventType>() ||
        e.Type().As<StreamEventType>() != StreamEventType::Global_PostData)
        return;
    const auto* pack = engine::TryAs<Selvane::Pack>(stream->Data());
    if (!pack)
        return;
    if (const auto* reference = gamedata::RegisterCoinGold::TryRead(*pack))
        _goldRefs.push_back(*reference);
    else if (const auto* gate = gamedata::RegisterGate::TryRead(*pack); gate && *gate)
        _gates.push_back(GateEntry{dynamic_cast<engine::Component*>(*gate), *gate});
}

} // namespace run
