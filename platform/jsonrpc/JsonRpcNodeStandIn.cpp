/*
 * Answers JSON-RPC requests with scripted token balances or scripted failures. A POST to "/"
 * reaches Answer on a server thread, which parses the body, records the call, copies the scripted
 * state and builds the reply from those copies. The setters and Calls take the same mutex, so a
 * test can change the script while requests are being answered.
 */
#include "platform/jsonrpc/JsonRpcNodeStandIn.h"

#include <optional>
#include <thread>
#include <utility>

#include "engine/json/JsonUtility.h"
#include "engine/net/TestHttpServer.h"

namespace platform::jsonrpc {
namespace {

// Replies keep their members in the order they are written.
using Json = engine::Json;

// The id is the caller's own, sent back so that it can match the reply, or null when the body gave
// none.
std::string ErrorBody(const Json& id, int code, const std::string& message) {
    return Json{{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}}.dump();
}

} // namespace

JsonRpcNodeStandIn::JsonRpcNodeStandIn() : JsonRpcNodeStandIn(std::make_unique<engine::TestHttpServer>()) {}

JsonRpcNodeStandIn::JsonRpcNodeStandIn(const engine::TestHttpServerTls& tls)
    : JsonRpcNodeStandIn(std::make_unique<engine::TestHttpServer>(tls)) {}

JsonRpcNodeStandIn::JsonRpcNodeStandIn(std::unique_ptr<engine::TestHttpServer> server)
    : m_server(std::move(server)) {
    // The server enforces the limit for requests over the network; Answer checks it again because
    // it can also be called directly.
    m_server->Server().set_payload_max_length(kMaxBodyBytes);
    m_server->Server().Post("/", [this](const httplib::Request& request, httplib::Response& response) {
        const Reply reply = Answer(request.body);
        response.status = reply.status;
        response.set_content(reply.body, reply.status == 200 ? "application/json" : "text/plain");
    });
}

// m_server is declared first and so destroyed last, after the mutex and the maps its handler uses.
// Stopping here ends the answers in progress while those members still exist.
JsonRpcNodeStandIn::~JsonRpcNodeStandIn() {
    Stop();
}

void JsonRpcNodeStandIn::Start() {
    m_server->Start();
}

void JsonRpcNodeStandIn::Stop() {
    m_server->Stop();
}

std::string JsonRpcNodeStandIn::Url() const {
    return m_server->Url("/");
}

void JsonRpcNodeStandIn::SetBalance(const std::string& account, Balance balance) {
    std::lock_guard lock(m_mutex);
    m_balances[account] = std::move(balance);
}

void JsonRpcNodeStandIn::SetOutcome(Outcome outcome) {
    std::lock_guard lock(m_mutex);
    m_outcome = outcome;
}

void JsonRpcNodeStandIn::SetDelay(std::chrono::milliseconds delay) {
    std::lock_guard lock(m_mutex);
    m_delay = delay;
}

std::vector<JsonRpcNodeStandIn::Call> JsonRpcNodeStandIn::Calls() const {
    std::lock_guard lock(m_mutex);
    return m_calls;
}

JsonRpcNodeStandIn::Reply JsonRpcNodeStandIn::Answer(const std::string& body) {
    if (body.size() > kMaxBodyBytes)
        return {413, "request too large"};
    Json request;
    try {
        request = engine::JsonUtility::Parse(body);
    } catch (const engine::JsonError&) {
        request = nullptr;
    }
    // Valid JSON that is not an object, such as an array, gets the same reply as malformed text.
    if (!request.is_object())
        return {200, ErrorBody(nullptr, -32700, "Parse error")};
    const Json id = request.value("id", Json());
    Call call;
    if (request.contains("method") && request["method"].is_string())
        call.method = request["method"].get<std::string>();
    if (request.contains("params") && request["params"].is_array() && !request["params"].empty() &&
        request["params"][0].is_string())
        call.account = request["params"][0].get<std::string>();

    Outcome outcome;
    std::chrono::milliseconds delay;
    std::optional<Balance> balance;
    {
        // The lock covers just the copying. Sleeping under it would block the setters, Calls and
        // other answers for the whole delay; a script changed during the delay applies to later
        // requests.
        std::lock_guard lock(m_mutex);
        m_calls.push_back(call);
        outcome = m_outcome;
        delay = m_delay;
        if (const auto found = m_balances.find(call.account); found != m_balances.end())
            balance = found->second;
    }
    if (delay.count() > 0)
        std::this_thread::sleep_for(delay);

    // Scripted failures come before the method and version checks, so they apply to any request
    // object.
    switch (outcome) {
    case Outcome::HttpError:
        return {500, "node unavailable"};
    case Outcome::RpcError:
        return {200, ErrorBody(id, -32005, "Node is behind")};
    case Outcome::NoResult:
        return {200, Json{{"jsonrpc", "2.0"}, {"id", id}}.dump()};
    case Outcome::NotJson:
        return {200, "<html>busy</html>"};
    case Outcome::Answer:
        break;
    }
    const auto version = request.find("jsonrpc");
    const bool v2 = version != request.end() && version->is_string() && version->get<std::string>() == "2.0";
    if (!v2 || call.method != "getTokenAccountBalance")
        return {200, ErrorBody(id, -32601, "Method not found")};
    if (!balance)
        return {200, ErrorBody(id, -32602, "Invalid param: could not find account")};
    // The point is placed in the text itself, so no digits are lost to floating point. Amount "5"
    // with 3 decimals is padded to "0005" and becomes "0.005"; "1500000" with 6 becomes
    // "1.500000", its trailing zeros kept.
    std::string uiAmount = balance->amount;
    if (balance->decimals > 0) {
        const auto places = static_cast<std::size_t>(balance->decimals);
        if (uiAmount.size() <= places)
            uiAmount.insert(0, places + 1 - uiAmount.size(), '0');
        uiAmount.insert(uiAmount.size() - places, ".");
    }
    const Json value{
        {"amount", balance->amount}, {"decimals", balance->decimals}, {"uiAmountString", uiAmount}};
    return {200,
            Json{{"jsonrpc", "2.0"}, {"id", id}, {"result", {{"context", {{"slot", 1}}}, {"value", value}}}}
                .dump()};
}

} // namespace platform::jsonrpc
