// The node replies the token balance client reads: all the bytes of a reply, so that a whole
// reply before a NUL byte is no reply.

#include <gtest/gtest.h>

#include <string>

#include "ui/widgets/TokenBalanceRpc.h"

namespace {

using namespace std::string_literals;
using ui::TokenBalanceRpc;

constexpr const char* kBalance =
    R"({"jsonrpc":"2.0","id":1,"result":{"context":{"slot":1},"value":{"amount":"250","decimals":2,"uiAmountString":"2.5"}}})";

TEST(TokenBalanceRpcReply, ReadsTheBalanceFromEveryByteOfTheReply) {
    std::string failure;
    const auto amount = TokenBalanceRpc::ReadReply(kBalance, failure);
    ASSERT_TRUE(amount.has_value()) << failure;
    EXPECT_EQ(amount->amount, "250");
    EXPECT_EQ(amount->decimals, 2);
    EXPECT_EQ(amount->uiAmountString, "2.5");

    for (const std::string& body : {kBalance + "\0"s, kBalance + "\0{\"more\":1}"s,
                                    R"({"jsonrpc":"2.0","id":1,"result":{}})"s + '\0' + R"(,"x":1})",
                                    "\0"s + kBalance, "not json"s, ""s}) {
        SCOPED_TRACE(testing::PrintToString(body));
        failure.clear();
        EXPECT_FALSE(TokenBalanceRpc::ReadReply(body, failure).has_value());
        EXPECT_EQ(failure, "the node's reply is not JSON");
    }
}

} // namespace
