// The RPC node stand-in: scripted balances by account, scripted failures, refusal of other
// methods, of members of the wrong type and of oversized bodies, and the record of calls.

#include <gtest/gtest.h>

#include <httplib.h>
#include <nlohmann/json.hpp>

#include <string>

#include "platform/jsonrpc/JsonRpcNodeStandIn.h"

namespace {

using platform::jsonrpc::JsonRpcNodeStandIn;
using Json = nlohmann::json;

class NodeStandInTest : public ::testing::Test {
protected:
    NodeStandInTest() { node.Start(); }
    httplib::Result Post(const std::string& body) {
        // The client is built from the URL without its last character, because the path is given
        // separately to Post.
        httplib::Client client(node.Url().substr(0, node.Url().size() - 1));
        return client.Post("/", body, "application/json");
    }
    static std::string Request(const std::string& method, const std::string& account) {
        // The inner braces around the account make a one-element array, so params is sent as a
        // list.
        return Json{{"jsonrpc", "2.0"}, {"id", 3}, {"method", method}, {"params", {account}}}.dump();
    }
    JsonRpcNodeStandIn node;
};

TEST_F(NodeStandInTest, AnswersTheScriptedBalanceOfAnAccount) {
    node.SetBalance("Acc1", {"250", 2});
    node.SetBalance("Acc2", {"7", 3});
    const auto first = Post(Request("getTokenAccountBalance", "Acc1"));
    ASSERT_TRUE(first);
    const Json value = Json::parse(first->body)["result"]["value"];
    EXPECT_EQ(value["amount"], "250");
    EXPECT_EQ(value["decimals"], 2);
    // The amount is a whole number of smallest units and the decimals place the point: 250 with 2
    // gives "2.50", keeping the trailing zero, and 7 with 3 gives "0.007".
    EXPECT_EQ(value["uiAmountString"], "2.50");
    EXPECT_EQ(Json::parse(first->body)["id"], 3);
    EXPECT_EQ(Json::parse(
                  Post(Request("getTokenAccountBalance", "Acc2"))->body)["result"]["value"]["uiAmountString"],
              "0.007");
    // An account without a scripted balance gets an error, not a balance of zero.
    const auto unknown = Json::parse(Post(Request("getTokenAccountBalance", "Nobody"))->body);
    EXPECT_TRUE(unknown.contains("error"));
    EXPECT_FALSE(unknown.contains("result"));
    ASSERT_EQ(node.Calls().size(), 3u);
    // The failed request is recorded too, as the third call.
    EXPECT_EQ(node.Calls()[2].account, "Nobody");
}

TEST_F(NodeStandInTest, ScriptedFailuresAndRefusals) {
    node.SetBalance("Acc", {"1", 0});
    // The account has a balance, so the method alone causes this refusal.
    EXPECT_TRUE(Json::parse(Post(Request("getBalance", "Acc"))->body).contains("error"));
    EXPECT_TRUE(Json::parse(Post("{not json")->body).contains("error"));
    // A request is every byte of the body: one whole request before a NUL byte is no request.
    for (const std::string& body : {Request("getTokenAccountBalance", "Acc") + '\0',
                                    Request("getTokenAccountBalance", "Acc") + '\0' + R"(,"x":1})"}) {
        const Json refused = Json::parse(Post(body)->body);
        ASSERT_TRUE(refused.contains("error")) << refused.dump();
        // -32700 is the JSON-RPC code for a parse error.
        EXPECT_EQ(refused["error"]["code"], -32700);
    }
    // One byte over the limit is refused at the HTTP level, before the content matters.
    EXPECT_EQ(Post(std::string(JsonRpcNodeStandIn::kMaxBodyBytes + 1, ' '))->status, 413);
    // Members of the wrong type are a request the node does not know, answered as such.
    for (const char* body :
         {R"({"jsonrpc": 5, "id": 1, "method": "getTokenAccountBalance", "params": ["Acc"]})",
          R"({"jsonrpc": null, "method": 7, "params": "Acc"})"}) {
        const auto answer = Post(body);
        ASSERT_TRUE(answer) << body;
        EXPECT_EQ(answer->status, 200) << body;
        // -32601 is the JSON-RPC code for an unknown method; the HTTP status stays 200 because the
        // error travels in the body.
        EXPECT_EQ(Json::parse(answer->body)["error"]["code"], -32601) << body;
    }

    node.SetOutcome(JsonRpcNodeStandIn::Outcome::HttpError);
    EXPECT_EQ(Post(Request("getTokenAccountBalance", "Acc"))->status, 500);
    node.SetOutcome(JsonRpcNodeStandIn::Outcome::NoResult);
    // The answer is valid JSON with neither a result nor an error, a case a caller must handle
    // separately.
    const auto empty = Json::parse(Post(Request("getTokenAccountBalance", "Acc"))->body);
    EXPECT_FALSE(empty.contains("result"));
    EXPECT_FALSE(empty.contains("error"));
    node.SetOutcome(JsonRpcNodeStandIn::Outcome::NotJson);
    // With exceptions turned off, the parser reports bad text as a discarded value.
    EXPECT_TRUE(
        Json::parse(Post(Request("getTokenAccountBalance", "Acc"))->body, nullptr, false).is_discarded());
}

} // namespace
