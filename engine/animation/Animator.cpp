/*
 * Stores parameters, triggers and the last state played, and passes clip events to receivers on
 * the same object. The setters, Play and FireEvent go through Record, which stamps each call with
 * the frame number and keeps the list bounded. Getters, DeclareTrigger and ConsumeTrigger leave no
 * trace there.
 */
#include "engine/animation/Animator.h"

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"

namespace engine {

std::int32_t Animator::StringToHash(std::string_view name) {
    std::uint32_t hash = 2166136261u;
    for (char c : name) {
        // The cast to an unsigned byte keeps characters above 127 from sign-extending into the
        // upper bits. The multiplication wraps modulo 2^32 by design. An empty name gives
        // 2166136261, returned as -2128831035.
        hash ^= static_cast<std::uint8_t>(c);
        hash *= 16777619u;
    }
    return static_cast<std::int32_t>(hash);
}

// Members are listed by hand, so a new field must be added here or copies will lose it. The
// reserve comes before the assignment because a copied vector is only promised room for its
// elements.
Animator::Animator(const Animator& other)
    : ComponentOf<Animator>(other), m_bools(other.m_bools), m_ints(other.m_ints), m_floats(other.m_floats),
      m_triggers(other.m_triggers), m_stateHash(other.m_stateHash), m_stateName(other.m_stateName),
      m_normalizedTime(other.m_normalizedTime), m_speed(other.m_speed) {
    m_calls.reserve(kKeptCalls);
    m_calls = other.m_calls;
}

void Animator::Record(CallKind kind, const std::string& name,
                      std::variant<std::monostate, bool, std::int32_t, float> value) {
    // Less capacity than kKeptCalls means the list cannot be full, so nothing needs dropping in
    // that branch. At 64 entries the oldest is erased first, and the push brings the size back to
    // 64.
    if (m_calls.capacity() < kKeptCalls)
        m_calls.reserve(kKeptCalls);
    else if (m_calls.size() == kKeptCalls)
        m_calls.erase(m_calls.begin());
    m_calls.push_back(Call{kind, name, value, engine().time().frameCount});
}

void Animator::SetBool(const std::string& name, bool value) {
    m_bools[name] = value;
    Record(CallKind::SetBool, name, value);
}
void Animator::SetInteger(const std::string& name, std::int32_t value) {
    m_ints[name] = value;
    Record(CallKind::SetInteger, name, value);
}
void Animator::SetFloat(const std::string& name, float value) {
    m_floats[name] = value;
    Record(CallKind::SetFloat, name, value);
}
void Animator::SetTrigger(const std::string& name) {
    m_triggers[name] = true;
    Record(CallKind::SetTrigger, name, std::monostate{});
}
void Animator::DeclareTrigger(const std::string& name) {
    // try_emplace leaves an existing entry alone, so declaring a trigger that is already set does
    // not clear it.
    m_triggers.try_emplace(name, false);
}
void Animator::ResetTrigger(const std::string& name) {
    m_triggers[name] = false;
    Record(CallKind::ResetTrigger, name, std::monostate{});
}

namespace {
template <class Map>
auto ValueOr(const Map& map, const std::string& name, typename Map::mapped_type fallback) {
    // Uses find rather than operator[], so reading an unknown name adds no entry.
    auto found = map.find(name);
    return found == map.end() ? fallback : found->second;
}
} // namespace

bool Animator::GetBool(const std::string& name) const {
    return ValueOr(m_bools, name, false);
}
std::int32_t Animator::GetInteger(const std::string& name) const {
    return ValueOr(m_ints, name, 0);
}
float Animator::GetFloat(const std::string& name) const {
    return ValueOr(m_floats, name, 0.0f);
}
bool Animator::IsTriggerSet(const std::string& name) const {
    return ValueOr(m_triggers, name, false);
}
// Returns true once per set: a second call gives false until SetTrigger runs again. The entry
// stays in the map, unset.
bool Animator::ConsumeTrigger(const std::string& name) {
    auto found = m_triggers.find(name);
    if (found == m_triggers.end() || !found->second)
        return false;
    found->second = false;
    return true;
}

void Animator::Play(const std::string& stateName, std::int32_t layer, float normalizedTime) {
    Play(StringToHash(stateName), layer, normalizedTime);
    // Must follow the hash overload, which clears m_stateName and records the hash as text. The
    // call just recorded is the last one, so its name is then changed to the readable one.
    m_stateName = stateName;
    m_calls.back().name = stateName;
}

void Animator::Play(std::int32_t stateHash, std::int32_t layer, float normalizedTime) {
    m_stateHash = stateHash;
    m_stateName.clear();
    m_normalizedTime = normalizedTime;
    // The layer is kept as the call's value; the normalised time is not part of the record.
    Record(CallKind::Play, std::to_string(stateHash), layer);
}

bool Animator::FireEvent(const AnimationEvent& event) {
    if (!isActiveAndEnabled())
        return false;
    // Recorded before delivery, so an event that finds no receiver still shows in Calls().
    Record(CallKind::Event, event.functionName, std::monostate{});
    for (AnimationEventReceiver* receiver : gameObject().GetComponents<AnimationEventReceiver>())
        if (receiver->ReceiveAnimationEvent(event))
            return true;
    Log::Error("AnimationEvent '" + event.functionName + "' on animator " + gameObject().name() +
               " has no receiver!");
    return false;
}

std::vector<std::string> Animator::TriggersSet() const {
    std::vector<std::string> names;
    // A trigger set twice is listed twice, and a later reset does not remove it.
    for (const Call& call : m_calls)
        if (call.kind == CallKind::SetTrigger)
            names.push_back(call.name);
    return names;
}

} // namespace engine
