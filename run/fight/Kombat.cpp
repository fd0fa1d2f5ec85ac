/*
 * Sets up and drives the end-of-track fight. Build reads the remote values and links four states,
 * PostBuild stores the bought points and their multipliers, and StartGame takes the leader and
 * mover, starts the current state and gives the walls their numbers. They have to run in that
 * order, since StartGame uses what the other two stored. After that, Update ticks the current
 * state, and the end state calls Report to dispatch the result.
 */
#include "run/fight/Kombat.h"

#include <cmath>
#include <string>

#include "core/events/StreamEventType.h"
#include "core/utils/HiddenStrings.h"
#include "data/user/UserDataStore.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TransformTweens.h"
#include "net/RemoteSettingKeys.h"
#include "run/camera/CamTrigger.h"
#include "run/hero/SplineMover.h"
#include "run/leader/LeaderHero.h"

namespace run {

namespace {
constexpr auto kPostBuildLine = core::HiddenStrings::Hide("Kombat: level gold ");
constexpr auto kBadRemoteValue =
    core::HiddenStrings::Hide("Kombat: remote value missing or not a number, default used: ");
constexpr auto kBadStartData =
    core::HiddenStrings::Hide("Kombat: start data lacks the leader or the spline mover");

// A missing key, a value that does not widen to double and NaN all give nullopt, so both readers
// below fall back under the same rule.
std::optional<double> RemoteNumber(const RemoteData& data, const std::string& key) {
    const auto found = data.find(key);
    if (found == data.end())
        return std::nullopt;
    const std::optional<double> number = engine::WidenTo<double>(found->second);
    if (!number || std::isnan(*number))
        return std::nullopt;
    return number;
}

// The remote values arrive boxed as whatever the configuration service produced; any number is
// taken (whole numbers rounded half to even, saturated to 32 bits) and anything else falls back.
std::int32_t RemoteInt(const RemoteData& data, const std::string& key, std::int32_t fallback) {
    const std::optional<double> number = RemoteNumber(data, key);
    if (!number) {
        engine::Log::Warning(kBadRemoteValue.Text() + key);
        return fallback;
    }
    // For example, 4.5 becomes 4 and 5.5 becomes 6.
    return engine::Mathf::RoundToInt(*number);
}

float RemoteFloat(const RemoteData& data, const std::string& key, float fallback) {
    const std::optional<double> number = RemoteNumber(data, key);
    if (!number) {
        engine::Log::Warning(kBadRemoteValue.Text() + key);
        return fallback;
    }
    return static_cast<float>(*number);
}

// A missing entry or one of another type reads as 0, so a short array is accepted. The type must
// match exactly: an int64 entry also reads as 0.
std::int32_t IntAt(const ObjectArray& data, std::size_t index) {
    if (index >= data.size())
        return 0;
    if (auto* value = engine::TryAs<std::int32_t>(data[index]))
        return *value;
    return 0;
}

// The sender may box either a raw pointer or a handle. Any other content gives null, which
// StartGame treats as bad start data.
template <class T> T* Unbox(const engine::Boxed& value) {
    if (auto* pointer = engine::TryAs<T*>(value))
        return *pointer;
    if (auto* handle = engine::TryAs<engine::Handle<T>>(value))
        return handle->Get();
    return nullptr;
}
} // namespace

// The states are left out because each one refers to its own Kombat and is held by a unique_ptr.
// The leader, the bought points, the multipliers and the wall reduction keep their defaults until
// Build, PostBuild and StartGame set them.
Kombat::Kombat(const Kombat& other)
    : ComponentOf(other), m_healthCtrl(other.m_healthCtrl), m_runSpline(other.m_runSpline),
      m_wallCtrl(other.m_wallCtrl), m_boss(other.m_boss), m_fightCamera(other.m_fightCamera) {}

Kombat::~Kombat() = default;

void Kombat::SetParts(const Parts& parts) {
    m_healthCtrl = parts.healthCtrl;
    m_runSpline = parts.runSpline;
    m_wallCtrl = parts.wallCtrl;
    m_boss = parts.boss;
    m_fightCamera = parts.fightCamera;
}

// The handle is stored as a plain Component because the header only forward-declares LeaderHero.
// The cast is made here, where the full type is known, and gives null before StartGame.
LeaderHero* Kombat::Leader() const {
    return dynamic_cast<LeaderHero*>(m_leader.Get());
}

// The fight camera stays off until FocusCameraOnLeader activates it.
void Kombat::Awake() {
    if (engine::VirtualCamera* camera = FightCamera())
        camera->gameObject().SetActive(false);
}

void Kombat::Build(const ObjectArray& /*otherData*/, const RemoteData& remoteData) {
    const std::int32_t minLife = RemoteInt(
        remoteData, net::RemoteSettingKeys::Key(net::RemoteIntSetting::BossMinLife), kDefaultBossMinLife);
    const std::int32_t maxLife = RemoteInt(
        remoteData, net::RemoteSettingKeys::Key(net::RemoteIntSetting::BossMaxLife), kDefaultBossMaxLife);
    if (Boss* boss = FightBoss())
        boss->Init(HealthCtrl(), minLife, maxLife);
    m_wallPowerReduce =
        RemoteFloat(remoteData, net::RemoteSettingKeys::Key(net::RemoteFloatSetting::WallPowerReduce),
                    kDefaultWallPowerReduce);

    // A second build replaces the machine: the state in progress is left first, so that no
    // listener of a discarded state stays on the mover, the walls or the boss.
    if (CurrentState())
        CurrentState()->Disable();
    // Both pointers refer to objects in m_states, so they are cleared before the vector destroys
    // those objects.
    SetCurrentState(nullptr);
    SetPreviousState(nullptr);
    m_states.clear();
    // The links use raw pointers taken before the moves below. Moving a unique_ptr does not move
    // the state itself, so they stay valid. The walls and end states are reachable from waiting,
    // the fight and end states from the walls, and only the end state from the fight.
    auto wait = std::make_unique<KombatWaitState>(*this);
    auto walls = std::make_unique<KombatWallsState>(*this, RunSpline(), WallCtrl());
    auto fight = std::make_unique<KombatBossFightState>(*this, FightBoss());
    auto end = std::make_unique<KombatEndState>(*this);
    wait->SetAvailableStates({walls.get(), end.get()});
    walls->SetAvailableStates({fight.get(), end.get()});
    fight->SetAvailableStates({end.get()});
    end->SetAvailableStates({});
    SetCurrentState(wait.get());
    m_states.push_back(std::move(wait));
    m_states.push_back(std::move(walls));
    m_states.push_back(std::move(fight));
    m_states.push_back(std::move(end));
    // Enabled last, once every state is linked and owned by m_states.
    CurrentState()->Enable();
}

void Kombat::PostBuild(const ObjectArray& data) {
    m_powerPointsBought = IntAt(data, 0);
    m_healthPointsBought = IntAt(data, 1);
    m_powerAmpl = IntAt(data, 2);
    m_healthAmpl = IntAt(data, 3);
    // The gold is only logged. It must be boxed as int64, otherwise 0 is written.
    std::int64_t gold = 0;
    if (data.size() > 4)
        if (auto* value = engine::TryAs<std::int64_t>(data[4]))
            gold = *value;
    engine::Log::Info(kPostBuildLine.Text() + std::to_string(gold));
}

void Kombat::StartGame(const ObjectArray& data) {
    LeaderHero* leader = data.size() > 0 ? Unbox<LeaderHero>(data[0]) : nullptr;
    SplineMover* mover = data.size() > 1 ? Unbox<SplineMover>(data[1]) : nullptr;
    // Both objects are required; without either one the call returns before it has changed
    // anything.
    if (!leader || !mover) {
        engine::Log::Error(kBadStartData.Text());
        return;
    }
    const std::int32_t maxStats = IntAt(data, 2);
    // Stored before Begin, because the states find the leader through Leader().
    m_leader = leader;
    if (auto* body = leader->gameObject().GetComponent<engine::Rigidbody>())
        body->SetIsKinematic(true);
    leader->OnEnterEndGame();
    if (CurrentState())
        CurrentState()->Begin(mover);
    if (WallsCtrl* walls = WallCtrl()) {
        // Each kind of point is weighted by its own multiplier. With 3 power points at 2 and 5
        // health points at 1, the total is 3 * 2 + 5 * 1 = 11. Without a user record it is 0.
        auto* record = DudirIvazidazi::PlayerData::UserDataStore::Instance().Data.get();
        const std::int32_t leaderTotal =
            record ? record->TempPowerPoints() * m_powerAmpl + record->TempHealthPoints() * m_healthAmpl : 0;
        walls->Init(maxStats, m_powerPointsBought, m_healthPointsBought, m_powerAmpl, m_healthAmpl,
                    leaderTotal, m_wallPowerReduce);
    }
}

// Called by the camera trigger and again when the boss fight begins; the second call just sets the
// same targets. If the leader or the camera is missing, neither target nor activity changes.
void Kombat::FocusCameraOnLeader() {
    LeaderHero* leader = Leader();
    engine::VirtualCamera* camera = FightCamera();
    if (!leader || !camera)
        return;
    camera->SetFollow(&leader->transform());
    camera->SetLookAt(&leader->transform());
    camera->gameObject().SetActive(true);
}

void Kombat::OnStartCamChange() {
    LeaderHero* leader = Leader();
    if (!leader)
        return;
    // Does nothing without a camera, yet the leader is still scaled up and brought to local X 0
    // below, both over the same 1.5 seconds.
    FocusCameraOnLeader();
    engine::TweenLocalScale(leader->transform(), kLeaderFightScale, kCameraChangeSeconds)
        .SetEase(engine::Ease::Linear);
    engine::TweenLocalPosition(leader->transform(), engine::Axis::X, 0.0f, kCameraChangeSeconds);
}

void Kombat::Report(const Selvane::Pack& endData) {
    DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::Process_End_Finish, engine::Boxed(endData)));
}

void Kombat::OnEnable() {
    CamTrigger::StartCamChange().Add(engine::MakeListener(this, &Kombat::OnStartCamChange));
}

void Kombat::OnDisable() {
    // The listener is built again from the same object and method as in OnEnable, so the two lines
    // must name the same pair for the removal to match.
    CamTrigger::StartCamChange().Remove(engine::MakeListener(this, &Kombat::OnStartCamChange));
}

void Kombat::Update() {
    // There is no current state before the first Build.
    if (CurrentState())
        CurrentState()->Tick();
}

void Kombat::VisitHandles(engine::HandleVisitor& visitor) {
    AEndGame::VisitHandles(visitor);
    visitor.Visit(m_healthCtrl);
    visitor.Visit(m_runSpline);
    visitor.Visit(m_wallCtrl);
    visitor.Visit(m_boss);
    visitor.Visit(m_fightCamera);
}

} // namespace run
