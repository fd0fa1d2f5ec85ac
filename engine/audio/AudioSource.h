#pragma once
// AudioSource: plays clips (headless: timed, not heard). Play restarts its clip from the start;
// PlayOneShot layers a clip over it; Stop ends both. isPlaying lasts for the clip's length over
// the pitch, in unscaled time, forever when looping, and holds still while the listener is
// paused. Every call is written to the engine's AudioMixerRecord. Disabling the source stops it;
// playOnAwake plays its clip when it is enabled. Owned by its GameObject; main thread only.

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerRecord.h"
#include "engine/object/Component.h"

namespace engine {

class AudioSource final : public ComponentOf<AudioSource> {
public:
    AudioSource() = default;
    explicit AudioSource(AudioClip clip) : m_clip(std::move(clip)) {}
    AudioSource(const AudioSource&) = default;

    const AudioClip& clip() const { return m_clip; }
    // A copied clip reuses the room of the one it replaces.
    void SetClip(const AudioClip& clip) { m_clip = clip; }
    void SetClip(AudioClip&& clip) { m_clip = std::move(clip); }
    float volume() const { return m_volume; }
    // Held in [0, 1]; a value that is not a number reads as 0.
    void SetVolume(float volume);
    float pitch() const { return m_pitch; }
    void SetPitch(float pitch) { m_pitch = pitch; }
    bool loop() const { return m_loop; }
    void SetLoop(bool loop) { m_loop = loop; }
    bool mute() const { return m_mute; }
    void SetMute(bool mute) { m_mute = mute; }
    float spatialBlend() const { return m_spatialBlend; }
    void SetSpatialBlend(float blend) { m_spatialBlend = blend; }
    bool playOnAwake() const { return m_playOnAwake; }
    void SetPlayOnAwake(bool play) { m_playOnAwake = play; }

    // Starts the clip from its start (a source without a clip records the call and stays silent).
    void Play();
    void Stop();
    // Plays `clip` once at volume() * volumeScale, beside whatever plays.
    void PlayOneShot(const AudioClip& clip, float volumeScale = 1.0f);
    bool isPlaying() const { return m_playing || !m_oneShotsLeft.empty(); }
    // Seconds into the current clip.
    float time() const { return m_time; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Write(AudioCallKind kind, const AudioClip& clip, float volume);

    AudioClip m_clip;
    float m_volume = 1.0f;
    float m_pitch = 1.0f;
    bool m_loop = false;
    bool m_mute = false;
    float m_spatialBlend = 0.0f;
    bool m_playOnAwake = true;
    bool m_playing = false;
    float m_time = 0.0f;
    std::vector<float> m_oneShotsLeft; // seconds left of each one-shot
};

} // namespace engine
