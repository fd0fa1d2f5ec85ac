#pragma once
// Animator: the animation controller of an object (headless: no poses). It keeps bool, int,
// float and trigger parameters by name, the state last played, its speed, and a record of its
// most recent calls in order for tests to read (bounded, so a long run's record does not grow). Clip events reach the components of its own object by method
// name (FireEvent). Owned by its GameObject; main thread only.

#include <cstddef>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "engine/animation/AnimationEvent.h"
#include "engine/object/Component.h"

namespace engine {

class Animator final : public ComponentOf<Animator> {
public:
    enum class CallKind : std::uint8_t {
        SetBool,
        SetInteger,
        SetFloat,
        SetTrigger,
        ResetTrigger,
        Play,
        Event
    };
    struct Call {
        CallKind kind;
        std::string name; // parameter, state or event function
        std::variant<std::monostate, bool, std::int32_t, float> value;
        std::uint64_t frame;
    };

    // The room of the call record is made up front (a copy carries its original's calls, not
    // their room), so that recording never allocates in a running frame.
    Animator() { m_calls.reserve(kKeptCalls); }
    Animator(const Animator& other);

    // A stable hash of a state or parameter name (32-bit FNV-1a, as a signed value).
    static std::int32_t StringToHash(std::string_view name);

    void SetBool(const std::string& name, bool value);
    void SetInteger(const std::string& name, std::int32_t value);
    void SetFloat(const std::string& name, float value);
    void SetTrigger(const std::string& name);
    // Declares a trigger of the controller, unset: it reads as a trigger never set, and setting
    // it later only changes its value (no new entry in a running frame). Recorded as no call.
    void DeclareTrigger(const std::string& name);
    void ResetTrigger(const std::string& name);
    // Values never set read as false / 0.
    bool GetBool(const std::string& name) const;
    std::int32_t GetInteger(const std::string& name) const;
    float GetFloat(const std::string& name) const;
    // A trigger stays set until ResetTrigger (or ConsumeTrigger, which a state change would do).
    bool IsTriggerSet(const std::string& name) const;
    bool ConsumeTrigger(const std::string& name);

    // Plays a state by name or hash on a layer (-1: the first layer that has it) from a
    // normalised time. Headless: the state and time are kept.
    void Play(const std::string& stateName, std::int32_t layer = -1, float normalizedTime = 0.0f);
    void Play(std::int32_t stateHash, std::int32_t layer = -1, float normalizedTime = 0.0f);
    std::int32_t currentStateHash() const { return m_stateHash; }
    // The name given to the latest Play by name; empty after a Play by hash.
    const std::string& currentStateName() const { return m_stateName; }
    float currentNormalizedTime() const { return m_normalizedTime; }

    float speed() const { return m_speed; }
    void SetSpeed(float speed) { m_speed = speed; }

    // Delivers a clip event to the receivers on this object, in component order; the first
    // with a method of that name takes it. Nothing fires while the animator is not active and
    // enabled. An event nobody takes is logged as an error. Returns whether it was delivered.
    bool FireEvent(const AnimationEvent& event);

    // The most recent calls, at most kKeptCalls (older ones are dropped), oldest first.
    static constexpr std::size_t kKeptCalls = 64;
    const std::vector<Call>& Calls() const { return m_calls; }
    // The names of the SetTrigger calls among Calls(), in order.
    std::vector<std::string> TriggersSet() const;

private:
    void Record(CallKind kind, const std::string& name,
                std::variant<std::monostate, bool, std::int32_t, float> value);

    std::map<std::string, bool, std::less<>> m_bools;
    std::map<std::string, std::int32_t, std::less<>> m_ints;
    std::map<std::string, float, std::less<>> m_floats;
    std::map<std::string, bool, std::less<>> m_triggers;
    std::int32_t m_stateHash = 0;
    std::string m_stateName;
    float m_normalizedTime = 0.0f;
    float m_speed = 1.0f;
    std::vector<Call> m_calls;
};

} // namespace engine
