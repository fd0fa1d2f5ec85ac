#pragma once
// SoundManager: the one place that makes sound and haptic feedback. Cue one-shots replace each
// other on one shared source, positional one-shots and loops get objects of their own, music plays
// on the music source; the player's sound setting pauses the engine's listener, the vibration
// setting gates Vibrate, which passes at most one light impact per 0.1 s of game time. A scene
// singleton (Instance); its two audio sources are set by the scene. Main thread only.

#include <memory>
#include <utility>

#include "catalog/MusicTrack.h"
#include "catalog/SoundCue.h"
#include "catalog/SoundsDatabase.h"
#include "core/singletons/SingletonComponent.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"

namespace presentation {

class SoundManager final
    : public engine::ComponentOf<SoundManager, Selvane::SingletonComponent<SoundManager>> {
public:
    // Seconds between two haptic pulses.
    static constexpr float HapticInterval = 0.1f;
    // Lifetime of a positional one-shot played without one.
    static constexpr float DefaultPositionalLifetime = 2.0f;

    SoundManager() = default;
    SoundManager(const SoundManager&) = default;

    // --- Scene set-up ---
    void SetSound3d(bool sound3d) { m_sound3d = sound3d; }
    void SetOneLineSound(engine::AudioSource* source) {
        m_oneLineSound = engine::Handle<engine::AudioSource>(source);
    }
    void SetMusicSource(engine::AudioSource* source) {
        m_musicSource = engine::Handle<engine::AudioSource>(source);
    }
    engine::AudioSource* OneLineSound() const { return m_oneLineSound.Get(); }
    engine::AudioSource* MusicSource() const { return m_musicSource.Get(); }

    // Plays the cue on the shared source, cutting off what it played; nothing without a clip.
    void PlaySound(SoundCue cue);
    // A new object at the position plays the cue once and is destroyed after the lifetime.
    void PlaySound(SoundCue cue, const engine::Vector3& position);
    void PlaySound(SoundCue cue, const engine::Vector3& position, float lifetime);
    // A new top-level object looping the cue; the caller owns it and stops the loop by destroying
    // it. Without a clip the empty object is destroyed after 1 s.
    engine::GameObject& CreateLoopSound(SoundCue cue, float pitch = 1.0f);
    // Switches the music source to the track; the same clip only has its volume refreshed.
    void PlayMusic(MusicTrack track);
    // One light impact when vibration is on and the cooldown has run out; otherwise dropped.
    void Vibrate();
    // Re-reads the sound and vibration settings of the player data and pauses the listener when
    // sound is off.
    void OnSettingsChange();

    bool SoundOn() const { return m_soundOn; }
    bool VibrationOn() const { return m_vibrationOn; }
    float HapticCooldown() const { return m_hapticCooldown; }
    const SoundsDatabase* Database() const { return m_database.get(); }

    void Start() override;
    void Update() override;
    void VisitHandles(engine::HandleVisitor& visitor) override {
        visitor.Visit(m_oneLineSound);
        visitor.Visit(m_musicSource);
    }

private:
    struct ClipData {
        engine::AudioClip clip; // empty: not found
        float volume = 0.0f;
    };
    ClipData GetSoundData(SoundCue cue) const;
    // The cue's entry when it plays (found, enabled, with a clip); null otherwise.
    const SoundData* FindSound(SoundCue cue) const;
    ClipData GetMusicData(MusicTrack track) const;
    void LoadDatabase();

    bool m_sound3d = true;
    engine::Handle<engine::AudioSource> m_oneLineSound;
    engine::Handle<engine::AudioSource> m_musicSource;
    std::shared_ptr<const SoundsDatabase> m_database;
    bool m_soundOn = true;
    bool m_vibrationOn = true;
    float m_hapticCooldown = 0.0f;
};

} // namespace presentation
