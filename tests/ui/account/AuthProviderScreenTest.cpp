// The sign-in provider screen: the provider buttons the device supports, the busy state after a
// press, the presentation (with or without its onboarding page, the prize pool), and the notice
// that an e-mail provider is not allowed.

#include <gtest/gtest.h>

#include "net/FirebaseRemoteConfigService.h"
#include "tests/ui/account/AccountWorld.h"
#include "ui/account/AuthProviderScreen.h"
#include "ui/widgets/BulletPointsSwitcher.h"

namespace {

using account_test::AccountTest;
using ui::account::AuthProviderScreen;
using ui::account::BadUserProviderComponent;

// Holds a provider screen wired by hand from bare objects, so each test decides how many
// presentation pages exist and which providers the device offers. A test installs the sign-in
// actions and the lottery text first, then calls Build, then one of the screen's Show methods. The
// helpers read the result from the objects' active flags, that is, from what a player would see.
class AuthProviderScreenTest : public AccountTest {
protected:
    // Makes a new screen on a new root at each call and points the fixture's screen at it, so the
    // helpers below follow the latest one. With zero pages the presentation has nothing to show,
    // which suits tests that care about the providers alone.
    AuthProviderScreen& Build(int pages) {
        engine::GameObject& root = Object("Providers");
        screen = &root.AddComponent<AuthProviderScreen>();
        auto& content = Part<ui::BaseComponent>("Content", root);
        screen->authContent = &content;
        screen->appleButton = &Button("Apple", content.gameObject());
        screen->googleButton = &Button("Google", content.gameObject());
        screen->emailButton = &Button("Email", content.gameObject());
        screen->signInTooltip = &Text("Notice", content.gameObject());
        auto& notice = Part<BadUserProviderComponent>("BadMail", root);
        notice.description = &Text("Description", notice.gameObject());
        notice.mailText = &Text("Mail", notice.gameObject());
        notice.continueButtons = {&ButtonPart("Ok", notice.gameObject()), &ButtonPart("Close", notice.gameObject())};
        screen->badUserMail = &notice;
        screen->prizePoolText = &Text("Prize", root);
        // Every page gets its own switcher with three dots, whatever the number of pages. A test
        // can then tell dots hidden because a page was left out from dots that were never there.
        for (int i = 0; i < pages; ++i) {
            auto& page = ButtonPart("Page" + std::to_string(i), root);
            auto& bullets = page.gameObject().CreateChild("Bullets").AddComponent<ui::BulletPointsSwitcher>();
            for (int b = 0; b < 3; ++b) {
                engine::GameObject& dot = bullets.gameObject().CreateChild("Dot");
                auto& bullet = dot.AddComponent<ui::BulletPointComponent>();
                bullet.activeState = &dot.CreateChild("On");
                bullet.inactiveState = &dot.CreateChild("Off");
                bullets.bulletPointComponents.emplace_back(&bullet);
            }
            screen->presentationPages.emplace_back(&page);
        }
        return *screen;
    }
    // Hands the text over unparsed, as if it had just been fetched, so malformed text can be tried
    // as well.
    static void SetLottery(const std::string& text) {
        net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues({{"runner_lottery_config", text}});
    }
    static bool Shown(const engine::Button& button) { return button.gameObject().activeSelf(); }
    // Counts the dots on show, lit or not. The number should match the pages in the round, not the
    // page reached.
    static int ShownBullets(const ui::ButtonComponent& page) {
        int shown = 0;
        for (const auto& dot : page.gameObject().GetComponentInChildren<ui::BulletPointsSwitcher>(true)->bulletPointComponents)
            shown += dot->gameObject().activeSelf() ? 1 : 0;
        return shown;
    }
    // Returns all visible indexes in ascending order rather than the first one, so two pages left
    // up together fail the comparison.
    std::vector<int> VisiblePages() const {
        std::vector<int> shown;
        for (std::size_t i = 0; i < screen->presentationPages.size(); ++i)
            if (screen->presentationPages[i]->gameObject().activeSelf())
                shown.push_back(static_cast<int>(i));
        return shown;
    }
    // Presses the first visible page and returns at once. The press itself changes which page is
    // visible: after page 0 gives way to page 2, a loop that went on would reach page 2 and tap it
    // in the same call.
    void TapPage() {
        for (const auto& page : screen->presentationPages)
            if (page->gameObject().activeSelf()) {
                page->button->Press();
                return;
            }
        // ADD_FAILURE doesn't stop the test; it marks it as failed and lets the caller go on.
        ADD_FAILURE() << "no page on show";
    }

    AuthProviderScreen* screen = nullptr;
};

TEST_F(AuthProviderScreenTest, OffersOnlyTheSupportedProvidersAndNeverEmail) {
    const struct {
        bool apple, google;
    } cases[] = {{false, false}, {true, false}, {false, true}, {true, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << "apple " << c.apple << ", google " << c.google);
        auto actions = InstallActions();
        actions->apple = c.apple;
        actions->google = c.google;
        AuthProviderScreen& built = Build(0);
        built.ShowAuthScreen();
        EXPECT_TRUE(built.authContent->gameObject().activeSelf());
        EXPECT_EQ(Shown(*built.appleButton), c.apple);
        EXPECT_EQ(Shown(*built.googleButton), c.google);
        EXPECT_FALSE(Shown(*built.emailButton));
        // The notice must carry both links, so each is searched for separately and the wording
        // around them can change freely.
        EXPECT_NE(built.signInTooltip->text().find("privacy-policy"), std::string::npos);
        EXPECT_NE(built.signInTooltip->text().find("terms-of-service"), std::string::npos);
    }
}

TEST_F(AuthProviderScreenTest, APressDisablesTheButtonsUntilTheProvidersAreShownAgain) {
    auto actions = InstallActions();
    Build(0).ShowAuthScreen();
    ASSERT_TRUE(screen->googleButton->Press());
    // The installed actions record a provider's name per request, so this list shows both which
    // request went out and that there was just one.
    EXPECT_EQ(actions->calls, std::vector<std::string>({"google"}));
    EXPECT_FALSE(screen->appleButton->interactable());
    EXPECT_FALSE(screen->googleButton->Press()) << "a disabled button does nothing";
    EXPECT_FALSE(screen->appleButton->Press());
    EXPECT_EQ(actions->calls.size(), 1u);

    // Showing the providers again is what enables the buttons. The Apple press after it must add a
    // second entry to the same list.
    screen->ShowBadProviderScreen();
    EXPECT_TRUE(screen->appleButton->interactable());
    screen->appleButton->Press();
    EXPECT_EQ(actions->calls, std::vector<std::string>({"google", "apple"}));
}

// InstallActions is deliberately not called here, so the screen has no service to ask and must
// hide both buttons.
TEST_F(AuthProviderScreenTest, WithoutASignInServiceNoProviderIsOffered) {
    engine::LogCapture log;
    Build(0).ShowAuthScreen();
    EXPECT_FALSE(Shown(*screen->appleButton));
    EXPECT_FALSE(Shown(*screen->googleButton));
}

TEST_F(AuthProviderScreenTest, ThePresentationLeavesOutTheOnboardingPageWhenAskedAndShowsThePrizePool) {
    InstallActions();
    // Place ranges include both ends: places 1 to 3 pay 3 x 100 = 300 and places 4 to 10 pay 7 x
    // 50 = 350, which gives the 650 expected below.
    SetLottery(R"({"ShowOnboarding":false,"Rewards":[{"PlaceRange":{"From":1,"To":3},"Reward":100},)"
               R"({"PlaceRange":{"From":4,"To":10},"Reward":50}]})");
    Build(3);
    // The second round shows that a finished presentation starts over at page 0 and hides the
    // providers again.
    for (int round = 0; round < 2; ++round) {
        screen->ShowPresentationScreen();
        EXPECT_EQ(screen->prizePoolText->text(), "650 TRVK");
        EXPECT_EQ(VisiblePages(), std::vector<int>({0}));
        EXPECT_EQ(ShownBullets(*screen->presentationPages[0]), 2);
        EXPECT_FALSE(screen->authContent->gameObject().activeSelf());
        TapPage();
        EXPECT_EQ(VisiblePages(), std::vector<int>({2})) << "the second page is left out";
        EXPECT_EQ(ShownBullets(*screen->presentationPages[2]), 2);
        TapPage();
        EXPECT_TRUE(VisiblePages().empty());
        EXPECT_TRUE(screen->authContent->gameObject().activeSelf());
        EXPECT_TRUE(screen->googleButton->interactable());
    }

    // The same screen is used without a rebuild, so the new setting has to be picked up when the
    // presentation starts. Page 1 then follows page 0 and the count returns to three.
    SetLottery(R"({"ShowOnboarding":true,"Rewards":[]})");
    screen->ShowPresentationScreen();
    TapPage();
    EXPECT_EQ(VisiblePages(), std::vector<int>({1}));
    EXPECT_EQ(screen->PageCount(), 3u);
}

TEST_F(AuthProviderScreenTest, AnUnreadableLotteryOrNoPagesStillLeadToTheProviders) {
    InstallActions();
    engine::LogCapture log;
    // Text that can't be parsed counts as no prizes and is logged once. With no pages either, the
    // presentation goes straight on to the providers.
    SetLottery("{not json");
    Build(0).ShowPresentationScreen();
    EXPECT_EQ(screen->prizePoolText->text(), "0 TRVK");
    EXPECT_TRUE(screen->authContent->gameObject().activeSelf());
    EXPECT_EQ(economy_test::CountContaining(log, "cannot be read"), 1);
}

TEST_F(AuthProviderScreenTest, TheNotAllowedNoticeNamesTheProviderPartAndClosesOnContinue) {
    InstallActions();
    Build(0);
    BadUserProviderComponent& notice = *screen->badUserMail;
    const struct {
        const char* mail;
        // The provider is the part between the first and the second at sign: "a@b@c" gives "b".
        // Without an at sign it is empty, and the mail is still shown as given.
        const char* provider;
    } cases[] = {{"player@mail.example", "mail.example"}, {"a@b@c", "b"}, {"no-at-sign", ""}, {"", ""}};
    for (const auto& c : cases) {
        EXPECT_EQ(BadUserProviderComponent::ProviderPart(c.mail), c.provider) << c.mail;
        notice.Init(c.mail);
        EXPECT_EQ(notice.mailText->text(), c.mail);
    }
    notice.Init("player@mail.example");
    EXPECT_NE(notice.description->text().find("@mail.example"), std::string::npos);

    // Nobody signed in: the notice names no provider instead of failing.
    screen->ShowBadProviderScreen();
    EXPECT_TRUE(notice.gameObject().activeSelf());
    EXPECT_EQ(notice.mailText->text(), "");
    // Index 1 is the Close button from Build. Either entry of continueButtons is meant to end the
    // notice; this presses the second.
    notice.continueButtons[1]->button->Press();
    EXPECT_FALSE(notice.gameObject().activeSelf());
    EXPECT_TRUE(screen->authContent->gameObject().activeSelf());
    EXPECT_TRUE(screen->appleButton->interactable());
}

} // namespace
