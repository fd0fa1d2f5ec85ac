// The banned-user notice: hidden until shown, and the support mail its contact button opens, with
// every field escaped and a remote address that could add mail fields left out.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "engine/app/Application.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "net/ConnectionService.h"
#include "net/FirebaseRemoteConfigService.h"
#include "tests/data/economy/EconomyFixture.h"
#include "ui/screens/UserBannedScreen.h"

namespace {

using ui::UserBannedScreen;

// Tests the notice in two ways: by pressing its contact button and reading the URLs the
// application was asked to open, and by calling MailLink and inspecting the text. The address
// comes from remote config, the user id from the stats response, and season mode from the base
// fixture. MailLink reflects the state at the time of the call, so each test sets these inputs
// first.
class UserBannedScreenTest : public economy_test::EconomyTest {
protected:
    UserBannedScreenTest() {
        auto root = engine.CreateTemplate("Banned");
        root->AddComponent<engine::RectTransform>();
        auto& screen = root->AddComponent<UserBannedScreen>();
        screen.contact =
            &engine::CreateUiObject(*root, "Contact").gameObject().AddComponent<engine::Button>();
        placed = &engine.Instantiate(screen);
    }

    static void SetAddress(std::string address) {
        net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues(
            {{"runner_support_mail", std::move(address)}});
    }
    static void SetUserId(std::string id) {
        net::SecureGetStatsResponse response;
        // result is optional and starts empty, so it has to be filled before user_id can be
        // assigned.
        response.result.emplace();
        response.result->user_id = std::move(id);
        net::ConnectionService::Instance().UpdateStatsResponse(response);
    }
    const std::vector<std::string>& Opened() { return App().OpenedUrls(); }

    UserBannedScreen* placed = nullptr;
};

bool Contains(const std::string& text, const std::string& part) {
    return text.find(part) != std::string::npos;
}

TEST_F(UserBannedScreenTest, StaysHiddenUntilShownAndEachPressOpensOneDraft) {
    EXPECT_FALSE(placed->gameObject().activeSelf());
    SetAddress("support@example.com");
    placed->Show();
    EXPECT_TRUE(placed->gameObject().activeSelf());
    engine.Step(1.0 / 60.0); // bound at start
    EXPECT_EQ(placed->contact->onClick().ListenerCount(), 1u);
    placed->contact->Press();
    // The second press shows that the button stays bound and builds the same link again.
    placed->contact->Press();
    ASSERT_EQ(Opened().size(), 2u);
    EXPECT_EQ(Opened()[0], Opened()[1]);
    EXPECT_TRUE(Opened()[0].starts_with("mailto:support@example.com?subject=Banned%20account&body="));
}

TEST_F(UserBannedScreenTest, TheUserIdLineIsAddedOnlyInSeasonMode) {
    SetAddress("support@example.com");
    SetUserId("u-42");
    const std::string simple = placed->MailLink();
    EXPECT_TRUE(Contains(simple, "App%20version%20-%20"));
    EXPECT_TRUE(Contains(simple, "Device%20model%20-%20Headless%20device"));
    // The id is already set at this point, so its absence is due to the mode and not to a missing
    // value.
    EXPECT_FALSE(Contains(simple, "User%20id"));

    SeasonOn();
    const std::string season = placed->MailLink();
    EXPECT_TRUE(Contains(season, "User%20id%20-%20u-42%0a"));
    // The last three characters, the length of one escaped character such as %0a, are left out of
    // the comparison. The season link must therefore repeat the rest of the simple link and differ
    // only from its end onwards.
    EXPECT_TRUE(season.starts_with(simple.substr(0, simple.size() - 3)));
}

TEST_F(UserBannedScreenTest, EveryFieldIsEscaped) {
    SetAddress("support@example.com");
    SeasonOn();
    // The id carries the characters that separate mail fields: unescaped, its & and = would start
    // a cc field of their own.
    SetUserId("u-42&cc=intruder@example.com?x#y");
    const std::string link = placed->MailLink();
    EXPECT_TRUE(Contains(link, "u-42%26cc%3dintruder%40example.com%3fx%23y"));
    // Only the link's own separators remain.
    const std::string query = link.substr(link.find('?') + 1);
    // One & joins the subject and the body, and each of the two has one =, so a higher count would
    // mean a field value leaked a separator.
    EXPECT_EQ(std::count(query.begin(), query.end(), '&'), 1);
    EXPECT_EQ(std::count(query.begin(), query.end(), '?'), 0);
    EXPECT_EQ(std::count(query.begin(), query.end(), '='), 2);
}

TEST_F(UserBannedScreenTest, AnAddressThatIsNotOnePlainAddressIsLeftEmpty) {
    engine::LogCapture log;
    // Each address breaks the rule in its own way: empty, a query, an extra field, a line break, a
    // list. The whole address is dropped and not cut at the bad character, so the link goes
    // straight from mailto: to the query.
    for (const char* address : {"", "support@example.com?cc=intruder@example.com", "a@b.c&bcc=d@e.f",
                                "support@example.com\nBcc: x@y.z", "a@b.c, d@e.f"}) {
        SetAddress(address);
        const std::string link = placed->MailLink();
        EXPECT_TRUE(link.starts_with("mailto:?subject=")) << address;
        EXPECT_FALSE(Contains(link, "intruder")) << address;
    }
}

} // namespace
