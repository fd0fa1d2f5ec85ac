#pragma once
// RestWebRequestHandler: the REST client of the game's backend. Every backend operation seals its
// request model in the envelope, posts it through SendRequest over HTTPS (with the client
// certificate while the profile asks for it) and answers through exactly one callback on the main
// thread: a reply that cannot be opened or parsed, an error status, a dropped connection and a
// time-out (code 0) all become the failure callback; a callback that throws is logged and gives
// no second callback. It also keeps the player's journal queue (one write at a time, strictly
// increasing keys) and the remote save. No body, token or key reaches a log line.
// Created through Create (shared; completions hold it weakly), once per engine; main thread only.
// Destroying it aborts what is in flight: none of it calls back.

#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "engine/net/WebClient.h"
#include "net/BackendProtocol.h"
#include "net/RestClientServices.h"
#include "net/SecureEnvelope.h"
#include "net/WebRequestHandler.h"

namespace engine {
class Engine;
}

namespace net {

class RestWebRequestHandler final : public WebRequestHandler,
                                    public std::enable_shared_from_this<RestWebRequestHandler> {
public:
    using ReplyCallback = std::function<void(std::int64_t status, const std::string& body)>;
    using Headers = std::map<std::string, std::string>;

    struct Options {
        BackendProtocol protocol;
        BackendSettings settings;
        // Resolves the settings' relative certificate paths.
        std::filesystem::path dataFolder;
        // Where a shipped client certificate and key are copied from when the working copies
        // are missing; empty: nothing is copied.
        std::filesystem::path streamingAssets;
        // Real seconds; a request without an answer by then fails with code 0.
        double timeoutSeconds = 30.0;
    };

    // The reply size the client reads at most; a larger reply fails.
    static constexpr std::size_t MaxReplyBytes = MaxEnvelopeBytes;

    static std::shared_ptr<RestWebRequestHandler> Create(engine::Engine& engine, Options options);
    ~RestWebRequestHandler() override;

    // Hands over the services the operations need; until then database-backed calls fail.
    void Construct(RestServices services);

    // Posts body to the protocol's base address + path with the extra headers. Exactly one of
    // the callbacks runs, on a later drain of the main thread: onSuccess for a status below 400,
    // onFail with the status and error body for 400 and above, onFail with 0 and "" when no reply
    // came (connection, TLS, time-out, a reply too large, a header that cannot be sent).
    void SendRequest(const std::string& path, const std::string& body, const Headers& additionalHeaders,
                     ReplyCallback onSuccess, ReplyCallback onFail);

    // --- Operations (see WebRequestHandler) ---
    void SecureAuthUser(const SecureAuthUserRequest& request, AuthSuccess onSuccess,
                        TextFailure onFail) override;
    void SecureGetStats(const SecureGetStatsRequest& request, StatsSuccess onSuccess,
                        TextFailure onFail) override;
    void SendAuth(const std::string& userId, UserSuccess onSuccess, Failure onFail) override;
    void SendGetMyStatistic(Failure onSuccess, Failure onFail) override;
    void SecureSetupWallet(const SecureSetupWalletRequest& request, Failure onSuccess,
                           TextFailure onFail) override;
    void ProcessRunAttempt(RunAttemptSuccess onSuccess, CodeFailure onFail) override;
    void RequestEnergyRefill(const SecureExchangeBerriesToEnergyRequest& request, RefillSuccess onSuccess,
                             RefillFailure onFail) override;
    void GetEnergyStatus(EnergySuccess onSuccess) override;
    void SecureGetPremiumJar(const SecureGetPremiumJarRequest& request,
                             DetailedSuccess<SecureGetJarResponse> onSuccess,
                             DetailedFailure onFail) override;
    void SecureGetBonusJar(const SecureGetBonusJarRequest& request,
                           SimpleSuccess<SecureGetBonusJarResponse> onSuccess, TextFailure onFail) override;
    void SecureStartOpenJar(const SecureStartOpenJarRequest& request,
                            DetailedSuccess<SecureStartOpenJarResponse> onSuccess,
                            DetailedFailure onFail) override;
    void SecureOpenJar(const SecureOpenJarRequest& request, DetailedSuccess<SecureOpenJarResponse> onSuccess,
                       DetailedFailure onFail) override;
    void SecureExchangeBerriesToOpenJar(const SecureExchangeBerriesToOpenJarRequest& request,
                                        SimpleSuccess<SecureExchangeBerriesToOpenJarResponse> onSuccess,
                                        TextFailure onFail) override;
    void GetLogs(Failure onSuccess, Failure onFail) override;
    void SendCollectChestLog(const std::string& value, LogResult onResult) override;
    void SendChestOpenedLog(const std::string& value, LogResult onResult) override;
    void SendOpenStartedChestLog(const std::string& value) override;
    void SendCollectTicketsLog(std::int64_t amount) override;
    void SendReleaseChestLog(const std::string& chestId, LogResult onResult) override;
    void SendMissedChestLog(LogResult onResult) override;
    void SendUltimateChestReleasedLog(LogResult onResult) override;
    void SendSaveToRemote(SaveSuccess onSuccess, Failure onFail) override;

    // --- Journal state, for the callers that read it ---
    const std::optional<std::string>& RestUserId() const { return m_restUser; }
    std::int64_t LastLogTime() const { return m_lastLogTime; }
    bool IsLogQueueBusy() const { return m_isLogQueueBusy; }
    std::size_t QueuedLogCount() const { return m_logQueue.size(); }
    // Whether the type and body may be written now, against the profile's journal copy.
    bool IsLogAllowed(PlayerLogType type, const std::string& body) const;

    const BackendProtocol& Protocol() const { return m_options.protocol; }

private:
    struct TokenKeys {
        std::string jwtToken;
        std::string aesKey;
        std::string apiToken;
    };
    struct Sealed {
        TokenKeys keys;
        std::string plainText;
        std::string requestJson;
    };

    RestWebRequestHandler(engine::Engine& engine, Options options);

    // Runs action on the next drain of the main thread, if this client still lives.
    void Later(std::function<void()> action);
    std::optional<TokenKeys> CurrentTokenKeys() const;
    std::int64_t DeviceSeconds() const;
    // Seals json under the token keys; none (with the failure already scheduled by the caller)
    // when there is no sign-in answer.
    std::optional<Sealed> SealWithTokens(const std::string& json) const;
    std::string Open(const std::string& body, const TokenKeys& keys) const;
    void SendTokenKeyed(const std::string& path, const Sealed& sealed, ReplyCallback onSuccess,
                        ReplyCallback onFail);
    std::string ServerClockText() const;
    bool PrepareCertificate(engine::WebRequest& request);

    template <class Response>
    void SendDetailed(const char* label, const std::string& path, const std::string& json,
                      DetailedSuccess<Response> onSuccess, DetailedFailure onFail,
                      std::function<void(const Response&)> beforeSuccess,
                      std::function<void(const Response&)> afterSuccess);
    template <class Response>
    void SendSimple(const std::string& path, const std::string& json, SimpleSuccess<Response> onSuccess,
                    TextFailure onFail, std::function<void(const Response&)> afterSuccess);

    // Journal.
    std::shared_ptr<IRestProfile::LogList> PlayerLogs() const;
    std::string BodyOf(PlayerLogType type, const std::string& value) const;
    void EnqueueLog(PlayerLogType type, const std::string& value, LogResult onResult);
    void ProcessLogQueue();
    void FinishLogCycle(const QueueLog& log, bool result);
    void CountEvent(PlayerLogType type, LogResult onResult);
    void UpdateLog(Log record, LogResult onResult);

    engine::Engine& m_engine;
    Options m_options;
    RestServices m_services;
    std::unique_ptr<engine::WebClient> m_client;
    std::map<std::uint64_t, std::shared_ptr<engine::WebRequestOperation>> m_inFlight;
    std::uint64_t m_nextExchange = 0;
    std::optional<std::string> m_restUser;
    std::int64_t m_lastLogTime = 0;
    std::deque<QueueLog> m_logQueue;
    bool m_isLogQueueBusy = false;
    // One certificate copy attempt per run.
    bool m_certificateCopyTried = false;
};

} // namespace net
