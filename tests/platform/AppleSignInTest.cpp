#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bench/AllocationCounter.h"
#include "platform/signin/AppleSignIn.h"

namespace {

// The pump runs every frame: with nothing queued it costs no allocation.
TEST(AppleSignInPump, AnUpdateWithNothingQueuedAllocatesNothing) {
    platform::AppleSignIn apple;
    apple.Revoke("warm-up");
    apple.Update();
    const std::uint64_t before = bench::AllocationCount();
    for (int frame = 0; frame < 10; ++frame)
        apple.Update();
    EXPECT_EQ(bench::AllocationCount(), before);
}

// What a callback queues while the pump runs waits for the next pump; the rest run in order.
TEST(AppleSignInPump, ACallbackQueuedWhilePumpingWaitsForTheNextPump) {
    platform::AppleSignIn apple;
    std::vector<std::string> seen;
    apple.SetCredentialsRevokedCallback([&](const std::string& text) {
        seen.push_back(text);
        if (text == "first")
            apple.Revoke("queued by the first");
    });
    apple.Revoke("first");
    apple.Revoke("second");
    apple.Update();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(apple.PendingCallbacks(), 1u);
    apple.Update();
    EXPECT_EQ(seen, (std::vector<std::string>{"first", "second", "queued by the first"}));
    EXPECT_EQ(apple.PendingCallbacks(), 0u);
}

} // namespace
