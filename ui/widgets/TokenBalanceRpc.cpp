/*
 * Posts a balance query and turns the completed exchange into a balance or a reason.
 * GetTokenAccountBalance builds the body with RequestBody, sends it and leaves the rest to a
 * completion callback, which reports a transport or HTTP failure directly and passes a successful
 * response through ReadReply. The two static methods touch no member state, so they work without a
 * client.
 */
#include "ui/widgets/TokenBalanceRpc.h"

#include <nlohmann/json.hpp>

#include "engine/json/JsonUtility.h"
#include "engine/net/WebClient.h"

namespace ui {

using Json = nlohmann::json;

TokenBalanceRpc::TokenBalanceRpc(engine::Engine& engine)
    : m_client(std::make_unique<engine::WebClient>(engine.MainThread())) {}

// Defined here because the header only declares WebClient, and unique_ptr needs the complete type
// to delete it.
TokenBalanceRpc::~TokenBalanceRpc() = default;

std::string TokenBalanceRpc::RequestBody(std::int64_t id, const std::string& account) {
    // The inner braces around account make params a one-element array: for "abc" it is ["abc"].
    return Json{{"jsonrpc", "2.0"}, {"id", id}, {"method", "getTokenAccountBalance"}, {"params", {account}}}
        .dump();
}

std::optional<TokenAmount> TokenBalanceRpc::ReadReply(const std::string& body, std::string& failure) {
    engine::Json reply;
    try {
        reply = engine::JsonUtility::Parse(body);
    } catch (const engine::JsonError&) {
        // Null fails the object test below, so malformed text and valid JSON of another kind, such
        // as [1], take the same path.
        reply = nullptr;
    }
    if (!reply.is_object()) {
        failure = "the node's reply is not JSON";
        return std::nullopt;
    }
    const auto result = reply.find("result");
    if (result == reply.end() || !result->is_object()) {
        failure =
            reply.contains("error") ? "the node answered with an error" : "the node's reply has no result";
        return std::nullopt;
    }
    const auto value = result->find("value");
    if (value == result->end() || !value->is_object() || !value->contains("amount") ||
        !(*value)["amount"].is_string() || !value->contains("decimals") ||
        !(*value)["decimals"].is_number_integer()) {
        failure = "the node's result is not a token balance";
        return std::nullopt;
    }
    TokenAmount amount;
    amount.amount = (*value)["amount"].get<std::string>();
    const auto decimals = (*value)["decimals"].get<std::int64_t>();
    // Tested on the 64-bit value before narrowing: 255 passes, 256 and -1 do not.
    if (decimals < 0 || decimals > 255) {
        failure = "the node's result is not a token balance";
        return std::nullopt;
    }
    amount.decimals = static_cast<std::int32_t>(decimals);
    if (value->contains("uiAmountString") && (*value)["uiAmountString"].is_string())
        amount.uiAmountString = (*value)["uiAmountString"].get<std::string>();
    return amount;
}

void TokenBalanceRpc::GetTokenAccountBalance(const std::string& nodeUrl, const std::string& account,
                                             Done done) {
    engine::WebRequest request;
    request.method = engine::WebRequestMethod::Post;
    request.url = nodeUrl;
    request.SetHeader("Content-Type", "application/json");
    request.SetBodyText(RequestBody(m_nextId++, account));
    request.maxResponseBytes = kMaxReplyBytes;
    request.caFile = m_caFile;
    const auto sent = m_client->Send(std::move(request));
    // A weak reference: the operation holds this callback until it has run.
    sent->OnCompleted([weak = std::weak_ptr<engine::WebRequestOperation>(sent), done = std::move(done)] {
        const auto operation = weak.lock();
        if (!operation)
            return;
        // Only ProtocolError is reported with its status, for example HTTP 429; each other failure
        // gets the same fixed text.
        if (operation->Result() != engine::WebRequestResult::Success) {
            done(std::nullopt, operation->Result() == engine::WebRequestResult::ProtocolError
                                   ? "the node answered HTTP " + std::to_string(operation->ResponseCode())
                                   : "the node could not be reached");
            return;
        }
        std::string failure;
        const auto amount = ReadReply(operation->Text(), failure);
        // ReadReply leaves failure untouched on success, so a balance arrives with an empty
        // reason.
        done(amount, failure);
    });
}

} // namespace ui
