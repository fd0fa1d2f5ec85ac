#pragma once
// ConnectionAccountActions: the account screens' sign-in requests served by the connection
// service: the provider support flags are the service's own, and a provider press starts that
// service's sign-in (its outcome reaches the auth scene's states through the service's events).
// Installed per engine with Install. Main thread only.

#include "ui/account/IAccountActions.h"

namespace engine {
class Engine;
}

namespace flow::auth {

class ConnectionAccountActions final : public ui::account::IAccountActions {
public:
    // Makes the connection service the engine's account actions.
    static void Install(engine::Engine& engine);

    bool IsAppleAuthSupported() const override;
    bool IsGoogleAuthSupported() const override;
    void SignWithApple() override;
    void SignWithGoogle() override;
};

} // namespace flow::auth
