#pragma once
// WebRequestHandler: the game's view of the backend's REST client: the calls the rest of the game
// makes, each answering through its callbacks on the main thread on a later frame. The running
// engine holds one current instance (Instance / SetInstance). Until the REST client itself is
// installed, the current instance is UnavailableWebRequestHandler, which answers every call with
// its failure ("backend client not available"); nothing is ever reported as done by it.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "net/SecureExchangeBerriesToEnergy.h"
#include "net/SecureRunAttemptResponse.h"

namespace net {

class WebRequestHandler {
public:
    using SaveSuccess = std::function<void(const std::string& savedText)>;
    using Failure = std::function<void()>;
    using RunAttemptSuccess = std::function<void(const SecureRunAttemptResponse&)>;
    using CodeFailure = std::function<void(std::int64_t code)>;
    using RefillSuccess = std::function<void(const SecureExchangeBerriesToEnergyResponse&)>;
    // The parsed error reply when there was one, and the code.
    using RefillFailure =
        std::function<void(const std::optional<SecureExchangeBerriesToEnergyResponse>&, std::int64_t code)>;

    // The status code with which calls fail that never reached the backend.
    static constexpr std::int64_t NoReplyCode = 0;

    virtual ~WebRequestHandler() = default;

    // Writes the profile's text to the player's remote node: onSuccess with the text, else onFail.
    virtual void SendSaveToRemote(SaveSuccess onSuccess, Failure onFail) = 0;
    // Pulls the player's remote profile and applies it: onSuccess, else onFail.
    virtual void SendGetMyStatistic(Failure onSuccess, Failure onFail) = 0;
    // Spends one energy unit for a run: onSuccess with the reply, else onFail with the code.
    virtual void ProcessRunAttempt(RunAttemptSuccess onSuccess, CodeFailure onFail) = 0;
    // Exchanges berries for energy: onSuccess with the reply, else onFail with the error reply
    // (when one could be read) and the code.
    virtual void RequestEnergyRefill(const SecureExchangeBerriesToEnergyRequest& request,
                                     RefillSuccess onSuccess, RefillFailure onFail) = 0;

    // The running engine's current instance (UnavailableWebRequestHandler until one is set).
    static WebRequestHandler& Instance();
    // The same, shared, for holders that keep it.
    static std::shared_ptr<WebRequestHandler> Shared();
    // Installs the instance for the running engine; nullptr puts the unavailable one back.
    static void SetInstance(std::shared_ptr<WebRequestHandler> handler);
};

// Fails every call on the next frame with status NoReplyCode and logs a warning naming the call.
class UnavailableWebRequestHandler final : public WebRequestHandler {
public:
    static constexpr const char* Reason = "backend client not available";

    void SendSaveToRemote(SaveSuccess onSuccess, Failure onFail) override;
    void SendGetMyStatistic(Failure onSuccess, Failure onFail) override;
    void ProcessRunAttempt(RunAttemptSuccess onSuccess, CodeFailure onFail) override;
    void RequestEnergyRefill(const SecureExchangeBerriesToEnergyRequest& request, RefillSuccess onSuccess,
                             RefillFailure onFail) override;
};

} // namespace net
