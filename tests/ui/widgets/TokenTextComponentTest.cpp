// The token balance label against local RPC node stand-ins: the backend's figure first, then the
// nodes in list order until one answers, the analytics of each path, whole tokens from wide raw
// amounts, a query that ends with the label, and the withdraw link.

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

#include "WidgetWorld.h"
#include "analytics/FirebaseAnalyticService.h"
#include "engine/app/Application.h"
#include "engine/log/Log.h"
#include "engine/net/TestHttpServer.h"
#include "engine/ui/Button.h"
#include "net/ConnectionService.h"
#include "net/FirebaseRemoteConfigService.h"
#include "platform/jsonrpc/JsonRpcNodeStandIn.h"
#include "support/TestCertificates.h"
#include "ui/kit/TokenTextComponent.h"
#include "ui/widgets/SolanaKeys.h"
#include "ui/widgets/TokenBalanceRpc.h"

namespace {

using namespace widget_test;
using platform::jsonrpc::JsonRpcNodeStandIn;
using Outcome = JsonRpcNodeStandIn::Outcome;
using ui::TokenTextComponent;

// Both texts have to decode to 32 bytes, because the fixture dereferences the results of
// ParsePublicKey without a check.
constexpr const char* kWallet = "SeedPubey1111111111111111111111111111111111";
constexpr const char* kMint = "TokenkegQfeZyiNwAJbNbGKPFXCWuBvf9Ss623VQ5DA";

// The fraction is cut off, not rounded: "250" at 2 decimals gives 2 and "99" gives 0. The largest
// unsigned 64-bit amount is capped at 2147483647 with 0 decimals and gives 0 with 30, where the
// divisor itself no longer fits 64 bits. One more than that amount, a sign, a decimal point or no
// digits gives no value.
TEST(TokenWholeTokensTest, RawAmountsBecomeWholeTokensExactly) {
    const struct {
        const char* amount;
        int decimals;
        std::optional<std::int32_t> whole;
    } cases[] = {
        {"250", 2, 2},
        {"99", 2, 0},
        {"100", 2, 1},
        {"0", 9, 0},
        // Above the 32-bit range before the division: 5000 tokens at 9 decimals.
        {"5000000000000", 9, 5000},
        {"18446744073709551615", 0, 2147483647},
        {"18446744073709551615", 30, 0},
        {"18446744073709551616", 0, std::nullopt},
        {"-5", 0, std::nullopt},
        {"1.5", 0, std::nullopt},
        {"", 0, std::nullopt},
    };
    for (const auto& c : cases)
        EXPECT_EQ(TokenTextComponent::WholeTokens(c.amount, c.decimals), c.whole) << c.amount;
}

// A test adds its nodes first, passes NodeList() to Remote and only then calls Place, because the
// addresses exist once the nodes have started and the label begins its work when it is enabled.
// RunUntilEnded then drives the frames, and the analytics queue tells which path the label took.
class TokenLabelTest : public WidgetWorld {
protected:
    TokenLabelTest() {
        // The label reads and asks nothing outside season mode, so the mode is on by default and
        // one test turns it off again.
        SeasonOn();
        net::SecureGetStatsResponse response;
        response.result = net::SecureGetStatsResponse::Result{};
        response.result->walletAddress = kWallet;
        // The backend's figure differs from the figures of the nodes and from the text "previous",
        // so a test can tell which source wrote the label last.
        response.result->tokenBalance = 7;
        net::ConnectionService::Instance().recentStatResponse = response;
        // The nodes hold balances by token account, not by wallet. The expected address is derived
        // here from the same wallet and mint that the label is given.
        account = ui::SolanaKeys::ToBase58(ui::SolanaKeys::AssociatedTokenAddress(
            *ui::SolanaKeys::ParsePublicKey(kWallet), *ui::SolanaKeys::ParsePublicKey(kMint)));
        // This has to come before the first query, or the TLS handshake with a node would fail.
        // The authority exists by now because SetUpTestSuite runs before the first fixture is
        // constructed.
        ui::TokenBalanceRpc::Of(engine).TrustAuthorities(s_certificates->CaFile());
    }
    // The nodes speak HTTPS with certificates of a throwaway authority the label's client trusts.
    static void SetUpTestSuite() { s_certificates = std::make_unique<engine::TestCertificates>(); }
    // The certificates are shared by the whole suite and released after its last test, when the
    // nodes of each fixture are already gone.
    static void TearDownTestSuite() { s_certificates.reset(); }

    // An HTTPS node (a plain HTTP one when `https` is false).
    JsonRpcNodeStandIn& Node(Outcome outcome, std::string amount = "0", std::int32_t decimals = 0,
                             bool https = true) {
        const engine::TestHttpServerTls tls{s_certificates->Server().certificate,
                                            s_certificates->Server().privateKey, ""};
        // The nodes are held by pointer so that the references handed to the tests stay valid when
        // the vector grows.
        nodes.push_back(https ? std::make_unique<JsonRpcNodeStandIn>(tls)
                              : std::make_unique<JsonRpcNodeStandIn>());
        JsonRpcNodeStandIn& node = *nodes.back();
        // Outcome and balance are set before the start, so even the first request finds them.
        node.SetOutcome(outcome);
        node.SetBalance(account, {std::move(amount), decimals});
        node.Start();
        return node;
    }
    void Remote(
        const std::string& nodesConfig,
        const std::string& lottery = R"({"IsActive":true,"WithdrawLink":"https://lottery.test/withdraw"})") {
        // Both keys are applied together, so a call that names only the nodes also puts the
        // default withdraw link back.
        net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues(
            {{"nodes_config", nodesConfig}, {"runner_lottery_config", lottery}});
    }
    std::string NodeList() const {
        std::string list = "[";
        // A size above 1 means that an entry already follows the bracket, so a comma is due. Two
        // nodes give ["url1","url2"] and none gives [].
        for (const auto& node : nodes)
            list += (list.size() > 1 ? ",\"" : "\"") + node->Url() + "\"";
        return list + "]";
    }
    TokenTextComponent& Place() {
        engine::GameObject& root = engine.CreateObject("Token");
        // The object stays inactive while its fields are filled, so that the label is first
        // enabled with the button, text, content and mint in place.
        root.SetActive(false);
        auto& label = root.AddComponent<TokenTextComponent>();
        label.button = &root.AddComponent<engine::Button>();
        label.text = &Label(root, "Balance");
        // A marker that shows whether the label has written its text at all.
        label.text->SetText("previous");
        label.content = &root.CreateChild("Content").AddComponent<ui::BaseComponent>();
        label.tokenAddress = kMint;
        // Half a second is 30 frames of 1/60 s. The tests count on it: after 10 frames no query
        // has begun, after 31 it has.
        label.loadingDelay = 0.5f;
        root.SetActive(true);
        return label;
    }
    // The events queued since the last ForgetEvents.
    std::vector<std::string> Events() const {
        // Names are read from the mark m_eventsFrom onwards. The mark starts at 0, so the exact
        // lists in the tests rely on a queue that is empty when a test begins.
        std::vector<std::string> names;
        const auto& queued = analytics::FirebaseAnalyticService::Instance().Queued();
        for (std::size_t i = m_eventsFrom; i < queued.size(); ++i)
            names.push_back(queued[i].name);
        return names;
    }
    void ForgetEvents() { m_eventsFrom = analytics::FirebaseAnalyticService::Instance().Queued().size(); }
    // Takes the end of the whole queue and ignores the mark of ForgetEvents. The queue must not be
    // empty, so the tests call it after an event is known to have been sent.
    const analytics::AnalyticEvent& LastEvent() const {
        return analytics::FirebaseAnalyticService::Instance().Queued().back();
    }
    // The first keys of an event: the label's own, before the sender's common ones.
    static std::vector<std::string> OwnKeys(const analytics::AnalyticEvent& event, std::size_t count) {
        std::vector<std::string> keys = event.parameters.Keys();
        // The minimum keeps resize from padding a short list with empty strings.
        keys.resize(std::min(count, keys.size()));
        return keys;
    }
    // Frames of 1/60 s until the label's query has ended (a success or a failure was reported),
    // with real time for the nodes to answer.
    bool RunUntilEnded(const char* endEvent = nullptr) {
        // The limit is in real time, so a node that never answers makes the test fail after ten
        // seconds instead of hanging it.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (std::chrono::steady_clock::now() < deadline) {
            const auto events = Events();
            // Without endEvent any of the three closing events ends the run, otherwise only the
            // named one does. The check comes before the step, so a closing event already in the
            // list returns at once, with no frame run.
            for (const char* end : {TokenTextComponent::kEventSuccess, TokenTextComponent::kEventAllFailed,
                                    TokenTextComponent::kEventNoNodes})
                if ((!endEvent || std::string(endEvent) == end) &&
                    std::find(events.begin(), events.end(), end) != events.end())
                    return true;
            // Game time moves by a fixed step whatever the clock says, while the short sleep gives
            // the node's thread real time to reply.
            engine.Step(1.0 / 60.0);
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return false;
    }
    static bool ContentShown(TokenTextComponent& label) { return label.content->gameObject().activeSelf(); }

    // The nodes' failures are logged as warnings: kept off the test's output.
    engine::LogCapture quiet;
    // The base-58 token account that the nodes hold a balance for and that the label is expected
    // to ask about.
    std::string account;
    std::vector<std::unique_ptr<JsonRpcNodeStandIn>> nodes;
    // One authority serves the whole suite, so it is static. The pointer lets the suite's set-up
    // and tear-down decide when it exists.
    inline static std::unique_ptr<engine::TestCertificates> s_certificates;

private:
    std::size_t m_eventsFrom = 0;
};

TEST_F(TokenLabelTest, FailingNodesAreFollowedByTheNextInListOrder) {
    JsonRpcNodeStandIn& a = Node(Outcome::HttpError);
    JsonRpcNodeStandIn& b = Node(Outcome::RpcError);
    JsonRpcNodeStandIn& c = Node(Outcome::Answer, "250", 2);
    Remote(NodeList());
    TokenTextComponent& label = Place();
    // The backend's figure is there as soon as the label is enabled, before any frame has run.
    EXPECT_EQ(label.Text().text(), "7");
    // Ten frames end well within loadingDelay, so not even the query's start may be reported yet.
    engine.RunFrames(10);
    EXPECT_TRUE(Events().empty());
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            TokenTextComponent::kEventQueryStart, TokenTextComponent::kEventAttempt,
                            TokenTextComponent::kEventAttempt, TokenTextComponent::kEventAttempt,
                            TokenTextComponent::kEventSuccess}));
    // 250 at 2 decimals is 2.5 tokens: the label shows the whole 2, while the analytics amount
    // keeps both decimals as "2.50".
    EXPECT_EQ(label.Text().text(), "2");
    // The node's figure also replaces the 7 in the stored backend response, so later readers of
    // that response get the newer value.
    EXPECT_EQ(net::ConnectionService::Instance().recentStatResponse->result->tokenBalance, 2);
    EXPECT_EQ(LastEvent().parameters.at(TokenTextComponent::kParamAmount), "2.50");
    EXPECT_EQ(OwnKeys(LastEvent(), 2),
              (std::vector<std::string>{TokenTextComponent::kParamNode, TokenTextComponent::kParamAmount}));
    // A search that may only match at position 0 is a prefix test. The port is left out because it
    // differs between nodes.
    EXPECT_EQ(LastEvent().parameters.at(TokenTextComponent::kParamNode).rfind("https://127.0.0.1:", 0), 0u);
    // One call per node shows that a failing node is not tried again, and that the request names
    // the derived account and not the wallet.
    for (JsonRpcNodeStandIn* node : {&a, &b, &c}) {
        ASSERT_EQ(node->Calls().size(), 1u);
        EXPECT_EQ(node->Calls()[0].method, "getTokenAccountBalance");
        EXPECT_EQ(node->Calls()[0].account, account);
    }
    EXPECT_TRUE(ContentShown(label));
}

TEST_F(TokenLabelTest, EveryNodeFailingHidesTheContentAndReportsTheCount) {
    Node(Outcome::NoResult);
    Node(Outcome::NotJson);
    Remote(NodeList());
    TokenTextComponent& label = Place();
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(Events(), (std::vector<std::string>{
                            TokenTextComponent::kEventQueryStart, TokenTextComponent::kEventAttempt,
                            TokenTextComponent::kEventAttempt, TokenTextComponent::kEventAllFailed}));
    EXPECT_EQ(LastEvent().parameters.at(TokenTextComponent::kParamNodeCount), "2");
    // Only the presence of an error text is checked, not its wording.
    EXPECT_FALSE(LastEvent().parameters.at(TokenTextComponent::kParamError).empty());
    EXPECT_EQ(OwnKeys(LastEvent(), 2), (std::vector<std::string>{TokenTextComponent::kParamNodeCount,
                                                                 TokenTextComponent::kParamError}));
    EXPECT_FALSE(ContentShown(label));
    // Hiding the content leaves the text alone, so it still holds the backend's figure.
    EXPECT_EQ(label.Text().text(), "7");
}

TEST_F(TokenLabelTest, NoNodesHidesTheContent) {
    for (const char* config : {"", "[]"}) {
        // Without this the second round would find the first round's closing event, so
        // RunUntilEnded would return before the new label had asked anything.
        ForgetEvents();
        Remote(config);
        TokenTextComponent& label = Place();
        ASSERT_TRUE(RunUntilEnded());
        // An attempt is reported even with an empty list, before the label finds that there is no
        // node to ask.
        EXPECT_EQ(Events(), (std::vector<std::string>{TokenTextComponent::kEventQueryStart,
                                                      TokenTextComponent::kEventAttempt,
                                                      TokenTextComponent::kEventNoNodes}));
        EXPECT_EQ(LastEvent().parameters.at(TokenTextComponent::kParamNodeCount), "0");
        EXPECT_FALSE(ContentShown(label));
        // The first label is removed so that it cannot add events to the second round.
        engine.Destroy(label.gameObject());
    }
}

TEST_F(TokenLabelTest, AnAddressThatIsNotHttpsIsSkippedLikeAFailingNode) {
    JsonRpcNodeStandIn& plain = Node(Outcome::Answer, "900", 2, false); // loopback, plain http
    Node(Outcome::Answer, "100", 2);
    // Two plain http addresses come before the HTTPS node, which is nodes[1] because Node appends
    // in call order. If the plain node were asked, its 900 at 2 decimals would show as 9 and not
    // 1.
    Remote("[\"http://node.example.test/\",\"" + plain.Url() + "\",\"" + nodes[1]->Url() + "\"]");
    TokenTextComponent& label = Place();
    ASSERT_TRUE(RunUntilEnded());
    EXPECT_EQ(label.Text().text(), "1");
    EXPECT_EQ(Events().size(), 5u); // query start, three attempts, success
    // A skipped address counts as an attempt in the analytics, but no request reaches it.
    EXPECT_TRUE(plain.Calls().empty());
}

TEST_F(TokenLabelTest, OutsideSeasonModeNothingIsReadOrAsked) {
    Record().SetSeason_isSwitchedOn(false);
    Node(Outcome::Answer, "100", 0);
    Remote(NodeList());
    TokenTextComponent& label = Place();
    // Sixty frames go well past loadingDelay, so a query that was merely waiting would have
    // started.
    engine.RunFrames(60);
    EXPECT_FALSE(ContentShown(label));
    EXPECT_EQ(label.Text().text(), "previous");
    EXPECT_TRUE(Events().empty());
    EXPECT_TRUE(nodes[0]->Calls().empty());
}

TEST_F(TokenLabelTest, ADisabledLabelDropsTheAnswerOfItsQuery) {
    JsonRpcNodeStandIn& slow = Node(Outcome::Answer, "900", 0);
    // The delay keeps the answer outstanding at the moment the label is disabled.
    slow.SetDelay(std::chrono::milliseconds(300));
    Remote(NodeList());
    TokenTextComponent& label = Place();
    // One frame more than the 30 of loadingDelay: the query is under way, but the node has not
    // replied.
    engine.RunFrames(31);
    ASSERT_EQ(Events().size(), 2u); // query start, attempt
    label.gameObject().SetActive(false);
    // Twice the node's delay in real time, with frames still running, so a late answer has every
    // chance to be delivered.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(600);
    while (std::chrono::steady_clock::now() < until) {
        engine.Step(1.0 / 60.0);
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    // The node did get the request, so the unchanged text and balance below come from a dropped
    // answer and not from a query that was never sent.
    EXPECT_EQ(slow.Calls().size(), 1u);
    EXPECT_EQ(Events().size(), 2u);
    EXPECT_EQ(label.Text().text(), "7");
    EXPECT_EQ(net::ConnectionService::Instance().recentStatResponse->result->tokenBalance, 7);
}

TEST_F(TokenLabelTest, ATapOpensTheWithdrawLinkOnlyAsAWebAddress) {
    Remote("[]");
    TokenTextComponent& label = Place();
    // The tap comes before any frame has run, so opening the link does not depend on the balance
    // query.
    label.Button().Press();
    const auto& opened = engine.System<engine::Application>().OpenedUrls();
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], "https://lottery.test/withdraw");

    for (const char* link : {"intent://steal#Intent;end", "http://lottery.test/withdraw"}) {
        SCOPED_TRACE(link);
        // The label is off while the configuration changes, so it is enabled afresh with the new
        // link.
        label.gameObject().SetActive(false);
        Remote("[]", std::string(R"({"WithdrawLink":")") + link + "\"}");
        label.gameObject().SetActive(true);
        // The capture starts after the label is enabled again, so the warning it finds belongs to
        // the tap.
        engine::LogCapture log;
        label.Button().Press();
        EXPECT_EQ(opened.size(), 1u);
        EXPECT_TRUE(log.Contains("withdraw link", engine::LogKind::Warning));
    }
}

} // namespace
