#pragma once
// A widget world for the stat and energy widgets: game parameters with a start price of 100 and
// display factors 10 (Power) and 5 (Health), the finance manager over the test's record, the
// stat screens' content templates, and rewarded adverts through the ad-mediation stand-in with
// one ad unit.

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "../widgets/WidgetWorld.h"
#include "catalog/GameParamsDatabase.h"
#include "content/ui/StatScreensContent.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "data/economy/FinanceManager.h"
#include "engine/resources/Resources.h"
#include "net/FirebaseRemoteConfigService.h"
#include "platform/ads/AdMediation.h"
#include "platform/analytics/EventSdk.h"
#include "services/AdsFacade.h"

namespace stats_test {

inline constexpr const char* kRewardUnit = "unit-reward";

class StatsWorld : public widget_test::WidgetWorld {
protected:
    StatsWorld() {
        auto& resources = engine.System<engine::Resources>();
        resources.AddAsset(run::GameParamsDatabase::kPath,
                           [] { return run::GameParamsDatabase(run::ParamData{100, 10, 5, {}, 0.0f}); });
        content::RegisterStatScreenAssets(resources);
        DudirIvazidazi::Managers::FinanceManager::Instance().Init();
        m_source->AddEventListener(Selvane::ChangedEventHandler::From(
            [](Selvane::Observable*, const Selvane::ERespond& request) {
                if (request.Kind<Selvane::StreamEventType>() == Selvane::StreamEventType::GetData &&
                    engine::As<net::AdUnitIdKind>(request.Data()) == net::AdUnitIdKind::RewardId)
                    request.MethOut()(engine::Boxed(std::string(kRewardUnit)));
            }));
        net::AdsFacade::SetAdUnitIdSource(m_source);
        // No wait after the win screen's advert unless a test sets one.
        net::FirebaseRemoteConfigService::Instance().ApplyFetchedValues({{"watch_reward_ad_delay", "0"}});
    }

    // A copy of a content template in the scene; its creation hooks have run.
    template <class T> T& PlaceTemplate(const char* path) {
        const auto* source = engine.System<engine::Resources>().Load<engine::GameObject>(path);
        EXPECT_NE(source, nullptr) << path;
        engine::GameObject& copy = engine.Instantiate(*source);
        T* component = copy.GetComponent<T>();
        EXPECT_NE(component, nullptr) << path;
        return *component;
    }

    static std::int64_t Money() { return DudirIvazidazi::Managers::FinanceManager::Instance().CurrentMoney(); }
    static void SetMoney(std::int64_t money) {
        DudirIvazidazi::Managers::FinanceManager::Instance().AddMoney(money - Money());
    }

    platform::AdMediation& Ads() { return engine.System<platform::AdMediation>(); }
    void LoadRewarded() {
        Ads().LoadRewarded(kRewardUnit);
        engine.Step(0.0);
        ASSERT_TRUE(Ads().IsRewardedReady(kRewardUnit));
    }
    // The stat purchase reports sent so far.
    std::vector<platform::LoggedEvent> StatReports() {
        std::vector<platform::LoggedEvent> reports;
        for (const auto& event : engine.System<platform::EventAnalytics>().Events())
            if (event.name.rfind(net::AdsFacade::kStatPurchasePrefix, 0) == 0)
                reports.push_back(event);
        return reports;
    }

private:
    std::shared_ptr<net::AdUnitIdSource> m_source = std::make_shared<net::AdUnitIdSource>("stats test");
};

} // namespace stats_test
