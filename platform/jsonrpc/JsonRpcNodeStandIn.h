#pragma once
// JsonRpcNodeStandIn: a local stand-in for one blockchain RPC node: a JSON-RPC 2.0 server over
// HTTPS (or plain HTTP) on 127.0.0.1 and a free port. It answers "getTokenAccountBalance" with the balance
// scripted for the account (amount text and decimals), or with the outcome scripted for the node:
// an HTTP error, a JSON-RPC error object, an answer without a result, or a delay before the
// answer (a slow node). Every request is recorded (method and first parameter). Bodies above
// kMaxBodyBytes are refused with 413. Scripting and reading the records are safe from any thread;
// the server answers on its own threads. Stop (or the destructor) waits for answers in progress.

#include <chrono>
#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace engine {
class TestHttpServer;
struct TestHttpServerTls;
} // namespace engine

namespace platform::jsonrpc {

class JsonRpcNodeStandIn {
public:
    static constexpr std::size_t kMaxBodyBytes = 64 * 1024;

    enum class Outcome : std::uint8_t {
        Answer,    // the scripted balance (or the node's "could not find account" error)
        HttpError, // status 500 with a text body
        RpcError,  // status 200 with a JSON-RPC error object
        NoResult,  // status 200 with neither result nor error
        NotJson,   // status 200 with a body that is not JSON
    };

    struct Balance {
        std::string amount; // raw integer, as text
        std::int32_t decimals = 0;
    };

    struct Call {
        std::string method;
        std::string account; // the first parameter, when it is a text
    };

    // Plain HTTP.
    JsonRpcNodeStandIn();
    // HTTPS with the given server certificate; throws std::runtime_error when it cannot be used.
    explicit JsonRpcNodeStandIn(const engine::TestHttpServerTls& tls);
    ~JsonRpcNodeStandIn();
    JsonRpcNodeStandIn(const JsonRpcNodeStandIn&) = delete;
    JsonRpcNodeStandIn& operator=(const JsonRpcNodeStandIn&) = delete;

    void Start();
    void Stop();
    // "https://127.0.0.1:<port>/" (or "http://…" for a plain node).
    std::string Url() const;

    void SetBalance(const std::string& account, Balance balance);
    void SetOutcome(Outcome outcome);
    // Real time the node waits before it answers.
    void SetDelay(std::chrono::milliseconds delay);

    std::vector<Call> Calls() const;

    struct Reply {
        int status = 200;
        std::string body;
    };
    // The server's answer to one request body, whatever its bytes (the call is recorded).
    Reply Answer(const std::string& body);

private:
    explicit JsonRpcNodeStandIn(std::unique_ptr<engine::TestHttpServer> server);

    std::unique_ptr<engine::TestHttpServer> m_server;
    mutable std::mutex m_mutex;
    std::map<std::string, Balance> m_balances;
    Outcome m_outcome = Outcome::Answer;
    std::chrono::milliseconds m_delay{0};
    std::vector<Call> m_calls;
};

} // namespace platform::jsonrpc
