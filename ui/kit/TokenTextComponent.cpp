/*
 * Shows a token balance on a button: first the cached statistics figure, then the amount reported
 * by a Solana node. Enabling runs Refresh, which starts a delayed query; RequestBalance asks one
 * node, and OnRequestCompleted either shows the result or moves on to the next entry of rpcNodes.
 * The delayed load and each reply compare the generation they were started with to m_generation,
 * so a disable or a newer query retires the older one. A loaded balance is also written into the
 * shared statistics record, which Refresh reads first.
 */
#include "ui/kit/TokenTextComponent.h"

#include <limits>
#include <utility>

#include "analytics/FirebaseAnalyticService.h"
#include "data/spots/SpotNames.h"
#include "data/user/UserDataStore.h"
#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "net/ConnectionService.h"
#include "net/FirebaseRemoteConfigService.h"
#include "presentation/SoundManager.h"
#include "ui/UrlGuard.h"
#include "ui/widgets/NumberTexts.h"

namespace ui {
namespace {

using Services::Spots::SpotNames;

void Send(const char* name, analytics::AnalyticsParameters parameters = {}) {
    analytics::FirebaseAnalyticService::Instance().SendEven(name, std::move(parameters));
}

// The cached statistics record, when the backend has sent one.
net::SecureGetStatsResult* Statistics() {
    // The pointer leads into the shared response, so callers fetch it anew after a wait instead of
    // keeping it.
    auto& response = net::ConnectionService::Instance().recentStatResponse;
    return response && response->result ? &*response->result : nullptr;
}

// The node's display amount when it is a plain decimal number, else the whole tokens: a reply's
// text goes nowhere unchecked.
std::string DisplayAmount(const TokenAmount& balance) {
    const std::string& text = balance.uiAmountString;
    if (!text.empty() && text.size() <= 40 && text.find_first_not_of("0123456789.") == std::string::npos)
        return text;
    return NumberTexts::Plain(TokenTextComponent::WholeTokens(balance.amount, balance.decimals).value_or(0));
}

} // namespace

// A copy starts its own queries: the generation is not copied.
TokenTextComponent::TokenTextComponent(const TokenTextComponent& other)
    : ComponentOf(other), content(other.content), tokenAddress(other.tokenAddress),
      loadingDelay(other.loadingDelay), lotteryConfig(other.lotteryConfig), rpcNodes(other.rpcNodes) {}

void TokenTextComponent::VisitHandles(engine::HandleVisitor& visitor) {
    TextButtonComponent::VisitHandles(visitor);
    visitor.Visit(content);
}

// Turns a raw integer amount into whole tokens, rounding down: 2500000 with 6 decimals gives 2.
// Empty text, a sign, a dot or more than 20 digits gives nothing; 20 digits is the longest a
// 64-bit unsigned value can be.
std::optional<std::int32_t> TokenTextComponent::WholeTokens(const std::string& amount,
                                                            std::int32_t decimals) {
    if (amount.empty() || amount.size() > 20 || amount.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    std::uint64_t raw = 0;
    for (char digit : amount) {
        const auto d = static_cast<std::uint64_t>(digit - '0');
        // Checked before multiplying, because unsigned arithmetic wraps silently:
        // 18446744073709551615 is accepted, 18446744073709551616 is refused.
        if (raw > (std::numeric_limits<std::uint64_t>::max() - d) / 10)
            return std::nullopt;
        raw = raw * 10 + d;
    }
    // Exact integer division; more than 19 decimals leaves less than one token.
    for (std::int32_t i = 0; i < decimals && raw > 0; ++i)
        raw /= 10;
    // Larger balances are capped at 2147483647 instead of being refused.
    constexpr auto kMax = static_cast<std::uint64_t>(std::numeric_limits<std::int32_t>::max());
    return static_cast<std::int32_t>(raw > kMax ? kMax : raw);
}

void TokenTextComponent::OnEnable() {
    Button().onClick().AddListener(this, &TokenTextComponent::OnButtonClick);
    Refresh();
}

void TokenTextComponent::OnDisable() {
    Button().onClick().RemoveListener(this, &TokenTextComponent::OnButtonClick);
    // A wait or reply still pending now finds another generation and ends without touching the
    // label.
    ++m_generation;
}

void TokenTextComponent::Refresh() {
    const bool season = DudirIvazidazi::PlayerData::UserDataStore::Instance().Data->Season_isSwitchedOn();
    // In season this also brings back the part that an earlier failed query hid.
    if (BaseComponent* part = content.Get())
        part->ShowHide(season);
    if (!season)
        return;
    const std::string lottery =
        net::FirebaseRemoteConfigService::Instance().GetStringValues(SpotNames::App::LotteryConfig);
    // An empty or unreadable setting replaces the earlier links with a default record, so an
    // outdated withdraw link does not stay in use.
    try {
        lotteryConfig =
            lottery.empty() ? LotteryLinks{} : engine::JsonUtility::FromJson<LotteryLinks>(lottery);
    } catch (const std::exception&) {
        lotteryConfig = {};
        engine::Log::Warning("Token balance: the lottery settings are not readable");
    }
    if (const net::SecureGetStatsResult* stats = Statistics())
        SetText(NumberTexts::Plain(stats->tokenBalance));
    // The increment retires any earlier query and gives this one its number in the same step.
    StartRoutine(LoadBalanceDelayed(++m_generation));
}

engine::Routine TokenTextComponent::LoadBalanceDelayed(std::uint64_t generation) {
    co_await engine::WaitForSeconds{loadingDelay};
    if (generation != m_generation)
        co_return;
    Send(kEventQueryStart);
    // Read after the wait, so statistics that arrived during the delay are used.
    const net::SecureGetStatsResult* stats = Statistics();
    const auto owner = stats ? SolanaKeys::ParsePublicKey(stats->walletAddress) : std::nullopt;
    const auto mint = SolanaKeys::ParsePublicKey(tokenAddress);
    const std::string nodes =
        net::FirebaseRemoteConfigService::Instance().GetStringValues(SpotNames::App::NodesConfig);
    // Cleared first, so that an empty or unreadable setting leaves no nodes rather than the
    // previous list.
    rpcNodes.clear();
    try {
        if (!nodes.empty())
            rpcNodes = engine::JsonUtility::FromJson<std::vector<std::string>>(nodes);
    } catch (const std::exception&) {
        engine::Log::Warning("Token balance: the node list is not a JSON array of addresses");
    }
    if (!owner || !mint) {
        engine::Log::Warning(!stats ? "Token balance: no statistics from the backend yet"
                                    : "Token balance: the wallet or the token address is not a public key");
        OnBalanceFailed();
        co_return;
    }
    // Nodes are asked about the associated token account, whose address is derived from the wallet
    // and the mint, not about the wallet itself.
    RequestBalance(generation, SolanaKeys::ToBase58(SolanaKeys::AssociatedTokenAddress(*owner, *mint)), 0);
}

void TokenTextComponent::RequestBalance(std::uint64_t generation, const std::string& account,
                                        std::size_t nodeIndex) {
    Send(kEventAttempt);
    if (rpcNodes.empty()) {
        Send(kEventNoNodes, {{kParamNodeCount, "0"}});
        OnBalanceFailed();
        return;
    }
    // The index is in range here: the first call passes 0 to a list just found non-empty, and
    // later calls pass an index already compared with the size.
    const std::string& node = rpcNodes[nodeIndex];
    if (!UrlGuard::IsWebUrl(node)) {
        // A refused address takes the same path as a failed request, so the next node is still
        // tried.
        OnRequestCompleted(generation, account, nodeIndex, std::nullopt, "the node address is not https");
        return;
    }
    // The reply may come after the label is destroyed; the handle then yields null and the reply
    // is dropped.
    const engine::Handle<TokenTextComponent> self(*this);
    TokenBalanceRpc::Of(engine()).GetTokenAccountBalance(
        node, account,
        [self, generation, account, nodeIndex](const std::optional<TokenAmount>& balance,
                                               const std::string& failure) {
            if (TokenTextComponent* label = self.Get())
                label->OnRequestCompleted(generation, account, nodeIndex, balance, failure);
        });
}

void TokenTextComponent::OnRequestCompleted(std::uint64_t generation, const std::string& account,
                                            std::size_t nodeIndex, const std::optional<TokenAmount>& balance,
                                            const std::string& failure) {
    // A newer refresh, a disable or the node list changing under the query ends it here.
    if (generation != m_generation || nodeIndex >= rpcNodes.size())
        return;
    const std::string origin = UrlGuard::Origin(rpcNodes[nodeIndex]);
    // An amount that does not parse counts as a failure of this node, even though a reply came.
    if (balance && WholeTokens(balance->amount, balance->decimals)) {
        engine::Log::Info("Token balance: read from " + origin);
        Send(kEventSuccess, {{kParamNode, origin}, {kParamAmount, DisplayAmount(*balance)}});
        OnBalanceLoaded(*balance);
        return;
    }
    const std::string reason = balance ? "the node's amount is not a whole number" : failure;
    engine::Log::Warning("Token balance: node " + std::to_string(nodeIndex) + " failed: " + reason);
    // Nodes are tried one at a time in list order. With 3 nodes, a failure at index 1 leads to
    // index 2, and a failure there ends the query.
    if (nodeIndex + 1 < rpcNodes.size()) {
        RequestBalance(generation, account, nodeIndex + 1);
        return;
    }
    analytics::AnalyticsParameters parameters{{kParamNodeCount, std::to_string(rpcNodes.size())}};
    if (!reason.empty())
        parameters.Insert(kParamError, reason);
    Send(kEventAllFailed, std::move(parameters));
    OnBalanceFailed();
}

void TokenTextComponent::OnBalanceLoaded(const TokenAmount& balance) {
    const std::int32_t whole = WholeTokens(balance.amount, balance.decimals).value_or(0);
    // Looked up again because the record may have changed while the request was under way; without
    // one, only the label is updated.
    if (net::SecureGetStatsResult* stats = Statistics())
        stats->tokenBalance = whole;
    SetText(NumberTexts::Plain(whole));
}

// Goes through Hide, so the part's OnHide handlers run on each failure. The label's text is left
// as it was.
void TokenTextComponent::OnBalanceFailed() {
    if (BaseComponent* part = content.Get())
        part->Hide();
}

void TokenTextComponent::OnButtonClick() {
    presentation::SoundManager::Instance().PlaySound(presentation::SoundCue::ButtonPress);
    // Uses the link read by the last Refresh made in season.
    UrlGuard::OpenWebUrl(lotteryConfig.WithdrawLink, "withdraw link");
}

} // namespace ui
