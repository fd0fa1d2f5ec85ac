#pragma once
// AudioMixerRecord: the per-engine journal of everything the audio sources were asked to play or
// stop, in order, and the global listener pause (which silences every source while they keep
// their place). Tests read it to see what sounded. Lives as long as its engine; main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/loop/EngineSystem.h"
#include "engine/math/Vector.h"

namespace engine {

enum class AudioCallKind : std::uint8_t { Play, PlayOneShot, Stop };

struct AudioPlayRecord {
    AudioCallKind kind = AudioCallKind::Play;
    std::string source; // name of the source's object
    AudioClip clip;
    float volume = 1.0f; // for a one-shot: the source volume times the one-shot's scale
    float pitch = 1.0f;
    bool loop = false;
    bool mute = false;
    float spatialBlend = 0.0f;
    Vector3 position{0.0f};
    bool listenerPaused = false;
    std::uint64_t frame = 0;

    // Heard at the time of the call: a clip, not muted, not silenced by the listener pause.
    bool Audible() const {
        return kind != AudioCallKind::Stop && !clip.IsEmpty() && !mute && !listenerPaused && volume > 0.0f;
    }
};

class AudioMixerRecord final : public EngineSystem {
public:
    void Add(AudioPlayRecord record) { m_records.push_back(std::move(record)); }
    const std::vector<AudioPlayRecord>& Records() const { return m_records; }
    // Names of the clips started (Play and PlayOneShot), in order.
    std::vector<std::string> ClipsPlayed() const;
    void Clear() { m_records.clear(); }

    bool listenerPaused() const { return m_paused; }
    void SetListenerPaused(bool paused);
    // Each change of the pause flag, in order.
    const std::vector<bool>& PauseChanges() const { return m_pauseChanges; }

private:
    std::vector<AudioPlayRecord> m_records;
    bool m_paused = false;
    std::vector<bool> m_pauseChanges;
};

} // namespace engine
