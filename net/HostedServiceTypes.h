#pragma once
// The shared types of the hosted-service participants: the dependency-check participant, the
// dependent of a sign-in outcome, the sign-in status and variant, and the sign-in interface the
// connection flow and the account screens use. Plain declarations.

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/core/Listener.h"

namespace net {

// A participant of the hosted-services bootstrap: called once after the dependency check.
class IFirebaseDependent {
public:
    virtual ~IFirebaseDependent() = default;
    virtual void CheckAndFixDependencies(bool available) = 0;
};

// Told once per sign-in outcome: status true only for a completed sign-in.
class IAuthenticatedDependent {
public:
    virtual ~IAuthenticatedDependent() = default;
    virtual void StartService(bool status, const std::string& userAuthId) = 0;
};

enum class AuthenticateStatus : std::int32_t { None = 0, Canceled = 1, Faulted = 2, Completed = 3 };

enum class AuthenticateVariant : std::int32_t {
    None = 0,
    Anonymously = 1,
    WithEmail = 2,
    WithApple = 3,
    WithFacebook = 4,
    WithGoogle = 5,
};

std::string_view ToString(AuthenticateStatus status);
std::string_view ToString(AuthenticateVariant variant);

using AuthenticatedListener =
    engine::Listener<void(AuthenticateStatus, AuthenticateVariant, const std::string&)>;

class IAuthenticate {
public:
    virtual ~IAuthenticate() = default;
    virtual void AddAuthenticatedEvent(const AuthenticatedListener& value) = 0;
    virtual void RemoveAuthenticatedEvent(const AuthenticatedListener& value) = 0;
    virtual bool IsAuthenticated() const = 0;
    virtual void SignInAnonymously() = 0;
    virtual void SignInWithEmail(const std::string& email, const std::string& password) = 0;
    virtual void SignInWithApple(const std::string& appleIdToken, const std::string& rawNonce,
                                 const std::string& authorizationCode) = 0;
    virtual void SignInWithApple() = 0;
    virtual void SignInWithFacebook(const std::string& userId, const std::string& accessToken) = 0;
    virtual void SignInWithGoogle(const std::string& googleIdToken, const std::string& googleAccessToken) = 0;
    virtual void GetIdToken(std::function<void(const std::string&)> successCallback,
                            std::function<void()> failedCallback) = 0;
    virtual void SignOut() = 0;
    // The signed-in hosted user's id, or the empty text.
    virtual std::string CurrentUserId() const = 0;
};

} // namespace net
