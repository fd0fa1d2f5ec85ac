/*
 * Times one named clip at once: Play sets the clock to zero, Update advances it, and a clip that
 * doesn't loop ends once its length is reached. The playing and default clips are held as names
 * and looked up when needed, so they survive growth of the clip list.
 */
#include "engine/animation/Animation.h"

#include "engine/loop/Engine.h"

namespace engine {

Animation::Animation(AnimationClip defaultClip) {
    AddClip(std::move(defaultClip));
}

void Animation::AddClip(AnimationClip clip) {
    if (m_defaultClip.empty())
        m_defaultClip = clip.name;
    for (AnimationClip& existing : m_clips)
        if (existing.name == clip.name) {
            // Replacing the clip that is playing keeps its elapsed time: at 0.8 s, a new length of
            // 0.5 s ends it on the next Update.
            existing = std::move(clip);
            return;
        }
    m_clips.push_back(std::move(clip));
}

const AnimationClip* Animation::Find(const std::string& name) const {
    for (const AnimationClip& clip : m_clips)
        if (clip.name == name)
            return &clip;
    return nullptr;
}

const AnimationClip* Animation::clip() const {
    return Find(m_defaultClip);
}

bool Animation::Play() {
    return !m_defaultClip.empty() && Play(m_defaultClip);
}

bool Animation::Play(const std::string& clipName) {
    // An unknown name leaves the current clip running.
    if (!Find(clipName))
        return false;
    m_playing = clipName;
    m_elapsed = 0.0f;
    m_calls.push_back(Call{true, clipName, engine().time().frameCount});
    return true;
}

void Animation::Stop() {
    // Recorded before m_playing is cleared, since the call needs the name.
    m_calls.push_back(Call{false, m_playing, engine().time().frameCount});
    m_playing.clear();
    m_elapsed = 0.0f;
}

void Animation::OnEnable() {
    if (m_playAutomatically)
        Play();
}

void Animation::OnDisable() {
    if (isPlaying())
        Stop();
}

void Animation::Update() {
    if (m_playing.empty())
        return;
    const AnimationClip* playing = Find(m_playing);
    if (!playing) {
        m_playing.clear();
        return;
    }
    m_elapsed += engine().time().deltaTime;
    // A natural end adds no Stop to the record. Looping clips never wrap m_elapsed; it just grows.
    if (!playing->loop && m_elapsed >= playing->length) {
        m_playing.clear();
        m_elapsed = 0.0f;
    }
}

} // namespace engine
