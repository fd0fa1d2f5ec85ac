#pragma once
// SocialSdk: the social SDK stand-in. It answers whether it is initialised, initialises with a
// completion callback and a hide-application callback (told whether the game is shown), and
// activates the app. Initialisation completes on a later frame (scriptable as "Initialize": a
// fault leaves it uninitialised); the completion callback runs then, whatever the outcome. The
// hide callback is kept until the next Initialize; NotifyApplicationShown raises it as the SDK
// does when its own window covers or uncovers the game. Calls() records every call. One per
// engine (engine.System<platform::SocialSdk>()); main thread only.

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/loop/EngineSystem.h"
#include "platform/async/Operation.h"

namespace engine {
class Engine;
}

namespace platform {

class SocialSdk final : public engine::EngineSystem {
public:
    using InitCallback = std::function<void()>;
    using HideCallback = std::function<void(bool gameShown)>;

    explicit SocialSdk(engine::Engine& engine);

    bool IsInitialized() const { return m_initialized; }
    // Starts the initialisation; a second call while one runs is refused with PlatformError.
    void Init(InitCallback onInitComplete, HideCallback onHideUnity);
    // Counts one app activation; before initialisation the SDK refuses it with PlatformError.
    void ActivateApp();
    std::int32_t Activations() const { return m_activations; }

    // Raises the hide callback as the SDK would (nothing when none is kept).
    void NotifyApplicationShown(bool gameShown);

    Script& Scripts() { return m_script; }
    const CallLog& Calls() const { return m_calls; }

private:
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
    bool m_initialized = false;
    bool m_initializing = false;
    std::int32_t m_activations = 0;
    HideCallback m_onHide;
    Script m_script;
    CallLog m_calls;
};

} // namespace platform
