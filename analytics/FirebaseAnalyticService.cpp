#include "analytics/FirebaseAnalyticService.h"

#include "engine/log/Log.h"

namespace analytics {

void FirebaseAnalyticService::SendEven(const std::string& name,
                                       const std::map<std::string, std::string>& parameters) {
    if (name.empty()) {
        engine::Log::Warning("Analytics: an event without a name was not queued");
        return;
    }
    m_queued.push_back(AnalyticEvent{name, parameters});
}

} // namespace analytics
