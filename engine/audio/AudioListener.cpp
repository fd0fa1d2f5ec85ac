/*
 * Forwards the static pause calls to the current engine's AudioMixerRecord, so the flag belongs to
 * the engine, not to a listener.
 */
#include "engine/audio/AudioListener.h"

#include "engine/audio/AudioMixerRecord.h"
#include "engine/loop/Engine.h"

namespace engine {

bool AudioListener::pause() {
    return Engine::Require().System<AudioMixerRecord>().listenerPaused();
}

void AudioListener::SetPause(bool paused) {
    Engine::Require().System<AudioMixerRecord>().SetListenerPaused(paused);
}

} // namespace engine
