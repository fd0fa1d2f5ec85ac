#pragma once
// TokenBalanceRpc: the blockchain RPC client of the token label. It sends one JSON-RPC 2.0
// "getTokenAccountBalance" request for an account to one node over HTTP POST (the web client's
// default time-out, replies of at most kMaxReplyBytes) and reports on the main thread, on a later
// frame, either the balance (raw amount text, decimals, display amount) or a short reason of its
// own wording (no text of the node's reply). One per engine; destroying the engine aborts what is
// pending without reporting it. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>

#include "engine/loop/Engine.h"
#include "engine/loop/EngineSystem.h"

namespace engine {
class Engine;
class WebClient;
} // namespace engine

namespace ui {

struct TokenAmount {
    std::string amount; // raw integer, as text
    std::int32_t decimals = 0;
    std::string uiAmountString;
};

class TokenBalanceRpc final : public engine::EngineSystem {
public:
    static constexpr std::size_t kMaxReplyBytes = 64 * 1024;
    // Called once: the balance, or nothing and the reason.
    using Done = std::function<void(const std::optional<TokenAmount>& balance, const std::string& failure)>;

    explicit TokenBalanceRpc(engine::Engine& engine);
    ~TokenBalanceRpc() override;

    static TokenBalanceRpc& Of(engine::Engine& engine) { return engine.System<TokenBalanceRpc>(); }

    void GetTokenAccountBalance(const std::string& nodeUrl, const std::string& account, Done done);
    // A PEM file of the authorities trusted for the nodes' certificates, in place of the system's
    // (empty, the default, trusts the system's). For local node stand-ins.
    void TrustAuthorities(std::string caFile) { m_caFile = std::move(caFile); }

    // The request body for an account, and the balance read from a reply body (nothing and the
    // reason when it holds no balance).
    static std::string RequestBody(std::int64_t id, const std::string& account);
    static std::optional<TokenAmount> ReadReply(const std::string& body, std::string& failure);

private:
    std::unique_ptr<engine::WebClient> m_client;
    std::int64_t m_nextId = 1;
    std::string m_caFile;
};

} // namespace ui
