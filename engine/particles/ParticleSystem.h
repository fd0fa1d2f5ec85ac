#pragma once
// ParticleSystem: a particle effect (headless: no particles are simulated). It emits for
// `duration` seconds of scaled time (or forever when looping); particles already emitted stay
// for `startLifetime` after emission ends unless cleared. Play and Stop reach child systems by
// default. playOnAwake plays it each time it is enabled; disabling ends it. Records its recent
// plays, stops and clears. Owned by its GameObject; main thread only.

#include <cstdint>
#include <vector>

#include "engine/object/Component.h"

namespace engine {

enum class ParticleSystemStopBehavior : std::uint8_t { StopEmittingAndClear, StopEmitting };

class ParticleSystem final : public ComponentOf<ParticleSystem> {
public:
    enum class CallKind : std::uint8_t { Play, Stop, Clear };
    struct Call {
        CallKind kind;
        std::uint64_t frame;
    };

    ParticleSystem() = default;
    explicit ParticleSystem(float duration, bool loop = false) : m_duration(duration), m_loop(loop) {}
    ParticleSystem(const ParticleSystem&) = default;

    float duration() const { return m_duration; }
    void SetDuration(float seconds) { m_duration = seconds; }
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }
    float startLifetime() const { return m_startLifetime; }
    void SetStartLifetime(float seconds) { m_startLifetime = seconds; }

    // Starts emitting from time 0; a system already playing goes on undisturbed.
    void Play(bool withChildren = true);
    void Stop(bool withChildren = true,
              ParticleSystemStopBehavior behavior = ParticleSystemStopBehavior::StopEmitting);
    // Removes the emitted particles; emission goes on if playing.
    void Clear(bool withChildren = true);

    // Emitting: after Play, until Stop or (not looping) until `duration` has passed.
    bool isPlaying() const { return m_playing; }
    bool isEmitting() const { return m_playing; }
    // Particles are (notionally) alive: while emitting, and for startLifetime after it ends.
    bool HasLiveParticles() const { return m_playing || m_lingering > 0.0f; }
    // Seconds of emission so far.
    float time() const { return m_time; }

    // The most recent calls, at most kKeptCalls (older ones are dropped, so a long run's record
    // does not grow without end).
    static constexpr std::size_t kKeptCalls = 64;
    const std::vector<Call>& Calls() const { return m_calls; }
    // Every play since the system was made.
    std::size_t PlayCount() const;

    void OnEnable() override;
    // A deactivated effect shows nothing: emission and particles end (not recorded as a Stop).
    void OnDisable() override;
    void Update() override;

private:
    // Calls `call` on this system, or on it and every system below it (inactive ones too).
    template <class Visit> void ForTargets(bool withChildren, Visit call);
    void PlaySelf();
    void StopSelf(ParticleSystemStopBehavior behavior);
    void ClearSelf();
    void Record(CallKind kind);

    float m_duration = 5.0f;
    bool m_loop = true;
    bool m_playOnAwake = true;
    float m_startLifetime = 5.0f;
    bool m_playing = false;
    float m_time = 0.0f;
    float m_lingering = 0.0f;
    std::vector<Call> m_calls;
    std::size_t m_playCount = 0;
    std::vector<ParticleSystem*> m_targets; // ForTargets' list, kept for its storage
};

} // namespace engine
