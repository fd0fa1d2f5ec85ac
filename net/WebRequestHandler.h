#pragma once
// WebRequestHandler: the game's view of the backend's REST client: the calls the rest of the game
// makes, each answering through exactly one of its callbacks on the main thread on a later frame
// (an absent callback is skipped). The running engine holds one current instance (Instance /
// SetInstance). The REST client is RestWebRequestHandler; until one is installed, the current
// instance is UnavailableWebRequestHandler, which answers every call with its failure ("backend
// client not available"); nothing is ever reported as done by it. The calls below the first four
// answer that way by default too, so doubles need only override what they script.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/core/MulticastEvent.h"
#include "net/BackendModels.h"
#include "net/SecureExchangeBerriesToEnergy.h"
#include "net/SecureGetStatsResponse.h"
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

    using AuthSuccess = std::function<void(const SecureAuthUserResponse&)>;
    // The sealed request body as sent, and the code.
    using TextFailure = std::function<void(const std::string& plainText, std::int64_t code)>;
    using StatsSuccess = std::function<void(const SecureGetStatsResponse&)>;
    using UserSuccess = std::function<void(const std::string& userId)>;
    using EnergySuccess = std::function<void(std::int32_t energy)>;
    template <class Response>
    using DetailedSuccess = std::function<void(const Response&, const SecureResponseInfo&)>;
    using DetailedFailure = std::function<void(const SecureResponseInfo&)>;
    template <class Response> using SimpleSuccess = std::function<void(const Response&)>;
    // Whether a journal record was written.
    using LogResult = std::function<void(bool written)>;

    // The status code with which calls fail that never reached the backend (no reply, a
    // time-out, no sign-in answer yet, no user recorded).
    static constexpr std::int64_t NoReplyCode = 0;

    // Raised with the jar type name of every chest opened through SecureOpenJar.
    engine::MulticastEvent<std::string> ChestOpenSuccess;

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

    // --- Sign-in and statistics ---
    virtual void SecureAuthUser(const SecureAuthUserRequest& request, AuthSuccess onSuccess,
                                TextFailure onFail);
    virtual void SecureGetStats(const SecureGetStatsRequest& request, StatsSuccess onSuccess,
                                TextFailure onFail);
    // Records the user whose database nodes later calls use, once the hosted sign-in holds.
    virtual void SendAuth(const std::string& userId, UserSuccess onSuccess, Failure onFail);
    // --- Wallet and energy ---
    virtual void SecureSetupWallet(const SecureSetupWalletRequest& request, Failure onSuccess,
                                   TextFailure onFail);
    // The server's energy count through the statistics request; failures answer nothing.
    virtual void GetEnergyStatus(EnergySuccess onSuccess);
    // --- Jars ---
    virtual void SecureGetPremiumJar(const SecureGetPremiumJarRequest& request,
                                     DetailedSuccess<SecureGetJarResponse> onSuccess, DetailedFailure onFail);
    virtual void SecureGetBonusJar(const SecureGetBonusJarRequest& request,
                                   SimpleSuccess<SecureGetBonusJarResponse> onSuccess, TextFailure onFail);
    virtual void SecureStartOpenJar(const SecureStartOpenJarRequest& request,
                                    DetailedSuccess<SecureStartOpenJarResponse> onSuccess,
                                    DetailedFailure onFail);
    virtual void SecureOpenJar(const SecureOpenJarRequest& request,
                               DetailedSuccess<SecureOpenJarResponse> onSuccess, DetailedFailure onFail);
    virtual void
    SecureExchangeBerriesToOpenJar(const SecureExchangeBerriesToOpenJarRequest& request,
                                   SimpleSuccess<SecureExchangeBerriesToOpenJarResponse> onSuccess,
                                   TextFailure onFail);
    // --- Player journal ---
    // Reloads the profile's journal copy; onFail when the database cannot be read.
    virtual void GetLogs(Failure onSuccess, Failure onFail);
    virtual void SendCollectChestLog(const std::string& value, LogResult onResult);
    virtual void SendChestOpenedLog(const std::string& value, LogResult onResult);
    virtual void SendOpenStartedChestLog(const std::string& value);
    virtual void SendCollectTicketsLog(std::int64_t amount);
    virtual void SendReleaseChestLog(const std::string& chestId, LogResult onResult);
    virtual void SendMissedChestLog(LogResult onResult);
    virtual void SendUltimateChestReleasedLog(LogResult onResult);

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
