#pragma once
// TokenTextComponent: the tappable label of the player's token balance, shown in season mode.
// Each enabling binds its click and refreshes: outside season mode the content is hidden and
// nothing is read; in season mode the label shows the backend's last figure, then, after
// loadingDelay, derives the wallet's associated token account for tokenAddress and asks the RPC
// nodes of "nodes_config" in list order, each once, until one answers; the answer (whole tokens)
// replaces the figure on the label and in the cached statistics. No node list, no usable node or
// no answer hides the content. A tap plays the button sound and opens the lottery's withdraw
// link when it is a web address.
//
// Lifetime: disabling or destroying the label ends its query: a newer refresh, a disable or a
// destroy makes the answers of earlier queries be dropped (a per-label generation), and answers
// reach the label only through a handle. Owned by its scene object; main thread only.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/json/JsonUtility.h"
#include "engine/object/Handle.h"
#include "engine/routine/Routine.h"
#include "ui/kit/TextButtonComponent.h"
#include "ui/widgets/SolanaKeys.h"
#include "ui/widgets/TokenBalanceRpc.h"

namespace ui {

// The links of the lottery settings ("runner_lottery_config"); the other members are the
// lottery's own and are ignored here.
struct LotteryLinks {
    std::string WithdrawLink;
    std::string ResultsLink;

    ENGINE_JSON_RECORD(LotteryLinks, WithdrawLink, ResultsLink)
};

class TokenTextComponent final : public engine::ComponentOf<TokenTextComponent, TextButtonComponent> {
public:
    // Analytics event names and parameter keys.
    static constexpr const char* kEventQueryStart = "token_balance_query";
    static constexpr const char* kEventAttempt = "token_balance_attempt";
    static constexpr const char* kEventNoNodes = "token_balance_no_nodes";
    static constexpr const char* kEventSuccess = "token_balance_loaded";
    static constexpr const char* kEventAllFailed = "token_balance_failed";
    static constexpr const char* kParamNodeCount = "node_count";
    static constexpr const char* kParamNode = "node";
    static constexpr const char* kParamAmount = "amount";
    static constexpr const char* kParamError = "error";

    TokenTextComponent() = default;
    TokenTextComponent(const TokenTextComponent& other);

    // Set in content.
    engine::Handle<BaseComponent> content;
    std::string tokenAddress; // the token's mint, base-58
    float loadingDelay = 1.0f;

    // Read at each refresh and query.
    LotteryLinks lotteryConfig;
    std::vector<std::string> rpcNodes;

    // Whole tokens of a raw amount: amount / 10^decimals, truncated, saturated to int32; nothing
    // when the amount is not a decimal integer.
    static std::optional<std::int32_t> WholeTokens(const std::string& amount, std::int32_t decimals);

    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void Refresh();
    engine::Routine LoadBalanceDelayed(std::uint64_t generation);
    void RequestBalance(std::uint64_t generation, const std::string& account, std::size_t nodeIndex);
    void OnRequestCompleted(std::uint64_t generation, const std::string& account, std::size_t nodeIndex,
                            const std::optional<TokenAmount>& balance, const std::string& failure);
    void OnBalanceLoaded(const TokenAmount& balance);
    void OnBalanceFailed();
    void OnButtonClick();

    std::uint64_t m_generation = 0;
};

} // namespace ui
