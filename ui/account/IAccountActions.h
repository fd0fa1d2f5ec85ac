#pragma once
// IAccountActions: what the account screens ask of the sign-in service: which providers the
// device supports and starting a provider's sign-in (the outcome comes back through the
// service's own events, never through this interface). AccountActions keeps the running engine's
// implementation, set by whoever composes the sign-in scene; with none set, no provider is
// supported and a sign-in request is refused with a warning. Main thread only.

#include <memory>

#include "engine/loop/EngineSystem.h"

namespace engine {
class Engine;
}

namespace ui::account {

class IAccountActions {
public:
    virtual ~IAccountActions() = default;
    virtual bool IsAppleAuthSupported() const = 0;
    virtual bool IsGoogleAuthSupported() const = 0;
    virtual void SignWithApple() = 0;
    virtual void SignWithGoogle() = 0;
};

// The per-engine slot of the implementation.
class AccountActions final : public engine::EngineSystem {
public:
    static void Set(engine::Engine& engine, std::shared_ptr<IAccountActions> actions);
    // The implementation of the engine, or none.
    static IAccountActions* Get(engine::Engine& engine);

private:
    std::shared_ptr<IAccountActions> m_actions;
};

} // namespace ui::account
