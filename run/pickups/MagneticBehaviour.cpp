/*
 * Runs the coin magnet as a one-way state machine. The behaviour forwards coin notices and frame
 * ticks to its current state, and the states pass the carrier and a number along in a Pack. Init
 * must run first; until then the forwarded calls do nothing. Each coin announced by
 * OnMoneyStartDraw is balanced by one OnMoneyReceived, and that count decides when the object may
 * go.
 */
#include "run/pickups/MagneticBehaviour.h"

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/physics/SphereCollider.h"

namespace run {

namespace {

ContactRef<IMoneyCarrier> CarrierOf(const Selvane::Pack& data) {
    const auto* carrier = data.Count() > 0 ? engine::TryAs<IMoneyCarrier*>(data[0]) : nullptr;
    return ContactRef<IMoneyCarrier>(carrier ? *carrier : nullptr);
}

// A missing entry, or one of another type, reads as zero, so the writer of the pack must use
// exactly T.
template <class T> T NumberAt(const Selvane::Pack& data, std::size_t index) {
    const auto* value = data.Count() > index ? engine::TryAs<T>(data[index]) : nullptr;
    return value ? *value : T{};
}

// With the carrier gone the amount is dropped, while the callers still lower their count.
void Pay(const ContactRef<IMoneyCarrier>& carrier, std::int64_t amount) {
    if (IMoneyCarrier* live = carrier.Get())
        live->AddMoney(amount);
}

} // namespace

void MagnetSetupState::Enabled(const Selvane::Pack& data) {
    auto& sphere = StateOwner().gameObject().AddComponent<engine::SphereCollider>();
    sphere.SetIsTrigger(true);
    sphere.SetRadius(MagneticBehaviour::kRadius);
    // The pack is passed on unchanged, as the active state reads the same two entries.
    GotoState<MagnetActiveState>(data);
}

void MagnetActiveState::Enabled(const Selvane::Pack& data) {
    _carrier = CarrierOf(data);
    _lifeTime = NumberAt<float>(data, 1);
}

void MagnetActiveState::OnMoneyReceived(std::int64_t amount) {
    --_coinsInFlight;
    Pay(_carrier, amount);
}

void MagnetActiveState::Tick() {
    // Tested before subtracting, so the switch comes one tick after the time runs out: 0.05 s at
    // 0.02 s a frame falls to 0.03, 0.01 and -0.01, and the fourth tick expires.
    if (_lifeTime <= 0.0f) {
        // The coin count moves with the carrier, since the expire state receives the remaining
        // arrivals.
        GotoState<MagnetExpireState>(Selvane::Pack::Of(_carrier.Get(), _coinsInFlight));
        return;
    }
    _lifeTime -= StateOwner().engine().time().deltaTime;
}

void MagnetExpireState::Enabled(const Selvane::Pack& data) {
    _carrier = CarrierOf(data);
    _coinsInFlight = NumberAt<std::int32_t>(data, 1);
    engine::GameObject& magnet = StateOwner().gameObject();
    // Without the sphere no new coins are caught, but the object stays because flying coins still
    // steer towards Body().
    if (auto* sphere = magnet.GetComponent<engine::Collider>())
        StateOwner().engine().Destroy(*sphere);
    // Covers the case of no coins in flight, where no later arrival would trigger the removal.
    RemoveWhenDone();
}

void MagnetExpireState::OnMoneyReceived(std::int64_t amount) {
    --_coinsInFlight;
    Pay(_carrier, amount);
    RemoveWhenDone();
}

void MagnetExpireState::RemoveWhenDone() {
    if (_coinsInFlight < 1)
        StateOwner().engine().Destroy(StateOwner().gameObject());
}

MagneticBehaviour::~MagneticBehaviour() = default;

void MagneticBehaviour::Init(IMoneyCarrier* carrier, float lifeTime) {
    // Both pointers are cleared before emplace destroys the states of an earlier Init, so the
    // holder does not refer to a dead state.
    SetPreviousState(nullptr);
    SetCurrentState(nullptr);
    m_setup.emplace(*this);
    m_active.emplace(*this);
    m_expire.emplace(*this);
    // Each state may go only to the next one, and expire has no successor.
    m_setup->SetAvailableStates({&*m_active});
    m_active->SetAvailableStates({&*m_expire});
    m_expire->SetAvailableStates({});
    SetCurrentState(&*m_setup);
    // Setup moves on within this call, so the magnet is already working when Init returns.
    CurrentState()->Enable(Selvane::Pack::Of(carrier, lifeTime));
}

void MagneticBehaviour::UpdateLifeTime(float lifeTime) {
    if (CurrentState())
        CurrentState()->UpdateLifeTime(lifeTime);
}

bool MagneticBehaviour::IsWorking() const {
    return CurrentState() != nullptr && m_active && CurrentState() == &*m_active;
}

engine::Transform& MagneticBehaviour::Body() {
    return transform();
}

void MagneticBehaviour::OnMoneyStartDraw() {
    if (CurrentState())
        CurrentState()->OnMoneyStartDraw();
}

void MagneticBehaviour::OnMoneyReceived(std::int64_t amount) {
    if (CurrentState())
        CurrentState()->OnMoneyReceived(amount);
}

void MagneticBehaviour::Update() {
    if (CurrentState())
        CurrentState()->Tick();
}

} // namespace run
