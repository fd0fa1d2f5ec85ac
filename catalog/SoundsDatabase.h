#pragma once
// SoundsDatabase: the stored record of sound and music clips, by cue and by track, each with a
// volume and a disable flag. A read-only game database at kPath, built by the content, owned by
// the resources and served by the database provider under the Sounds kind; the sound manager
// takes it from there when it first runs. Any thread may read it.

#include <utility>
#include <vector>

#include "catalog/DatabaseAsset.h"
#include "catalog/MusicTrack.h"
#include "catalog/SoundCue.h"
#include "engine/audio/AudioClip.h"

namespace presentation {

struct SoundData {
    engine::AudioClip AudioClip; // may be empty
    presentation::SoundCue SoundType = presentation::SoundCue::None;
    float Volume = 1.0f;
    bool Disable = false; // a disabled entry silences its cue
};

struct MusicData {
    engine::AudioClip AudioClip;
    presentation::MusicTrack MusicType = presentation::MusicTrack::None;
    float Volume = 1.0f;
    bool Disable = false;
};

class SoundsDatabase final : public run::DatabaseAsset {
public:
    static constexpr const char* kPath = "Databases/Sounds";

    SoundsDatabase() = default;
    SoundsDatabase(std::vector<SoundData> sounds, std::vector<MusicData> musics)
        : _sounds(std::move(sounds)), _musics(std::move(musics)) {}

    const std::vector<SoundData>& Sounds() const { return _sounds; }
    const std::vector<MusicData>& Musics() const { return _musics; }

private:
    std::vector<SoundData> _sounds;
    std::vector<MusicData> _musics;
};

} // namespace presentation

namespace run {
// The provider serves the sounds database beside the run's own databases.
using presentation::SoundsDatabase;
} // namespace run
