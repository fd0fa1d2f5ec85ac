/*
 * Keeps a registry of named scene builders and turns load and unload calls into queued requests
 * that OnSceneActivation works off later, in order. A public call validates its argument, queues a
 * request stamped with the current frame and returns an operation to poll; the engine's scenes
 * change when Advance reaches Activate or RunUnload. Asset unloads wait in a list of their own, so
 * a load held back in the queue does not delay them. Listeners for loaded and unloaded scenes are
 * called from inside that same pass, before the operation concerned completes.
 */
#include "engine/scene/SceneManager.h"

#include <algorithm>
#include <exception>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"

namespace engine {

// The unload and asset-unload operations: plain operations the manager completes.
class SceneManager::UnloadOperation final : public AsyncOperation {
public:
    using AsyncOperation::Complete;
};

struct SceneManager::AssetUnload {
    std::shared_ptr<UnloadOperation> operation = std::make_shared<UnloadOperation>();
    std::uint64_t requestedFrame = 0;
};

namespace {

template <class L> void AddUnique(std::vector<L>& listeners, L listener) {
    // Adding a listener that is already present moves it to the end instead of making it run
    // twice.
    std::erase(listeners, listener);
    listeners.push_back(std::move(listener));
}

// Calls each listener of a snapshot; a throwing one is logged and the rest still run.
template <class L, class... Args>
void NotifyAll(const std::vector<L>& listeners, const char* what, Args&... args) {
    // The copy lets a listener add or remove listeners while the loop runs. Such changes count
    // from the next notification on: one removed meanwhile is still called in this round if it
    // reports itself alive.
    const std::vector<L> snapshot = listeners;
    for (const L& listener : snapshot) {
        // Asked right before each call rather than when the copy is made, so a listener that an
        // earlier one ended is skipped.
        if (!listener.IsAlive())
            continue;
        try {
            listener(args...);
        } catch (...) {
            Log::Exception(std::current_exception(), what);
        }
    }
}

} // namespace

// --- Registry ------------------------------------------------------------------------------------

void SceneManager::AddScene(std::string name, SceneBuilder builder) {
    if (Find(name)) {
        Log::Error("Scene \"" + name + "\" is already registered; the second registration is ignored.");
        return;
    }
    // A scene's build index is its position here, so registration order decides it: the first
    // scene added gets 0, the third gets 2.
    m_registry.push_back(Registered{std::move(name), std::move(builder)});
}

std::string SceneManager::SceneNameOf(std::int32_t buildIndex) const {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings())
        return {};
    return m_registry[static_cast<std::size_t>(buildIndex)].name;
}

// The index comes from the distance between the found entry and the start of the registry; -1
// means the name is not registered.
std::int32_t SceneManager::BuildIndexOf(std::string_view name) const {
    const Registered* found = Find(name);
    return found ? static_cast<std::int32_t>(found - m_registry.data()) : -1;
}

// The result points into m_registry, which may move its entries when AddScene appends, so use it
// at once and don't keep it.
const SceneManager::Registered* SceneManager::Find(std::string_view name) const {
    for (const Registered& entry : m_registry)
        if (entry.name == name)
            return &entry;
    return nullptr;
}

// --- Loading -------------------------------------------------------------------------------------

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::string_view name, LoadSceneMode mode) {
    const Registered* found = Find(name);
    if (!found) {
        Log::Error("Scene \"" + std::string(name) + "\" is not registered; nothing is loaded.");
        return nullptr;
    }
    return Enqueue(*found, mode);
}

std::shared_ptr<SceneLoadOperation> SceneManager::LoadSceneAsync(std::int32_t buildIndex,
                                                                 LoadSceneMode mode) {
    if (buildIndex < 0 || buildIndex >= sceneCountInBuildSettings()) {
        Log::Error("No scene is registered under build index " + std::to_string(buildIndex) +
                   "; nothing is loaded.");
        return nullptr;
    }
    return Enqueue(m_registry[static_cast<std::size_t>(buildIndex)], mode);
}

// Drops the operation, so the scene is not loaded yet on return and a failure shows up in the log
// alone.
void SceneManager::LoadScene(std::string_view name, LoadSceneMode mode) {
    LoadSceneAsync(name, mode);
}

void SceneManager::LoadScene(std::int32_t buildIndex, LoadSceneMode mode) {
    LoadSceneAsync(buildIndex, mode);
}

// `scene` must be an element of m_registry, not a copy, because its address yields the build
// index.
std::shared_ptr<SceneLoadOperation> SceneManager::Enqueue(const Registered& scene, LoadSceneMode mode) {
    const auto index = static_cast<std::int32_t>(&scene - m_registry.data());
    auto operation = std::make_shared<SceneLoadOperation>(scene.name, index, mode);
    Request request;
    request.load = operation;
    request.requestedFrame = m_engine.time().frameCount;
    // The load's length and whether it fails are fixed here; changing either setting later leaves
    // queued requests as they are.
    request.framesNeeded = m_loadFrames;
    request.fails = m_forceFailure;
    m_queue.push_back(std::move(request));
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadSceneAsync(std::string_view name) {
    Scene* scene = GetSceneByName(name);
    if (!scene) {
        Log::Error("Scene \"" + std::string(name) + "\" is not loaded; nothing is unloaded.");
        return nullptr;
    }
    Request request;
    request.unload = std::make_shared<UnloadOperation>();
    // The name is resolved now, not when the request runs, so a scene of that name loaded in
    // between is not the one unloaded.
    request.target = scene;
    request.requestedFrame = m_engine.time().frameCount;
    auto operation = request.unload;
    m_queue.push_back(std::move(request));
    return operation;
}

std::shared_ptr<AsyncOperation> SceneManager::UnloadUnusedAssets() {
    auto pending = std::make_shared<AssetUnload>();
    pending->requestedFrame = m_engine.time().frameCount;
    m_assetUnloads.push_back(pending);
    return pending->operation;
}

// --- Between frames ------------------------------------------------------------------------------

void SceneManager::OnSceneActivation(Engine& engine) {
    // Requests run one after the other: a load held back at 0.9 keeps later requests waiting.
    while (!m_queue.empty()) {
        // A finished request leaves the queue and the next gets its turn in the same pass, so
        // several can complete between two frames.
        if (!Advance(m_queue.front()))
            break;
        m_queue.pop_front();
    }

    std::vector<std::shared_ptr<AssetUnload>> due;
    std::erase_if(m_assetUnloads, [&](const std::shared_ptr<AssetUnload>& pending) {
        if (pending->requestedFrame >= engine.time().frameCount)
            return false;
        due.push_back(pending);
        return true;
    });
    if (due.empty())
        return;
    // One release serves every due request, and their operations complete even when the engine has
    // no Resources system.
    if (Resources* resources = engine.FindSystem<Resources>())
        resources->ReleaseUnused();
    for (auto& pending : due)
        pending->operation->Complete();
}

// Returns true once the request is finished, failed loads included, and false to be asked again in
// a later pass.
bool SceneManager::Advance(Request& request) {
    // Nothing asked for during this frame (or between the previous frame and this one's
    // activation point) completes before the next frame.
    if (request.requestedFrame >= m_engine.time().frameCount)
        return false;
    if (request.unload) {
        RunUnload(request);
        return true;
    }
    SceneLoadOperation& operation = *request.load;
    // With framesNeeded 3, three passes bring progress to 0.3, 0.6 and 0.9, and the third goes
    // straight on to the checks below. With 0 the block is skipped, which also avoids dividing by
    // zero.
    if (request.framesRead < request.framesNeeded) {
        ++request.framesRead;
        operation.m_progress =
            0.9f * static_cast<float>(request.framesRead) / static_cast<float>(request.framesNeeded);
    }
    if (request.framesRead < request.framesNeeded)
        return false;
    // Tested before allowSceneActivation, so a failing load ends even while its activation is held
    // back.
    if (request.fails) {
        Log::Error("Scene \"" + operation.sceneName() + "\" failed to load.");
        operation.m_failed = true;
        operation.Complete();
        return true;
    }
    if (!operation.allowSceneActivation)
        return false;
    Activate(request);
    return true;
}

void SceneManager::Activate(Request& request) {
    SceneLoadOperation& operation = *request.load;
    const Registered& registered = m_registry[static_cast<std::size_t>(operation.buildIndex())];
    Scene& created = m_engine.CreateScene(registered.name, operation.buildIndex());
    // Must be read before SetActiveScene, after which the active scene is the new one. A handle is
    // kept because the builder runs before it is used again.
    Handle<Scene> previousActive(&m_engine.ActiveScene());
    m_engine.SetActiveScene(created);

    if (operation.mode() == LoadSceneMode::Single) {
        // The old scenes are gathered first so that none is unloaded while the engine's scene list
        // is being iterated.
        std::vector<Scene*> old;
        for (const auto& scene : m_engine.LoadedScenes())
            if (scene.get() != &created)
                old.push_back(scene.get());
        // Every old scene's hooks run before the first "unloaded" notification. The scenes'
        // memory lasts until the end of the frame, so the notifications can still read them.
        for (Scene* scene : old)
            m_engine.UnloadScene(*scene);
        for (Scene* scene : old)
            NotifyUnloaded(*scene);
    }

    try {
        // The new scene is active while its builder runs. In Single mode the old scenes are
        // already unloaded by then, so a builder that throws does not bring them back.
        registered.builder(m_engine);
    } catch (...) {
        Log::Exception(std::current_exception(), "building scene \"" + registered.name + "\"");
        // A half-built scene is not left running.
        m_engine.UnloadScene(created);
        operation.m_failed = true;
        operation.Complete();
        return;
    }
    if (operation.mode() == LoadSceneMode::Additive && previousActive)
        m_engine.SetActiveScene(*previousActive.Get());

    // Scene and progress are set before the listeners run, so they can read both from the
    // operation; Complete comes last.
    operation.m_scene = &created;
    operation.m_progress = 1.0f;
    NotifyLoaded(created, operation.mode());
    operation.Complete();
}

void SceneManager::RunUnload(Request& request) {
    // The target may have gone since the request was queued, for instance replaced by a Single
    // load ahead of it. Then nobody is notified, but the operation still completes so that its
    // waiters go on.
    if (Scene* scene = request.target.Get()) {
        m_engine.UnloadScene(*scene);
        NotifyUnloaded(*scene);
    }
    request.unload->Complete();
}

// --- Loaded scenes ---------------------------------------------------------------------------------

Scene* SceneManager::GetSceneByName(std::string_view name) const {
    for (const auto& scene : m_engine.LoadedScenes())
        if (scene->name() == name)
            return scene.get();
    return nullptr;
}

Scene& SceneManager::GetActiveScene() const {
    return m_engine.ActiveScene();
}

// --- Notifications ---------------------------------------------------------------------------------

void SceneManager::AddSceneLoaded(SceneLoadedListener listener) {
    AddUnique(m_loadedListeners, std::move(listener));
}
void SceneManager::RemoveSceneLoaded(const SceneLoadedListener& listener) {
    std::erase(m_loadedListeners, listener);
}
void SceneManager::AddSceneUnloaded(SceneUnloadedListener listener) {
    AddUnique(m_unloadedListeners, std::move(listener));
}
void SceneManager::RemoveSceneUnloaded(const SceneUnloadedListener& listener) {
    std::erase(m_unloadedListeners, listener);
}

void SceneManager::NotifyLoaded(Scene& scene, LoadSceneMode mode) {
    NotifyAll(m_loadedListeners, "scene loaded listener", scene, mode);
}

void SceneManager::NotifyUnloaded(Scene& scene) {
    NotifyAll(m_unloadedListeners, "scene unloaded listener", scene);
}

} // namespace engine
