// The game scene's reward claim: a multiplied claim credits the level money times the multiplier
// (halves to even), a plain one credits it as it is; the level money is cleared, the grant's
// statistics spot is published and the answer tells which path was taken.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "data/economy/FinanceManager.h"
#include "data/spots/SpotNames.h"
#include "data/spots/SpotService.h"
#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/loop/Engine.h"
#include "flow/SceneCtrl.h"
#include "engine/log/Log.h"
#include "catalog/EndGameType.h"
#include "catalog/LevelType.h"
#include "data/profile/Profile.h"
#include "platform/ads/AdMediation.h"
#include "services/AdsFacade.h"
#include "core/observer/ERespond.h"
#include "core/events/StreamEventType.h"
#include <vector>

namespace {

using DudirIvazidazi::Managers::FinanceManager;
using Services::Spots::SpotArgs;
using Services::Spots::SpotNames;
using Services::Spots::SpotService;

// One claim and what must come of it: the level money and multiplier go in, and the credited
// amount, the plain flag and the published spot are compared after it. The plain flag and the spot
// go together: a multiplier above one gives false and the advert spot, anything else gives true
// and the ordinary one.
struct Claim {
    const char* name;
    std::int64_t levelMoney;
    float multiplier;
    std::int64_t credited;
    bool plain;
    const char* spot;
};
// Cases print as their names, in test names and in failure reports alike.
void PrintTo(const Claim& c, std::ostream* out) {
    *out << c.name;
}

const Claim kClaims[] = {
    {"Times3", 120, 3.0f, 360, false, SpotNames::Statistic::AddRewardFromAds},
    {"HalfToEvenDown", 5, 1.5f, 7, false, SpotNames::Statistic::AddRewardFromAds}, // 5 + 2.5 -> 5 + 2
    {"HalfToEvenUp", 7, 1.5f, 11, false, SpotNames::Statistic::AddRewardFromAds},  // 7 + 3.5 -> 7 + 4
    {"NothingToMultiply", 0, 2.0f, 0, false, SpotNames::Statistic::AddRewardFromAds},
    {"ExactlyOne", 120, 1.0f, 120, true, SpotNames::Statistic::AddReward},
    {"BelowOne", 120, 0.5f, 120, true, SpotNames::Statistic::AddReward},
    {"NotANumber", 120, std::numeric_limits<float>::quiet_NaN(), 120, true, SpotNames::Statistic::AddReward},
};

class SceneCtrlClaimTest : public ::testing::TestWithParam<Claim> {
protected:
    engine::Engine engine;
    FinanceManager* finance = nullptr;
    flow::SceneCtrl* scene = nullptr;

    void SetUp() override {
        // The store and the finance manager are singletons that outlive a test, so fresh user data
        // is installed first and the manager is initialised after it.
        auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
        store.Data = std::make_unique<DudirIvazidazi::PlayerData::UserData>();
        store.Data->EnsureSections();
        finance = &FinanceManager::Instance();
        finance->Init();
        scene = &engine.CreateObject("Scene").AddComponent<flow::SceneCtrl>();
    }
};

TEST_P(SceneCtrlClaimTest, CreditsClearsAndReports) {
    const Claim& c = GetParam();
    finance->AddLevelMoney(c.levelMoney);
    // Read after the level money is added, so the difference checked later is what the claim
    // itself credited.
    const std::int64_t moneyBefore = finance->CurrentMoney();
    SpotArgs reported;
    std::string reportedKey;
    // Both spots are listened to, so a grant published under the wrong one is recorded and fails
    // on the key comparison. The key is captured by value because the loop variable is gone by the
    // time the claim runs.
    for (const char* key : {SpotNames::Statistic::AddReward, SpotNames::Statistic::AddRewardFromAds}) {
        SpotService::AddListener(
            key, engine::Listener<void(const SpotArgs&)>::From([&, key](const SpotArgs& args) {
                reportedKey = key;
                reported = args;
            }),
            0.0f);
    }
    // The expectations inside the callback would pass silently if it never ran, and the counter
    // also catches a second answer.
    int answers = 0;
    scene->ClaimReward(c.multiplier, [&](bool granted, std::int64_t amount, bool plain) {
        ++answers;
        EXPECT_TRUE(granted);
        EXPECT_EQ(amount, c.credited);
        EXPECT_EQ(plain, c.plain);
    });
    EXPECT_EQ(answers, 1);
    EXPECT_EQ(finance->CurrentMoney(), moneyBefore + c.credited);
    EXPECT_EQ(finance->CurrentLevelMoney(), 0);
    EXPECT_EQ(reportedKey, c.spot);
    // The spot carries two values, the reporting class's name and the credited amount. The size is
    // asserted first because the next lines index into the list.
    ASSERT_EQ(reported.size(), 2u);
    EXPECT_EQ(engine::As<std::string>(reported[0]), "SceneCtrl");
    EXPECT_EQ(engine::As<std::int64_t>(reported[1]), c.credited);
}

// The suffix of each test name is the row's printed name, so the names in the table must be unique
// and made of letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(Claims, SceneCtrlClaimTest, ::testing::ValuesIn(kClaims),
                         ::testing::PrintToStringParamName());


// With adverts on, a multiplied claim waits for a rewarded advert: its reward multiplies and
// credits the level money; an advert closed without reward, one that fails to show, or none
// loaded credits nothing and answers with the unmultiplied money.
class SceneCtrlAdvertClaimTest : public ::testing::Test {
protected:
    // The same id has to be given out by the source, loaded and used in the script key, or the
    // scripted outcome would not meet the advert that is shown.
    static constexpr const char* kUnit = "rewarded-unit";
    engine::Engine engine;
    FinanceManager* finance = nullptr;
    flow::SceneCtrl* scene = nullptr;
    std::shared_ptr<net::AdUnitIdSource> ids = std::make_shared<net::AdUnitIdSource>("test");
    // One call of the claim's callback. The calls are kept in a list because how many came matters
    // as much as what they said.
    struct Answer {
        bool granted;
        std::int64_t amount;
        bool plain;
    };
    std::vector<Answer> answers;

    void SetUp() override {
        auto& store = DudirIvazidazi::PlayerData::UserDataStore::Instance();
        store.Data = std::make_unique<DudirIvazidazi::PlayerData::UserData>();
        store.Data->EnsureSections();
        finance = &FinanceManager::Instance();
        finance->Init();
        // Set anew for each test, since the profile is a singleton and the last test of this
        // fixture switches adverts off.
        Project::Internal::PlayerData::Profile::Instance().EnableAds = true;
        // Replies with the unit id inside the request itself. Events that bring no callback are
        // passed over.
        ids->AddEventListener(Selvane::ChangedEventHandler::From([](Selvane::Observable*, const Selvane::ERespond& r) {
            if (r.MethOut())
                r.MethOut()(engine::Boxed(std::string(kUnit)));
        }));
        net::AdsFacade::SetAdUnitIdSource(ids);
        scene = &engine.CreateObject("Scene").AddComponent<flow::SceneCtrl>();
        // The base for the numbers below: 120 times 3 is 360 when granted, and 120 stays in place
        // when refused.
        finance->AddLevelMoney(120);
    }
    platform::AdMediation& Ads() { return engine.System<platform::AdMediation>(); }
    void Load() {
        Ads().LoadRewarded(kUnit);
        // A step of zero length lets the load's result arrive without moving time on.
        engine.Step(0.0);
        ASSERT_TRUE(Ads().IsRewardedReady(kUnit));
    }
    void ClaimTimes3() {
        scene->ClaimReward(3.0f, [this](bool granted, std::int64_t amount, bool plain) {
            answers.push_back({granted, amount, plain});
        });
    }
};

TEST_F(SceneCtrlAdvertClaimTest, TheAdvertsRewardMultipliesAndCreditsTheLevelMoney) {
    Load();
    ClaimTimes3();
    // Checked before a frame has run: the claim alone neither pays nor refuses.
    EXPECT_TRUE(answers.empty()) << "the advert decides";
    engine.RunFrames(6);
    ASSERT_EQ(answers.size(), 1u) << "the reward, then the closing: only the reward acts";
    EXPECT_TRUE(answers[0].granted);
    EXPECT_EQ(answers[0].amount, 360);
    EXPECT_FALSE(answers[0].plain);
    EXPECT_EQ(finance->CurrentMoney(), 360);
    EXPECT_EQ(finance->CurrentLevelMoney(), 0);
}

TEST_F(SceneCtrlAdvertClaimTest, AnAdvertWithoutRewardOrNoneAtAllCreditsNothing) {
    // The three cases share one fixture without a new SetUp between them. That works because a
    // refused claim changes neither balance, so each pass starts again from 0 money and 120 level
    // money.
    for (const char* how : {"closed", "failed", "none"}) {
        SCOPED_TRACE(how);
        answers.clear();
        if (std::string(how) != "none") {
            Load();
            // Pushed before the claim, because the claim is what shows the advert and uses the
            // scripted outcome up. Cancel plays a closing without reward, Fault a failure to show.
            Ads().Scripts().Push(std::string("Show:") + kUnit, std::string(how) == "closed"
                                                                   ? platform::Outcome::Cancel()
                                                                   : platform::Outcome::Fault("no fill"));
        }
        ClaimTimes3();
        engine.RunFrames(6);
        ASSERT_EQ(answers.size(), 1u);
        EXPECT_FALSE(answers[0].granted);
        EXPECT_EQ(answers[0].amount, 120);
        EXPECT_EQ(finance->CurrentMoney(), 0);
        // The refused money is still there, so the player can claim it again; the 120 in the
        // answer is information, not a credit.
        EXPECT_EQ(finance->CurrentLevelMoney(), 120);
    }
}

TEST_F(SceneCtrlAdvertClaimTest, WithAdvertsOffTheMultipliedGrantIsMadeAtOnce) {
    Project::Internal::PlayerData::Profile::Instance().EnableAds = false;
    ClaimTimes3();
    // No frame was run, so the answer must have come inside ClaimReward.
    ASSERT_EQ(answers.size(), 1u);
    EXPECT_TRUE(answers[0].granted);
    EXPECT_EQ(answers[0].amount, 360);
    EXPECT_EQ(finance->CurrentMoney(), 360);
}

} // namespace

namespace {

// A level that cannot be built stops the flow on the start screen; the progress-reset listener
// it registered still goes when the scene controller is disabled.
TEST(SceneCtrlFlow, AStopOnTheStartScreenLeavesNoResetListenerBehind) {
    engine::Engine engine;
    DudirIvazidazi::PlayerData::UserDataStore::Instance().Init();
    auto& scene = engine.CreateObject("Scene").AddComponent<flow::SceneCtrl>();
    engine::LogCapture log;
    // The Unknown level type has no template, which is what stops the flow before it leaves the
    // start screen.
    scene.BeginScene({std::int32_t{1}, run::LevelType::Unknown, engine::ObjectArray{false, 0, 0},
                      run::RemoteData{}, engine::ObjectArray{run::EndGameType::CatFight}});
    EXPECT_TRUE(log.Contains("No level template for the level type Unknown", engine::LogKind::Error));
    EXPECT_EQ(scene.CurrentState(), scene.StartScreenState());
    // Without this check the zero at the end would also pass if the listener had never been
    // registered.
    EXPECT_EQ(SpotService::ListenerCount(SpotNames::Leaderboard::ResetMyProgress), 1);
    scene.SetEnabled(false);
    EXPECT_EQ(SpotService::ListenerCount(SpotNames::Leaderboard::ResetMyProgress), 0);
}

} // namespace
