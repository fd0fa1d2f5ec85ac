/*
 * Turns cues and tracks into playback by looking them up in a sounds database that Start loads;
 * until then lookups find nothing. One-shots and loops go through FindSound, music through
 * GetMusicData, and an empty result makes the play methods return without touching a source. The
 * two settings work apart from this: sound pauses the listener while sources are still started as
 * usual, and vibration is tested only in Vibrate, whose cooldown Update runs down.
 */
#include "presentation/SoundManager.h"

#include "catalog/DatabaseKind.h"
#include "catalog/DatabaseProvider.h"
#include "data/user/UserDataStore.h"
#include "engine/audio/AudioListener.h"
#include "engine/audio/Haptics.h"
#include "engine/loop/Engine.h"
#include "engine/object/Transform.h"

namespace presentation {

namespace {

constexpr const char* PositionalSoundName = "Sound (one-shot)";
constexpr const char* LoopSoundName = "Sound (loop)";
// Lifetime of a loop object made for a cue without a clip.
constexpr float EmptyLoopLifetime = 1.0f;

} // namespace

void SoundManager::Start() {
    LoadDatabase();
    engine::Haptics::Record(); // the feedback device is open before the first pulse asks for it
    if (engine::AudioSource* oneLine = m_oneLineSound.Get())
        oneLine->SetVolume(1.0f);
    if (engine::AudioSource* music = m_musicSource.Get())
        music->SetLoop(true);
    // A listener already placed on this object is kept; a second one is not added.
    if (!gameObject().GetComponent<engine::AudioListener>())
        gameObject().AddComponent<engine::AudioListener>();
    // Both flags default to on, so the player's stored choice takes effect only from here.
    OnSettingsChange();
}

void SoundManager::LoadDatabase() {
    m_database = run::DatabaseProvider::Instance().GetDatabaseAs<SoundsDatabase>(run::DatabaseKind::Sounds);
}

// The last step may leave the cooldown slightly below zero, which Vibrate treats like zero.
void SoundManager::Update() {
    if (m_hapticCooldown > 0.0f)
        m_hapticCooldown -= engine().time().deltaTime;
}

// The pointer leads into the database held by m_database, so use it at once and don't keep it
// across a LoadDatabase.
const SoundData* SoundManager::FindSound(SoundCue cue) const {
    if (!m_database)
        return nullptr;
    for (const SoundData& entry : m_database->Sounds()) {
        if (entry.SoundType != cue)
            continue;
        // The first entry of the cue decides, also when it is disabled.
        return entry.Disable || entry.AudioClip.IsEmpty() ? nullptr : &entry;
    }
    return nullptr;
}

SoundManager::ClipData SoundManager::GetSoundData(SoundCue cue) const {
    const SoundData* entry = FindSound(cue);
    return entry ? ClipData{entry->AudioClip, entry->Volume} : ClipData{};
}

// Unlike FindSound, this does not test the clip: an enabled entry without one returns an empty
// clip with its own volume, so callers must check the clip.
SoundManager::ClipData SoundManager::GetMusicData(MusicTrack track) const {
    if (!m_database)
        return {};
    for (const MusicData& entry : m_database->Musics()) {
        if (entry.MusicType != track)
            continue;
        return entry.Disable ? ClipData{} : ClipData{entry.AudioClip, entry.Volume};
    }
    return {};
}

void SoundManager::PlaySound(SoundCue cue) {
    // The database's entry is read in place: a cue played every few frames copies no clip.
    const SoundData* entry = FindSound(cue);
    engine::AudioSource* source = m_oneLineSound.Get();
    if (!entry || !source)
        return;
    source->SetClip(entry->AudioClip);
    // The source is shared between cues, so the volume is set again for each one.
    source->SetVolume(entry->Volume);
    source->Play();
}

void SoundManager::PlaySound(SoundCue cue, const engine::Vector3& position) {
    PlaySound(cue, position, DefaultPositionalLifetime);
}

void SoundManager::PlaySound(SoundCue cue, const engine::Vector3& position, float lifetime) {
    const ClipData data = GetSoundData(cue);
    if (data.clip.IsEmpty())
        return;
    engine::GameObject& object = engine().CreateObject(PositionalSoundName, &gameObject());
    object.transform().SetPosition(position);
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetVolume(data.volume);
    source.SetSpatialBlend(m_sound3d ? 1.0f : 0.0f);
    source.SetClip(data.clip);
    source.SetLoop(false);
    source.Play();
    // A clip longer than the lifetime is cut off: with the default of 2 s, a 3 s clip loses its
    // last second.
    engine().Destroy(object, lifetime);
}

engine::GameObject& SoundManager::CreateLoopSound(SoundCue cue, float pitch) {
    // Created before the lookup so that there is an object to return even when the cue has no
    // clip.
    engine::GameObject& object = engine().CreateObject(LoopSoundName);
    const ClipData data = GetSoundData(cue);
    if (data.clip.IsEmpty()) {
        engine().Destroy(object, EmptyLoopLifetime);
        return object;
    }
    auto& source = object.AddComponent<engine::AudioSource>();
    source.SetVolume(data.volume);
    source.SetSpatialBlend(m_sound3d ? 1.0f : 0.0f);
    source.SetClip(data.clip);
    source.SetLoop(true);
    source.SetPitch(pitch);
    source.Play();
    return object;
}

void SoundManager::PlayMusic(MusicTrack track) {
    engine::AudioSource* music = m_musicSource.Get();
    if (!music)
        return;
    const ClipData data = GetMusicData(track);
    // An empty result equals an empty source: only the volume is set then.
    if (data.clip == music->clip()) {
        // Play is not called here, so asking again for the current track does not restart it.
        music->SetVolume(data.volume);
        return;
    }
    // A missing or disabled track leaves the current music playing.
    if (data.clip.IsEmpty())
        return;
    music->SetClip(data.clip);
    music->SetVolume(data.volume);
    music->Play();
}

void SoundManager::Vibrate() {
    if (!m_vibrationOn || m_hapticCooldown > 0.0f)
        return;
    engine::Haptics::Impact(engine::HapticImpact::Light);
    // With frames of 0.02 s, the 0.1 s set here drops requests for about five frames.
    m_hapticCooldown = HapticInterval;
}

void SoundManager::OnSettingsChange() {
    auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
    // Without player data the flags keep their last values, and the listener is still set from
    // them.
    if (store.Data) {
        m_soundOn = store.Data->Settings_soundOn();
        m_vibrationOn = store.Data->Settings_vibroOn();
    }
    engine::AudioListener::SetPause(!m_soundOn);
}

} // namespace presentation
