/*
 * Forwards the account screens' provider queries and sign-in presses to the connection service.
 */
#include "flow/auth/ConnectionAccountActions.h"

#include <memory>

#include "net/ConnectionService.h"

namespace flow::auth {

// The installed object holds no state: each call looks up the service instance again, so no
// reference to the service is kept between calls.
void ConnectionAccountActions::Install(engine::Engine& engine) {
    ui::account::AccountActions::Set(engine, std::make_shared<ConnectionAccountActions>());
}

bool ConnectionAccountActions::IsAppleAuthSupported() const {
    return net::ConnectionService::Instance().IsAppleAuthSupported();
}

bool ConnectionAccountActions::IsGoogleAuthSupported() const {
    return net::ConnectionService::Instance().IsGoogleAuthSupported();
}

void ConnectionAccountActions::SignWithApple() {
    net::ConnectionService::Instance().SignWithApple();
}

void ConnectionAccountActions::SignWithGoogle() {
    net::ConnectionService::Instance().SignWithGoogle();
}

} // namespace flow::auth
