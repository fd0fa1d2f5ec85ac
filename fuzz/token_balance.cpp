// The token label's JSON-RPC balance reply: any reply body gives a balance, or nothing and a
// reason of the reader's own wording (quoting nothing of the reply); a balance read, put back
// into a reply, reads back the same.

#include <cstddef>
#include <cstdint>
#include <string>

#include "engine/json/JsonUtility.h"
#include "fuzz/FuzzSupport.h"
#include "ui/widgets/TokenBalanceRpc.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog log;
    const std::string body(fuzz::Text(data, size));
    std::string failure;
    const auto balance = ui::TokenBalanceRpc::ReadReply(body, failure);
    if (!balance) {
        fuzz::Check(!failure.empty(), "a reply without a balance names a reason");
        fuzz::CheckQuotesNothing(failure, body);
        return 0;
    }
    engine::Json reply = {{"jsonrpc", "2.0"}, {"id", 1}};
    reply["result"]["value"] = {{"amount", balance->amount},
                                {"decimals", balance->decimals},
                                {"uiAmountString", balance->uiAmountString}};
    std::string again;
    try {
        again = reply.dump();
    } catch (const engine::Json::exception&) {
        return 0; // a text that is not UTF-8 is read as it is but cannot be written as JSON
    }
    const auto reread = ui::TokenBalanceRpc::ReadReply(again, failure);
    fuzz::Check(reread && reread->amount == balance->amount && reread->decimals == balance->decimals &&
                    reread->uiAmountString == balance->uiAmountString,
                "a balance put back into a reply reads back the same");
    return 0;
}
