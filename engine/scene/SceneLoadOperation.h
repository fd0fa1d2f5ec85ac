#pragma once
// SceneLoadOperation: one scene load asked of the SceneManager. The manager owns the work and
// completes the operation between frames; callers hold it through a shared pointer and poll it
// or wait for it in a routine or task. Main thread only.

#include <cstdint>
#include <string>

#include "engine/object/Handle.h"
#include "engine/object/Scene.h"
#include "engine/routine/AsyncOperation.h"

namespace engine {

enum class LoadSceneMode : std::uint8_t {
    // The new scene replaces every loaded scene (objects kept across loads stay).
    Single,
    // The new scene is added beside the loaded ones; the active scene does not change.
    Additive,
};

class SceneLoadOperation final : public AsyncOperation {
public:
    SceneLoadOperation(std::string sceneName, std::int32_t buildIndex, LoadSceneMode mode)
        : m_sceneName(std::move(sceneName)), m_buildIndex(buildIndex), m_mode(mode) {}

    // While false, a load that has finished reading waits at progress 0.9, IsDone stays false
    // and the scene is not activated. Setting it back to true lets it activate between frames.
    bool allowSceneActivation = true;

    // 0 to 0.9 while loading, 0.9 while activation is held back, 1 once the scene is active.
    float Progress() const override { return m_progress; }
    const std::string& sceneName() const { return m_sceneName; }
    std::int32_t buildIndex() const { return m_buildIndex; }
    LoadSceneMode mode() const { return m_mode; }
    // True when the operation ended without a scene (IsDone is then true as well).
    bool HasFailed() const { return m_failed; }
    // The activated scene; absent before activation, after a failure and once it is unloaded.
    Scene* scene() const { return m_scene.Get(); }

private:
    friend class SceneManager;

    std::string m_sceneName;
    std::int32_t m_buildIndex;
    LoadSceneMode m_mode;
    float m_progress = 0.0f;
    bool m_failed = false;
    Handle<Scene> m_scene;
};

} // namespace engine
