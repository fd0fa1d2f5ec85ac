#pragma once
// TweenSystem: the engine's tweens. It owns every tween record, steps the live ones once per frame
// in the frame's tween phase, in creation order (a tween created during frame N first moves in
// frame N+1), each on scaled time unless it asked for unscaled time, and drops ended records
// between frames. Callbacks may create, kill or complete tweens while the system steps. Records
// live in the object heap, whose memory is reused once a record and its last handle are gone. It
// dies with its engine without firing callbacks. Main thread only.

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/loop/EngineSystem.h"
#include "engine/object/ObjectHeap.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenId.h"
#include "engine/tween/ValueTween.h"

namespace engine {

class Engine;

class TweenSystem final : public EngineSystem {
public:
    explicit TweenSystem(Engine& engine);
    ~TweenSystem() override;
    TweenSystem(const TweenSystem&) = delete;
    TweenSystem& operator=(const TweenSystem&) = delete;

    // The engine's tween system (created on first use).
    static TweenSystem& Of(Engine& engine);

    // A tween of a value from what `getter` (T()) reads when it starts moving, after its delay, to
    // `end`, through `setter` (void(const T&)).
    template <class T, class Getter, class Setter>
    requires std::is_invocable_r_v<T, Getter&> && std::is_invocable_v<Setter&, const T&>
        Tween To(Getter getter, Setter setter, const T& end, float duration) {
        return Add(MakeRecord<detail::ValueTween<T, TweenTraits<T>, Getter, Setter>>(std::move(getter),
                                                                                     std::move(setter), end),
                   duration);
    }
    // A tween of a value from `start` to `end`; the setter gets every step (a "virtual" tween).
    template <class T, class Setter>
    requires std::is_invocable_v<Setter&, const T&> Tween FromTo(Setter setter, const T& start, const T& end,
                                                                 float duration) {
        return Add(MakeRecord<detail::ValueTween<T, TweenTraits<T>, detail::NoGetter, Setter>>(
                       std::move(setter), start, end),
                   duration);
    }
    // A record built in the object heap, not yet added: tweens made in a running frame find
    // memory waiting there.
    template <class Record, class... Args> std::shared_ptr<Record> MakeRecord(Args&&... args) {
        return std::allocate_shared<Record>(object_heap::Allocator<Record>{}, std::forward<Args>(args)...);
    }
    // Takes a record made elsewhere (custom traits, for instance) and gives it the duration.
    Tween Add(std::shared_ptr<detail::TweenCore> core, float duration);

    // By target: every live tween whose target is `target`. Each returns how many it touched.
    std::size_t Kill(const TweenId& target, bool complete = false);
    std::size_t Complete(const TweenId& target);
    // Paused tweens keep their values and progress until played again.
    std::size_t Pause(const TweenId& target);
    std::size_t Play(const TweenId& target);
    std::size_t KillAll(bool complete = false);

    bool IsTweening(const TweenId& target) const;
    // Live tweens (not ended, target not destroyed).
    std::size_t ActiveCount() const;

    void OnTweens(Engine& engine) override;

private:
    friend class detail::TweenCore;

    void NoteEnded() { ++m_endedSinceSweep; }
    void Sweep();
    template <class Visit> std::size_t ForEachOf(const TweenId& target, Visit&& visit);

    Engine& m_engine;
    std::vector<std::shared_ptr<detail::TweenCore>> m_tweens; // creation order
    std::size_t m_endedSinceSweep = 0;
    // Records in m_tweens whose target is a transform: without any, the walk fetches no subtrees.
    std::size_t m_transformTargets = 0;
    // Above zero while a walk over m_tweens (or a callback it fired) runs: no sweep then.
    std::uint32_t m_walking = 0;
};

} // namespace engine
