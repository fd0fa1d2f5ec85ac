// The wallet address checks of the auth scene: the realtime database's record of an address (any
// text) is judged free or taken for a player without raising, an empty player id never owns a
// record, and a record naming the player as a text value is always free for that player. The
// address form check takes any text.

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "engine/json/JsonUtility.h"
#include "flow/auth/WalletCreationState.h"
#include "fuzz/FuzzSupport.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog log;
    using flow::auth::WalletCreationState;
    const std::string input(fuzz::Text(data, size));
    const std::string userId = input.size() > 1 ? input.substr(0, static_cast<std::size_t>(input[0]) % 8) : "";
    const std::string record = input.size() > 1 ? input.substr(1) : input;
    const bool free = WalletCreationState::IsRecordFreeFor(record, userId);
    fuzz::Check(!free || !userId.empty() || record.empty(), "an empty id owns no record");
    if (userId.empty())
        fuzz::Check(!WalletCreationState::IsRecordFreeFor(std::nullopt, userId), "an empty id owns nothing");
    else {
        std::string own;
        try {
            own = engine::Json{{"user", userId}}.dump();
        } catch (const engine::Json::exception&) {
            return 0; // an id that is not UTF-8 cannot be written as JSON
        }
        fuzz::Check(WalletCreationState::IsRecordFreeFor(own, userId), "the player's own record is free");
    }
    (void)WalletCreationState::IsAddressText(input);
    return 0;
}
