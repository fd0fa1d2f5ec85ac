#pragma once
// ChestReport2: the milestone events of opened chests. While enabled it listens to the REST
// client's ChestOpenSuccess and, for each opened chest, sends pairs of events (attribution, then
// analytics): the ultimate pair for "ultimate", else the chest pair and, while the journal holds
// no released chest, the first-chest pair. Its own errors are caught and logged, so a report can
// never disturb the open request that raised the event. A component of the game scene; main
// thread only.

#include <memory>
#include <string>

#include "engine/object/Component.h"

namespace net {
class WebRequestHandler;
}

namespace meta::chests {

class ChestReport2 final : public engine::ComponentOf<ChestReport2> {
public:
    static constexpr const char* UltimateChestEvent = "ultimate_chest_opened";
    static constexpr const char* ChestEvent = "chest_opened";
    static constexpr const char* FirstChestEvent = "first_chest_opened";

    ChestReport2() = default;
    ChestReport2(const ChestReport2&) : ComponentOf() {}

    void OnEnable() override;
    void OnDisable() override;

    void OnChestOpenSuccess(const std::string& jarType);

private:
    void SendUltimateChestAttributionEvent(const std::string& jarType);
    void SendUltimateChestAnalyticsEvent(const std::string& jarType);
    void SendChestAttributionEvent(const std::string& jarType);
    void SendChestAnalyticsEvent(const std::string& jarType);
    void SendFirstChestAttributionEvent(const std::string& jarType);
    void SendFirstChestAnalyticsEvent(const std::string& jarType);

    // The client it listens to (the current instance may be replaced meanwhile).
    std::shared_ptr<net::WebRequestHandler> m_handler;
};

} // namespace meta::chests
