#pragma once
// AnimationEvent: a keyed event of an animation clip, naming a method of a component on the
// animated object. Components that take such events derive from AnimationEventReceiver and list
// their methods by name in an AnimationEventMethods<T> table; the method's own signature picks
// which of the event's parameters it gets (none, int, float or text). Main thread only.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

struct AnimationEvent {
    std::string functionName;
    std::int32_t intParameter = 0;
    float floatParameter = 0.0f;
    std::string stringParameter;
};

class AnimationEventReceiver {
public:
    // True when this receiver has a method of that name (and has called it).
    virtual bool ReceiveAnimationEvent(const AnimationEvent& event) = 0;

protected:
    ~AnimationEventReceiver() = default;
};

// The methods of T reachable by an animation event, by exact name.
//   static const AnimationEventMethods<Relay>& Methods() {
//       static const auto table = AnimationEventMethods<Relay>().Method("PassInt", &Relay::PassInt);
//       return table;
//   }
template <class T> class AnimationEventMethods {
public:
    AnimationEventMethods& Method(std::string name, void (T::*method)()) {
        return Add(std::move(name), [method](T& target, const AnimationEvent&) { (target.*method)(); });
    }
    AnimationEventMethods& Method(std::string name, void (T::*method)(std::int32_t)) {
        return Add(std::move(name),
                   [method](T& target, const AnimationEvent& e) { (target.*method)(e.intParameter); });
    }
    AnimationEventMethods& Method(std::string name, void (T::*method)(float)) {
        return Add(std::move(name),
                   [method](T& target, const AnimationEvent& e) { (target.*method)(e.floatParameter); });
    }
    AnimationEventMethods& Method(std::string name, void (T::*method)(const std::string&)) {
        return Add(std::move(name),
                   [method](T& target, const AnimationEvent& e) { (target.*method)(e.stringParameter); });
    }

    bool Invoke(T& target, const AnimationEvent& event) const {
        for (const auto& entry : m_entries)
            if (entry.name == event.functionName) {
                entry.invoke(target, event);
                return true;
            }
        return false;
    }

private:
    struct Entry {
        std::string name;
        std::function<void(T&, const AnimationEvent&)> invoke;
    };
    AnimationEventMethods& Add(std::string name, std::function<void(T&, const AnimationEvent&)> invoke) {
        m_entries.push_back(Entry{std::move(name), std::move(invoke)});
        return *this;
    }
    std::vector<Entry> m_entries;
};

} // namespace engine
