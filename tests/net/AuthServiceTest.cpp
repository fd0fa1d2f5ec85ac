// The hosted authentication service on the stand-in: status transitions for every variant, the
// order dependents-then-event, the argument-less Apple sign-in without a held user, ID tokens
// (always refreshed; failure paths), sign-out, and the bootstrap's fan-out to its participants.

#include <gtest/gtest.h>

#include "engine/log/Log.h"
#include "engine/text/EnumNames.h"
#include "engine/text/Format.h"
#include "net/FirebaseAppService.h"
#include "net/FirebaseAuthService.h"
#include "platform/PlatformFixture.h"
#include "platform/app/AppBootstrap.h"
#include "platform/auth/IdToken.h"
#include "platform/auth/ProviderToken.h"

namespace {

using net::AuthenticateStatus;
using net::AuthenticateVariant;
using platform::Outcome;

// Writes each call into a list it does not own. The fixture points it at the same list its event
// listener uses, so the position of the lines shows who was told first. The pointer must be set
// before the first notification, as StartService uses it without a null check.
struct Journal : net::IAuthenticatedDependent {
    std::vector<std::string>* lines = nullptr;
    void StartService(bool status, const std::string& userAuthId) override {
        lines->push_back(std::string("dependent ") + (status ? "true" : "false") + " [" + userAuthId + "]");
    }
};

// Every test drives the one shared service instance through its public calls and then compares the
// text lines that the dependent and the event listener left behind.
class AuthServiceTest : public platform_testing::PlatformTest {
protected:
    // The base fixture comes first because the tests need its engine and platform. The service
    // gets shared pointers, so a test may still change the settings or replace the content of the
    // dependents list after this has run, as long as it does so before the call that reads them.
    void SetUp() override {
        PlatformTest::SetUp();
        dependent.lines = &lines;
        service = &net::FirebaseAuthService::Instance();
        dependents = std::make_shared<net::FirebaseAuthService::Dependents>(
            net::FirebaseAuthService::Dependents{&dependent});
        settings = std::make_shared<net::AuthSettings>();
        service->Construct(dependents, settings);
        // The listener writes to the same list as the dependent. A completed anonymous sign-in of
        // user u therefore leaves "dependent true [u]" followed by "event Completed Anonymously
        // [u]".
        service->AddAuthenticatedEvent(net::AuthenticatedListener::From(
            [this](AuthenticateStatus status, AuthenticateVariant variant, const std::string& id) {
                lines.push_back("event " + std::string(net::ToString(status)) + " " +
                                std::string(net::ToString(variant)) + " [" + id + "]");
            }));
    }

    platform::HostedAuth& Hosted() { return Platform().Auth(); }

    // Runs frames until the next outcome has been notified.
    void Finish() {
        // One outcome makes two lines, one from the dependent and one from the event, hence the
        // wait for two more than now. Call it only while the outcome is still pending: lines
        // already written count as earlier ones, and the wait would run to its limit of 20.
        // Reaching the limit is not reported here; it shows in the caller's next check.
        const std::size_t before = lines.size();
        engine->RunUntil([&] { return lines.size() >= before + 2; }, 20);
    }

    engine::LogCapture log;
    std::vector<std::string> lines;
    Journal dependent;
    net::FirebaseAuthService* service = nullptr;
    std::shared_ptr<net::FirebaseAuthService::Dependents> dependents;
    std::shared_ptr<net::AuthSettings> settings;
};

TEST_F(AuthServiceTest, CanceledAndFailedSignInsOfEveryVariantNotifyWithAnEmptyId) {
    service->CheckAndFixDependencies(false);
    ASSERT_TRUE(service->IsReady()) << "the client is taken whatever the check said";
    EXPECT_EQ(service->Status(), AuthenticateStatus::None) << "no anonymous sign-in unless the settings ask";
    const struct {
        std::function<void()> start;
        const char* operation;
        const char* variant;
    } variants[] = {
        {[&] { service->SignInAnonymously(); }, "SignInAnonymously", "Anonymously"},
        {[&] { service->SignInWithEmail("a@b.test", "secret1"); }, "SignInWithEmailAndPassword", "WithEmail"},
        {[&] { service->SignInWithGoogle("t", ""); }, "SignInWithCredential", "WithGoogle"},
        {[&] { service->SignInWithFacebook("ignored", "t"); }, "SignInWithCredential", "WithFacebook"},
        {[&] { service->SignInWithApple("t", "n", "c"); }, "SignInWithCredential", "WithApple"},
    };
    // Five variants with two outcomes each make ten rounds on the same service, so a round also
    // shows that the previous failure does not block the next sign-in.
    for (const auto& v : variants) {
        for (auto [outcome, status] :
             {std::pair{Outcome::Cancel(), "Canceled"}, std::pair{Outcome::Fault("x"), "Faulted"}}) {
            lines.clear();
            // The outcome has to be scripted before the sign-in starts, as it is meant for the
            // next call of that operation.
            Hosted().script().Push(v.operation, outcome);
            v.start();
            Finish();
            // For a canceled Google sign-in the list must be exactly "dependent false []" and then
            // "event Canceled WithGoogle []". The comparison covers the order and the count, so a
            // second notification would fail it too, provided it came by then.
            EXPECT_EQ(lines, (std::vector<std::string>{"dependent false []", "event " + std::string(status) +
                                                                                 " " + v.variant + " []"}))
                << v.variant;
        }
    }
    EXPECT_FALSE(service->IsAuthenticated());
}

TEST_F(AuthServiceTest, CompletedSignInsAndTheStatusWhileANewOneRuns) {
    // The setting must be in place before the check, because the check is what starts the
    // anonymous sign-in; no sign-in is called for here.
    settings->isAnonymous = true;
    service->CheckAndFixDependencies(true);
    Finish();
    ASSERT_TRUE(service->IsAuthenticated());
    const std::string id = service->CurrentUser()->userId;
    EXPECT_EQ(lines, (std::vector<std::string>{"dependent true [" + id + "]",
                                               "event Completed Anonymously [" + id + "]"}));

    // No frame runs between this call and the next line, so the status seen there is the one left
    // by the anonymous sign-in.
    service->SignInWithGoogle(platform::ProviderToken::Make("google.com", "g1", "p"), "");
    EXPECT_TRUE(service->IsAuthenticated()) << "a credential sign-in keeps the status until its outcome";
    Finish();
    EXPECT_TRUE(service->IsAuthenticated());
    service->SignInAnonymously();
    EXPECT_FALSE(service->IsAuthenticated()) << "an anonymous sign-in clears it at once";
    Finish();

    // Removes the lines of the three sign-ins, so that anything found after the sign-out must come
    // from the sign-out itself.
    lines.clear();
    service->SignOut();
    EXPECT_TRUE(lines.empty()) << "sign-out tells nobody";
    EXPECT_FALSE(service->IsAuthenticated());
    bool failed = false;
    // No frames are run before the flag is read, so a failure delivered in a later frame would not
    // be seen. The success callback fails the test if it is called.
    service->GetIdToken([](const std::string&) { ADD_FAILURE(); }, [&] { failed = true; });
    EXPECT_TRUE(failed) << "without a sign-in the failure comes within the call";
}

TEST_F(AuthServiceTest, TheArgumentLessAppleSignInWithoutAHeldUserIsAFault) {
    service->CheckAndFixDependencies(true);
    // This form answers within the call, so the lines are compared at once and Finish is not used;
    // it would wait for two more lines that do not come.
    service->SignInWithApple();
    EXPECT_EQ(lines, (std::vector<std::string>{"dependent false []", "event Faulted WithApple []"}));
    ASSERT_EQ(Settle(Hosted().SignInAnonymouslyAsync()).Status(), platform::OpStatus::Completed);
    lines.clear();
    service->SignInWithApple();
    const std::string id = Hosted().CurrentUserId();
    EXPECT_EQ(lines, (std::vector<std::string>{"dependent true [" + id + "]",
                                               "event Completed WithApple [" + id + "]"}));
}

TEST_F(AuthServiceTest, IdTokensAreRefreshedEachTimeAndFailuresCallOnlyTheFailure) {
    settings->isAnonymous = true;
    service->CheckAndFixDependencies(true);
    Finish();
    std::vector<std::string> tokens;
    int failures = 0;
    // Each request gets three frames to be answered, and exactly one of the two callbacks is
    // expected to leave a trace: a token in the list or a higher failure count.
    auto ask = [&] {
        service->GetIdToken([&](const std::string& token) { tokens.push_back(token); }, [&] { ++failures; });
        engine->RunFrames(3);
    };
    ask();
    ask();
    ASSERT_EQ(tokens.size(), 2u);
    // Two requests and two tokens issued mean that the second answer was not the first token
    // handed out again. The call journal confirms that both asked for a refresh.
    EXPECT_EQ(Hosted().TokensIssued(), 2u);
    EXPECT_EQ(Hosted().Calls().Count("GetIdToken refresh"), 2u);
    platform::IdToken::Verify(
        tokens[1], platform_testing::TestKeys().publicPem, "runner-test",
        std::chrono::duration_cast<std::chrono::seconds>(engine->Clock().UtcNow().time_since_epoch())
            .count());
    // The two outcomes are used up in the order they were pushed: the first request meets the
    // fault, the second the cancellation. Both end in the failure callback, so the count reaches 2
    // and the token list stays at 2.
    Hosted().script().Push("GetIdToken", Outcome::Fault("backend down"));
    Hosted().script().Push("GetIdToken", Outcome::Cancel());
    ask();
    ask();
    EXPECT_EQ(failures, 2);
    EXPECT_EQ(tokens.size(), 2u);
    EXPECT_TRUE(log.Contains("backend down", engine::LogKind::Error));
    for (const std::string& token : tokens)
        EXPECT_FALSE(log.Contains(token)) << "no token in the log";
}

TEST_F(AuthServiceTest, ADependentThatThrowsEndsTheNotification) {
    struct Thrower : net::IAuthenticatedDependent {
        void StartService(bool, const std::string&) override { throw std::runtime_error("dependent broke"); }
    } thrower;
    std::vector<std::string> second;
    Journal after;
    // The list is reached through the shared pointer, so replacing its content after Construct
    // changes whom the service notifies. The fixture's own dependent drops out here, which leaves
    // the event as the only possible source of a line in the fixture's list.
    after.lines = &second;
    *dependents = {&thrower, &after};
    service->CheckAndFixDependencies(true);
    // The Apple sign-in without arguments notifies inside the call, so the exception comes
    // straight out to the caller and can be expected here.
    EXPECT_THROW(service->SignInWithApple(), std::runtime_error);
    EXPECT_TRUE(second.empty()) << "later dependents are not called";
    EXPECT_TRUE(lines.empty()) << "and the event is not raised";
}

struct Participant : net::IFirebaseDependent {
    // A failing participant records its call before it throws, so the journal still proves that it
    // was reached.
    Participant(std::vector<std::string>* journal, std::string label, bool failing = false)
        : calls(journal), name(std::move(label)), fails(failing) {}
    std::vector<std::string>* calls = nullptr;
    std::string name;
    bool fails = false;
    void CheckAndFixDependencies(bool available) override {
        calls->push_back(name + (available ? " available" : " unavailable"));
        if (fails)
            throw std::runtime_error(name + " failed");
    }
};

TEST_F(AuthServiceTest, TheBootstrapTellsItsParticipantsInOrderAndStopsAtAFailure) {
    for (auto [status, word] : {std::pair{platform::DependencyStatus::Available, "available"},
                                std::pair{platform::DependencyStatus::UnavailableMissing, "unavailable"}}) {
        // Each round starts a new engine, and the status is set before any frame runs, so the
        // check of that round already answers with it.
        StartEngine();
        Platform().Bootstrap().SetStatus(status);
        std::vector<std::string> calls;
        // Only the second participant throws. The third is there to be left out: its name must not
        // appear in the calls, whichever status was answered.
        Participant first(&calls, "first"), second(&calls, "second", true), third(&calls, "third");
        auto& app = net::FirebaseAppService::Instance();
        app.Register(first);
        app.Register(second);
        app.Register(third);
        engine::LogCapture capture;
        engine->RunUntil([&] { return !calls.empty(); }, 10);
        // Readiness follows the check's answer alone; the exception from the second participant
        // does not take it back.
        EXPECT_EQ(app.IsReady(), status == platform::DependencyStatus::Available);
        EXPECT_EQ(calls,
                  (std::vector<std::string>{std::string("first ") + word, std::string("second ") + word}));
        // The exception ends up in the log and does not leave the frame, otherwise the RunUntil
        // above would not have returned.
        EXPECT_TRUE(capture.Contains("second failed"));
        engine->RunFrames(3);
        EXPECT_EQ(calls.size(), 2u) << "the fan-out runs once";
    }
}

// The participants hear at the end of the very frame in which the check's answer arrived, however
// many frames the check takes.
TEST_F(AuthServiceTest, TheBootstrapTellsItsParticipantsInTheFrameTheCheckFinished) {
    for (std::uint32_t checkFrames : {1u, 3u}) {
        SCOPED_TRACE("the check takes " + std::to_string(checkFrames) + " frames");
        StartEngine();
        // The scripted success carries the number of frames the check takes, so the same loop
        // below covers an answer after one frame and one after three.
        Platform().Bootstrap().script().Push("CheckAndFixDependencies",
                                             platform::Outcome::Success(checkFrames));
        std::vector<std::string> calls;
        Participant first(&calls, "first"), second(&calls, "second");
        auto& app = net::FirebaseAppService::Instance();
        app.Register(first);
        app.Register(second);
        std::uint32_t frames = 0;
        // Frames run singly so that the state can be checked between them. As soon as the check
        // counts as finished no further frame runs, and the calls must already be there;
        // participants told one frame late would fail. The limit of ten keeps a check that never
        // finishes from hanging the test.
        while (!app.CheckFinished() && frames < 10) {
            EXPECT_TRUE(calls.empty()) << "after frame " << frames;
            EXPECT_FALSE(app.IsReady());
            engine->RunFrames(1);
            ++frames;
        }
        ASSERT_TRUE(app.CheckFinished());
        EXPECT_EQ(calls, (std::vector<std::string>{"first available", "second available"}));
    }
}

// The outcome's debug line: the success line, or an error line naming the status.
TEST_F(AuthServiceTest, TheBootstrapLogsItsOutcomeWithTheStatusByName) {
    // The empty name belongs to the available case, whose branch does not use it.
    for (auto [status, name] :
         {std::pair{platform::DependencyStatus::Available, ""},
          std::pair{platform::DependencyStatus::UnavailableMissing, "UnavailableMissing"},
          std::pair{platform::DependencyStatus::UnavailableUpdaterequired, "UnavailableUpdaterequired"}}) {
        SCOPED_TRACE(engine::EnumToText(status));
        StartEngine();
        Platform().Bootstrap().SetStatus(status);
        engine::LogCapture capture;
        auto& app = net::FirebaseAppService::Instance();
        // Waits on the service's own flag, since no participant is registered in this test whose
        // call could mark the end.
        engine->RunUntil([&] { return app.CheckFinished(); }, 10);
        ASSERT_TRUE(app.CheckFinished());
        if (status == platform::DependencyStatus::Available) {
            EXPECT_TRUE(capture.Contains(std::string(net::FirebaseAppService::kReadyHeader) + " : " +
                                             net::FirebaseAppService::kReadyMessage,
                                         engine::LogKind::Plain))
                << capture.AllText();
            EXPECT_EQ(capture.Count(engine::LogKind::Error), 0u);
        } else {
            // The expected line is built from the service's own format constant, so only the
            // status name is fixed here. The success message must be absent as well, so that one
            // outcome does not leave both lines.
            EXPECT_TRUE(capture.Contains(engine::Format(net::FirebaseAppService::kFailedFormat, name),
                                         engine::LogKind::Error))
                << capture.AllText();
            EXPECT_FALSE(capture.Contains(net::FirebaseAppService::kReadyMessage));
        }
    }
}

} // namespace
