#include "net/FirebaseAuthService.h"

#include <algorithm>

#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "platform/Platform.h"

namespace net {

namespace {
// Callers wait for IsReady; a sign-in started before it is refused rather than left pending.
constexpr const char* kNotReady = "Hosted sign-in asked before the service is ready; nothing was started";
} // namespace

FirebaseAuthService::FirebaseAuthService(const FirebaseAuthService& other)
    : engine::ComponentOf<FirebaseAuthService, Services::MonoSingleton<FirebaseAuthService>>(other),
      m_dependents(other.m_dependents), m_settings(other.m_settings) {}

void FirebaseAuthService::Construct(std::shared_ptr<Dependents> authenticatedDependents,
                                    std::shared_ptr<const AuthSettings> settings) {
    m_dependents = std::move(authenticatedDependents);
    m_settings = std::move(settings);
}

void FirebaseAuthService::AddAuthenticatedEvent(const AuthenticatedListener& value) {
    if (!value)
        return;
    auto current = m_listeners.load();
    while (true) {
        auto next = std::make_shared<ListenerList>(*current);
        next->push_back(value);
        if (m_listeners.compare_exchange_weak(current, std::shared_ptr<const ListenerList>(std::move(next))))
            return;
    }
}

void FirebaseAuthService::RemoveAuthenticatedEvent(const AuthenticatedListener& value) {
    auto current = m_listeners.load();
    while (true) {
        auto found = std::find(current->rbegin(), current->rend(), value);
        if (found == current->rend())
            return;
        auto next = std::make_shared<ListenerList>(*current);
        next->erase(next->begin() + (std::distance(found, current->rend()) - 1));
        if (m_listeners.compare_exchange_weak(current, std::shared_ptr<const ListenerList>(std::move(next))))
            return;
    }
}

void FirebaseAuthService::CheckAndFixDependencies(bool /*available*/) {
    // The client is taken whatever the check said, as the hosted SDK hands it out regardless.
    m_authClient = &engine().System<platform::Platform>().Auth();
    if (m_settings && m_settings->IsAnonymous())
        SignInAnonymously();
}

std::optional<platform::AuthUser> FirebaseAuthService::CurrentUser() const {
    return m_authClient ? m_authClient->CurrentUser() : std::nullopt;
}

void FirebaseAuthService::Await(const platform::PendingPtr<platform::AuthUser>& pending,
                                AuthenticateVariant variant, bool warnOnFault) {
    std::weak_ptr<int> alive = m_alive;
    pending->Then([this, alive, variant, warnOnFault](const platform::Pending<platform::AuthUser>& done) {
        if (alive.expired())
            return;
        switch (done.Status()) {
        case platform::OpStatus::Canceled:
            engine::Log::Error("Hosted sign-in was canceled");
            m_status = AuthenticateStatus::Canceled;
            break;
        case platform::OpStatus::Faulted:
            engine::Log::Write(warnOnFault ? engine::LogKind::Warning : engine::LogKind::Error,
                               "Hosted sign-in encountered an error: " + done.Error());
            m_status = AuthenticateStatus::Faulted;
            break;
        default:
            m_status = AuthenticateStatus::Completed;
            if (engine().IsDebugBuild() && done.Value())
                engine::Log::Info("Hosted user signed in: " + done.Value()->userId);
            break;
        }
        NotifyAuthenticated(variant);
    });
}

void FirebaseAuthService::SignInAnonymously() {
    if (!m_authClient) {
        engine::Log::Error(kNotReady);
        return;
    }
    m_status = AuthenticateStatus::None;
    Await(m_authClient->SignInAnonymouslyAsync(), AuthenticateVariant::Anonymously, false);
}

void FirebaseAuthService::SignInWithEmail(const std::string& email, const std::string& password) {
    if (!m_authClient) {
        engine::Log::Error(kNotReady);
        return;
    }
    Await(m_authClient->SignInWithEmailAndPasswordAsync(email, password), AuthenticateVariant::WithEmail,
          false);
}

void FirebaseAuthService::SignInWithCredential(const platform::AuthCredential& credential,
                                               AuthenticateVariant variant, bool warnOnFault) {
    if (!m_authClient) {
        engine::Log::Error(kNotReady);
        return;
    }
    Await(m_authClient->SignInWithCredentialAsync(credential), variant, warnOnFault);
}

void FirebaseAuthService::SignInWithApple(const std::string& appleIdToken, const std::string& rawNonce,
                                          const std::string& authorizationCode) {
    SignInWithCredential(
        platform::AuthCredential::OAuth(kAppleProviderId, appleIdToken, rawNonce, authorizationCode),
        AuthenticateVariant::WithApple, true);
}

void FirebaseAuthService::SignInWithApple() {
    // Reports the user the hosted service still holds; with nobody held the outcome is a fault,
    // so the caller signs out instead of reading an absent user.
    m_status = CurrentUser() ? AuthenticateStatus::Completed : AuthenticateStatus::Faulted;
    NotifyAuthenticated(AuthenticateVariant::WithApple);
}

void FirebaseAuthService::SignInWithFacebook(const std::string& /*userId*/, const std::string& accessToken) {
    const auto credential = platform::AuthCredential::Facebook(accessToken);
    engine::Log::Info("Credential provider " + credential.providerId + ", valid " +
                      (credential.IsValid() ? "True" : "False"));
    SignInWithCredential(credential, AuthenticateVariant::WithFacebook, false);
}

void FirebaseAuthService::SignInWithGoogle(const std::string& googleIdToken,
                                           const std::string& googleAccessToken) {
    const auto credential = platform::AuthCredential::Google(googleIdToken, googleAccessToken);
    engine::Log::Info("Credential provider " + credential.providerId + ", valid " +
                      (credential.IsValid() ? "True" : "False"));
    SignInWithCredential(credential, AuthenticateVariant::WithGoogle, false);
}

void FirebaseAuthService::NotifyAuthenticated(AuthenticateVariant variant) {
    if (engine().IsDebugBuild())
        engine::Log::Info("Authenticated " + std::string(ToString(variant)) + ": " +
                          std::string(ToString(m_status)));
    const AuthenticateStatus status = m_status;
    const std::string userId =
        status == AuthenticateStatus::Completed && CurrentUser() ? CurrentUser()->userId : std::string();
    if (m_dependents) {
        // Copied: a dependent may change the shared list while it is told.
        const Dependents dependents = *m_dependents;
        for (IAuthenticatedDependent* dependent : dependents)
            if (dependent)
                dependent->StartService(status == AuthenticateStatus::Completed, userId);
    }
    const auto listeners = m_listeners.load();
    for (const AuthenticatedListener& listener : *listeners)
        if (listener.IsAlive())
            listener(m_status, variant, userId);
}

void FirebaseAuthService::GetIdToken(std::function<void(const std::string&)> successCallback,
                                     std::function<void()> failedCallback) {
    if (m_status != AuthenticateStatus::Completed || !m_authClient || !m_authClient->CurrentUser()) {
        engine::Log::Error("No signed-in user to give an ID token for");
        if (failedCallback)
            failedCallback();
        return;
    }
    std::weak_ptr<int> alive = m_alive;
    m_authClient->GetIdTokenAsync(true)->Then(
        [this, alive, successCallback = std::move(successCallback),
         failedCallback = std::move(failedCallback)](const platform::Pending<std::string>& done) {
            if (alive.expired())
                return;
            if (done.Status() == platform::OpStatus::Canceled) {
                engine::Log::Error("The ID-token request was canceled");
                if (failedCallback)
                    failedCallback();
                return;
            }
            if (done.Status() != platform::OpStatus::Completed || !done.Value()) {
                engine::Log::Error("The ID-token request encountered an error: " + done.Error());
                if (failedCallback)
                    failedCallback();
                return;
            }
            if (engine().IsDebugBuild())
                engine::Log::Info("ID token received");
            if (successCallback)
                successCallback(*done.Value());
        });
}

void FirebaseAuthService::SignOut() {
    m_status = AuthenticateStatus::None;
    if (m_authClient)
        m_authClient->SignOut();
}

void FirebaseAuthService::OnDestroy() {
    m_alive.reset();
}

ENGINE_JSON_DEFINE_RECORD(AuthSettings, isAnonymous)

} // namespace net
