/*
 * Simulates playback with timers. Play, Stop and PlayOneShot first journal the call through Write,
 * then set the state that Update advances: m_time counts the main clip up, while m_oneShotsLeft
 * counts each one-shot down.
 */
#include "engine/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioMixerRecord.h"
#include "engine/loop/Engine.h"

namespace engine {

void AudioSource::SetVolume(float volume) {
    // NaN is caught first because clamp would let it through.
    m_volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
}

void AudioSource::Write(AudioCallKind kind, const AudioClip& clip, float volume) {
    AudioMixerRecord& mixer = engine().System<AudioMixerRecord>();
    AudioPlayRecord record;
    record.kind = kind;
    record.source = gameObject().name();
    record.clip = clip;
    record.volume = volume;
    record.pitch = m_pitch;
    record.loop = m_loop;
    record.mute = m_mute;
    record.spatialBlend = m_spatialBlend;
    record.position = transform().position();
    record.listenerPaused = mixer.listenerPaused();
    record.frame = engine().time().frameCount;
    mixer.Add(std::move(record));
}

void AudioSource::Play() {
    Write(AudioCallKind::Play, m_clip, m_volume);
    // A disabled source or an empty clip leaves a record but does not start playing.
    m_playing = !m_clip.IsEmpty() && isActiveAndEnabled();
    m_time = 0.0f;
}

void AudioSource::Stop() {
    Write(AudioCallKind::Stop, m_clip, m_volume);
    m_playing = false;
    m_time = 0.0f;
    m_oneShotsLeft.clear();
}

void AudioSource::PlayOneShot(const AudioClip& clip, float volumeScale) {
    // The scale has no upper limit, so volume 0.5 at scale 3 is recorded as 1.5.
    const float scale = std::isnan(volumeScale) ? 0.0f : std::max(volumeScale, 0.0f);
    Write(AudioCallKind::PlayOneShot, clip, m_volume * scale);
    if (!clip.IsEmpty() && isActiveAndEnabled())
        m_oneShotsLeft.push_back(clip.length);
}

void AudioSource::OnEnable() {
    if (m_playOnAwake && !m_clip.IsEmpty())
        Play();
}

// Resets the same state as Stop, but journals no Stop record.
void AudioSource::OnDisable() {
    m_playing = false;
    m_time = 0.0f;
    m_oneShotsLeft.clear();
}

void AudioSource::Update() {
    if (engine().System<AudioMixerRecord>().listenerPaused())
        return;
    // A negative pitch still moves time forward; at pitch 2 a 3-second clip ends after 1.5
    // seconds.
    const float step = engine().time().unscaledDeltaTime * std::fabs(m_pitch);
    if (m_playing) {
        m_time += step;
        // The negated test also catches a zero or NaN length, which ends the clip even when
        // looping.
        if (m_time >= m_clip.length || !(m_clip.length > 0.0f)) {
            // The remainder is kept: a 2-second loop that reaches 2.5 goes on from 0.5.
            if (m_loop && m_clip.length > 0.0f)
                m_time = std::fmod(m_time, m_clip.length);
            else {
                m_playing = false;
                m_time = 0.0f;
            }
        }
    }
    for (float& left : m_oneShotsLeft)
        left -= step;
    std::erase_if(m_oneShotsLeft, [](float left) { return !(left > 0.0f); });
}

} // namespace engine
