#pragma once
// AudioListener: the ears of the scene (headless: a marker component), and the global listener
// pause of the current engine, which silences every source without stopping it. Owned by its
// GameObject; main thread only.

#include "engine/object/Component.h"

namespace engine {

class AudioListener final : public ComponentOf<AudioListener> {
public:
    AudioListener() = default;
    AudioListener(const AudioListener&) = default;

    static bool pause();
    static void SetPause(bool paused);
};

} // namespace engine
