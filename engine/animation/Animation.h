#pragma once
// Animation: the legacy clip player. It holds named clips with a length and a loop flag, a
// default clip, and plays one at a time (headless: timed on scaled time in Update, nothing
// moves). playAutomatically plays the default clip each time the component is enabled. Records
// every Play and Stop. Owned by its GameObject; main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/object/Component.h"

namespace engine {

struct AnimationClip {
    std::string name;
    float length = 1.0f; // seconds
    bool loop = false;
};

class Animation final : public ComponentOf<Animation> {
public:
    struct Call {
        bool play; // false: stop
        std::string clip;
        std::uint64_t frame;
    };

    Animation() = default;
    explicit Animation(AnimationClip defaultClip);
    Animation(const Animation&) = default;

    // Adds (or replaces by name) a clip; the first one added becomes the default clip.
    void AddClip(AnimationClip clip);
    const AnimationClip* clip() const;
    bool playAutomatically() const { return m_playAutomatically; }
    void SetPlayAutomatically(bool play) { m_playAutomatically = play; }

    // Plays the default clip from its start; false (and nothing plays) without one.
    bool Play();
    // Plays the named clip from its start; false when there is no such clip.
    bool Play(const std::string& clipName);
    void Stop();
    bool isPlaying() const { return !m_playing.empty(); }
    bool IsPlaying(const std::string& clipName) const { return m_playing == clipName; }

    const std::vector<Call>& Calls() const { return m_calls; }

    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    const AnimationClip* Find(const std::string& name) const;

    std::vector<AnimationClip> m_clips;
    std::string m_defaultClip;
    bool m_playAutomatically = true;
    std::string m_playing;
    float m_elapsed = 0.0f;
    std::vector<Call> m_calls;
};

} // namespace engine
