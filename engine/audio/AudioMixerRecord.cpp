/*
 * Filters the journal for started clips and keeps the listener pause with its history.
 */
#include "engine/audio/AudioMixerRecord.h"

namespace engine {

std::vector<std::string> AudioMixerRecord::ClipsPlayed() const {
    std::vector<std::string> names;
    for (const AudioPlayRecord& record : m_records)
        if (record.kind != AudioCallKind::Stop)
            names.push_back(record.clip.name);
    return names;
}

void AudioMixerRecord::SetListenerPaused(bool paused) {
    // Repeats are not changes: true, true, false records only true, false.
    if (paused == m_paused)
        return;
    m_paused = paused;
    m_pauseChanges.push_back(paused);
}

} // namespace engine
