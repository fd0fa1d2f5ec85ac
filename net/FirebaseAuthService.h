#pragma once
// FirebaseAuthService: the game's hosted authentication. It starts sign-ins on the hosted-auth
// stand-in, keeps the latest outcome as its status and, for every outcome, tells its dependents
// (in list order) and then raises AuthenticatedEvent. It hands out fresh ID tokens and signs
// out. IsReady once the bootstrap's dependency check has handed it the client. Listeners of
// AuthenticatedEvent are swapped in atomically, so subscribing is safe from any thread; a raise
// uses the list as it was when it began. Nothing started calls back once the service is gone.
// A service singleton; main thread only. No token, e-mail or password reaches the log.

#include <atomic>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/singletons/MonoSingleton.h"
#include "engine/json/JsonRecord.h"
#include "engine/object/Component.h"
#include "net/HostedServiceTypes.h"
#include "platform/auth/HostedAuth.h"

namespace net {

struct AuthSettings {
    bool isAnonymous = false;
    bool IsAnonymous() const { return isAnonymous; }
    ENGINE_JSON_DECLARE_RECORD(AuthSettings)
};

class FirebaseAuthService final
    : public engine::ComponentOf<FirebaseAuthService, Services::MonoSingleton<FirebaseAuthService>>,
      public IAuthenticate,
      public IFirebaseDependent {
public:
    using Dependents = std::vector<IAuthenticatedDependent*>;
    // The hosted service's provider id of Sign in with Apple.
    static constexpr const char* kAppleProviderId = "apple.com";

    FirebaseAuthService() = default;
    FirebaseAuthService(const FirebaseAuthService& other);

    // Keeps both: the list is shared with the boot object, not copied.
    void Construct(std::shared_ptr<Dependents> authenticatedDependents,
                   std::shared_ptr<const AuthSettings> settings);

    void AddAuthenticatedEvent(const AuthenticatedListener& value) override;
    void RemoveAuthenticatedEvent(const AuthenticatedListener& value) override;
    bool IsAuthenticated() const override { return m_status == AuthenticateStatus::Completed; }
    void SignInAnonymously() override;
    void SignInWithEmail(const std::string& email, const std::string& password) override;
    void SignInWithApple(const std::string& appleIdToken, const std::string& rawNonce,
                         const std::string& authorizationCode) override;
    void SignInWithApple() override;
    void SignInWithFacebook(const std::string& userId, const std::string& accessToken) override;
    void SignInWithGoogle(const std::string& googleIdToken, const std::string& googleAccessToken) override;
    void GetIdToken(std::function<void(const std::string&)> successCallback,
                    std::function<void()> failedCallback) override;
    void SignOut() override;
    std::string CurrentUserId() const override {
        const auto user = CurrentUser();
        return user ? user->userId : std::string();
    }

    void CheckAndFixDependencies(bool available) override;

    bool IsReady() const { return m_authClient != nullptr; }
    AuthenticateStatus Status() const { return m_status; }
    std::optional<platform::AuthUser> CurrentUser() const;

    void OnDestroy() override;

private:
    using ListenerList = std::vector<AuthenticatedListener>;

    void Await(const platform::PendingPtr<platform::AuthUser>& pending, AuthenticateVariant variant,
               bool warnOnFault);
    void SignInWithCredential(const platform::AuthCredential& credential, AuthenticateVariant variant,
                              bool warnOnFault);
    void NotifyAuthenticated(AuthenticateVariant variant);

    std::shared_ptr<Dependents> m_dependents;
    std::shared_ptr<const AuthSettings> m_settings;
    AuthenticateStatus m_status = AuthenticateStatus::None;
    platform::HostedAuth* m_authClient = nullptr;
    std::atomic<std::shared_ptr<const ListenerList>> m_listeners{std::make_shared<const ListenerList>()};
    std::shared_ptr<int> m_alive = std::make_shared<int>(0);
};

} // namespace net
