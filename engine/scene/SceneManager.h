#pragma once
// SceneManager: the registry of scenes built in code (name -> builder; the build index is the
// registration order, 0 first) and the loader that builds and tears them down. One per engine
// (engine.System<SceneManager>()). Loads and unloads are queued and carried out between frames,
// in request order, in OnSceneActivation: never inside the call that asks for them. Listeners of
// the loaded and unloaded notifications are called on the main thread, from that point.
// Main thread only.

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Listener.h"
#include "engine/loop/EngineSystem.h"
#include "engine/object/Handle.h"
#include "engine/object/Scene.h"
#include "engine/routine/AsyncOperation.h"
#include "engine/scene/SceneLoadOperation.h"

namespace engine {

class Engine;

class SceneManager final : public EngineSystem {
public:
    // Creates the scene's objects; it runs with the new scene active, so CreateObject and
    // Instantiate without a parent place their roots in it.
    using SceneBuilder = std::function<void(Engine&)>;
    using SceneLoadedListener = Listener<void(Scene&, LoadSceneMode)>;
    using SceneUnloadedListener = Listener<void(Scene&)>;

    explicit SceneManager(Engine& engine) : m_engine(engine) {}

    // --- Registry ------------------------------------------------------------------------
    // Adds a scene under the next build index. A name already registered is an error and is
    // ignored (the first builder stays).
    void AddScene(std::string name, SceneBuilder builder);
    std::int32_t sceneCountInBuildSettings() const { return static_cast<std::int32_t>(m_registry.size()); }
    // The registered name of a build index, or empty when there is none.
    std::string SceneNameOf(std::int32_t buildIndex) const;
    // The build index of a registered name, or -1.
    std::int32_t BuildIndexOf(std::string_view name) const;

    // --- Loading -------------------------------------------------------------------------
    // Starts loading a registered scene. A name that is not registered logs an error, loads
    // nothing and gives nullptr (which a routine or task awaits as already done).
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::string_view name,
                                                       LoadSceneMode mode = LoadSceneMode::Single);
    std::shared_ptr<SceneLoadOperation> LoadSceneAsync(std::int32_t buildIndex,
                                                       LoadSceneMode mode = LoadSceneMode::Single);
    // The same load with activation allowed; it takes effect between frames.
    void LoadScene(std::string_view name, LoadSceneMode mode = LoadSceneMode::Single);
    void LoadScene(std::int32_t buildIndex, LoadSceneMode mode = LoadSceneMode::Single);
    // Unloads the first loaded scene of that name (disable, then destroy hooks, then the
    // "unloaded" notification). No loaded scene of that name logs an error and gives nullptr.
    std::shared_ptr<AsyncOperation> UnloadSceneAsync(std::string_view name);
    // Releases cached resources nobody else holds (see Resources::ReleaseUnused) on a later
    // frame, then completes.
    std::shared_ptr<AsyncOperation> UnloadUnusedAssets();

    // --- Loaded scenes -------------------------------------------------------------------
    // The first loaded scene of that name, or nullptr.
    Scene* GetSceneByName(std::string_view name) const;
    Scene& GetActiveScene() const;

    // --- Notifications -------------------------------------------------------------------
    // Adding a listener equal to one already there (same object and method) replaces it.
    // Listeners whose object has been destroyed are skipped; one that throws is logged and the
    // others still run. Listeners added or removed during a notification take effect from the next.
    void AddSceneLoaded(SceneLoadedListener listener);
    void RemoveSceneLoaded(const SceneLoadedListener& listener);
    void AddSceneUnloaded(SceneUnloadedListener listener);
    void RemoveSceneUnloaded(const SceneUnloadedListener& listener);

    // --- Test controls -------------------------------------------------------------------
    // Frames a load spends before it is ready to activate (at least 1; default 1).
    void SetLoadFrames(std::uint32_t frames) { m_loadFrames = frames < 1 ? 1 : frames; }
    // While set, loads asked for fail when they finish reading: an error is logged, nothing is
    // torn down or built, and the operation completes with HasFailed().
    void SetForcedFailure(bool fail) { m_forceFailure = fail; }

    void OnSceneActivation(Engine& engine) override;

private:
    struct Registered {
        std::string name;
        SceneBuilder builder;
    };
    class UnloadOperation;
    struct Request {
        std::shared_ptr<SceneLoadOperation> load; // a load, or
        std::shared_ptr<UnloadOperation> unload;  // an unload
        Handle<Scene> target;                     // the scene to unload
        std::uint64_t requestedFrame = 0;
        std::uint32_t framesNeeded = 1;
        std::uint32_t framesRead = 0;
        bool fails = false;
    };

    const Registered* Find(std::string_view name) const;
    std::shared_ptr<SceneLoadOperation> Enqueue(const Registered& scene, LoadSceneMode mode);
    // One step of the queue's head; false when the head has to wait for a later frame.
    bool Advance(Request& request);
    void Activate(Request& request);
    void RunUnload(Request& request);
    void NotifyLoaded(Scene& scene, LoadSceneMode mode);
    void NotifyUnloaded(Scene& scene);

    Engine& m_engine;
    std::vector<Registered> m_registry;
    std::deque<Request> m_queue;
    struct AssetUnload;
    std::vector<std::shared_ptr<AssetUnload>> m_assetUnloads;
    std::vector<SceneLoadedListener> m_loadedListeners;
    std::vector<SceneUnloadedListener> m_unloadedListeners;
    std::uint32_t m_loadFrames = 1;
    bool m_forceFailure = false;
};

} // namespace engine
