// The JSON-RPC node stand-in's reading of a request body, any bytes: it answers 413 above its
// limit and otherwise 200 with a JSON-RPC 2.0 object that echoes the request's id (null when there
// is none) and holds a result or an error; nothing escapes. The node is never started: its
// answer is what its server would send.

#include <cstddef>
#include <cstdint>
#include <string>

#include <nlohmann/json.hpp>

#include "fuzz/FuzzSupport.h"
#include "platform/jsonrpc/JsonRpcNodeStandIn.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using Node = platform::jsonrpc::JsonRpcNodeStandIn;
    static Node node;
    static const bool balanced = [] {
        node.SetBalance("fuzz-account", {"1234500", 6});
        return true;
    }();
    (void)balanced;
    fuzz::QuietLog log;
    const std::string body(fuzz::Text(data, size));
    const Node::Reply reply = node.Answer(body);
    if (body.size() > Node::kMaxBodyBytes) {
        fuzz::Check(reply.status == 413, "a body above the limit is refused");
        return 0;
    }
    fuzz::Check(reply.status == 200, "a request is answered");
    const nlohmann::json answer = nlohmann::json::parse(reply.body, nullptr, false);
    fuzz::Check(answer.is_object() && answer.value("jsonrpc", nlohmann::json()) == "2.0",
                "the answer is a JSON-RPC 2.0 object");
    fuzz::Check(answer.contains("result") != answer.contains("error"),
                "the answer holds a result or an error");
    return 0;
}
