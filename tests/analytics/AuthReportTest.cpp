// The sign-in report: every outcome goes to analytics, failures to attribution too, and the first
// completed sign-in on the device goes to attribution exactly once.

#include <gtest/gtest.h>

#include "analytics/AuthReport.h"
#include "engine/object/GameObject.h"
#include "tests/analytics/AnalyticsFixture.h"

namespace {

using analytics::AuthReport;
using analytics_test::AnalyticsTest;
using analytics_test::Param;
using net::AuthenticateStatus;
using net::AuthenticateVariant;
using Strings = std::vector<std::string>;

// Places the report component in the fixture's engine and reads what reached the analytics and
// attribution services.
class AuthReportTest : public AnalyticsTest {
protected:
    // Adding the component to the new object also enables it, and enabling stores the first
    // sign-in flag if there is none yet.
    AuthReport& Place() {
        engine::GameObject& holder = engine.CreateObject("AuthReport");
        return holder.AddComponent<AuthReport>();
    }
    std::vector<std::string> AttributionNames() {
        std::vector<std::string> names;
        for (const auto& event : AttributionSdk().Events())
            names.push_back(event.name);
        return names;
    }
};

// Two completed sign-ins in a row: both reach analytics, but only the first reaches attribution,
// because it sets the stored flag.
TEST_F(AuthReportTest, TheFirstCompletedSignInGoesToAttributionOnceAndEveryOneToAnalytics) {
    AuthReport& report = Place();
    // The default of -1 tells a stored 0 from a key that does not exist.
    EXPECT_EQ(Prefs().GetInt(AuthReport::kFirstSignInFlagKey, -1), 0) << "created at enable";
    report.OnAuthenticated(AuthenticateStatus::Completed, AuthenticateVariant::Anonymously, "u1");
    EXPECT_EQ(AttributionNames(), Strings({AuthReport::kFirstSignInEvent}));
    EXPECT_EQ(Param(AttributionSdk().Events()[0], AuthReport::kVariantKey), "Anonymously");
    EXPECT_EQ(Prefs().GetInt(AuthReport::kFirstSignInFlagKey, 0), 1);
    ASSERT_EQ(SentNames(), Strings({AuthReport::kSignInCompletedEvent}));
    EXPECT_EQ(Param(Sdk().Events()[0], AuthReport::kVariantKey), "Anonymously");

    report.OnAuthenticated(AuthenticateStatus::Completed, AuthenticateVariant::WithGoogle, "u1");
    EXPECT_EQ(AttributionNames().size(), 1u) << "never reported as a first sign-in again";
    EXPECT_EQ(SentNames().size(), 2u);
    EXPECT_EQ(Param(Sdk().Events()[1], AuthReport::kVariantKey), "WithGoogle");
}

// Runs the same checks on both services, as a sign-in that did not complete must arrive at each
// with the same name and parameters.
TEST_F(AuthReportTest, AnOutcomeThatDidNotCompleteGoesToBothWithStatusAndVariant) {
    AuthReport& report = Place();
    report.OnAuthenticated(AuthenticateStatus::Canceled, AuthenticateVariant::WithGoogle, "");
    ASSERT_EQ(AttributionNames(), Strings({AuthReport::kSignInNotCompletedEvent}));
    ASSERT_EQ(SentNames(), Strings({AuthReport::kSignInNotCompletedEvent}));
    for (const auto* event : {&AttributionSdk().Events()[0], &Sdk().Events()[0]}) {
        EXPECT_EQ(Param(*event, AuthReport::kStatusKey), "Canceled");
        EXPECT_EQ(Param(*event, AuthReport::kVariantKey), "WithGoogle");
    }
    // A canceled attempt leaves the flag at 0, so a later completed sign-in still counts as the
    // first.
    EXPECT_EQ(Prefs().GetInt(AuthReport::kFirstSignInFlagKey, 0), 0);
}

// Tries 2 as well as 1, so a check for exactly 1 would fail here.
TEST_F(AuthReportTest, AStoredFlagOtherThanZeroCountsAsReported) {
    for (int stored : {1, 2}) {
        AttributionSdk().Clear();
        // Stored before the component is placed, so that enabling finds a flag and must leave its
        // value alone.
        Prefs().SetInt(AuthReport::kFirstSignInFlagKey, stored);
        AuthReport& report = Place();
        EXPECT_EQ(report.FirstSignInReported(), stored);
        report.OnAuthenticated(AuthenticateStatus::Completed, AuthenticateVariant::WithApple, "u");
        // The stored value is printed on failure to tell which pass it was.
        EXPECT_TRUE(AttributionSdk().Events().empty()) << stored;
    }
}

} // namespace
