#include "platform/social/SocialSdk.h"

#include <utility>

#include "platform/PlatformError.h"

namespace platform {

SocialSdk::SocialSdk(engine::Engine&) {}

void SocialSdk::Init(InitCallback onInitComplete, HideCallback onHideUnity) {
    m_calls.Record("Init");
    if (m_initializing)
        throw PlatformError("social SDK: an initialisation is already running");
    m_initializing = true;
    m_onHide = std::move(onHideUnity);
    const Outcome outcome = m_script.Next("Initialize");
    RunLater(m_alive, outcome.frames, outcome.seconds, [this, outcome, done = std::move(onInitComplete)] {
        m_initializing = false;
        if (outcome.kind == Outcome::Kind::Success || outcome.kind == Outcome::Kind::Null)
            m_initialized = true;
        if (done)
            done();
    });
}

void SocialSdk::ActivateApp() {
    m_calls.Record("ActivateApp");
    if (!m_initialized)
        throw PlatformError("social SDK: the app was activated before the SDK was initialised");
    ++m_activations;
}

void SocialSdk::NotifyApplicationShown(bool gameShown) {
    // Copied: the callback may initialise again, which replaces the kept one.
    HideCallback callback = m_onHide;
    if (callback)
        callback(gameShown);
}

} // namespace platform
