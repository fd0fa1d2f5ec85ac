#include "analytics/RoundLogger.h"

#include <optional>
#include <string>

#include "data/spots/SpotNames.h"
#include "engine/core/Boxed.h"
#include "engine/log/Log.h"

namespace analytics {

using Services::Spots::SpotArgs;
using Services::Spots::SpotNames;
using Services::Spots::SpotService;

namespace {

// The outcome in the arguments, or nothing (with a warning) when they do not hold one.
enum class ReportedResult { Win, Loss };

std::optional<RoundOutcome> ReadOutcome(const SpotArgs& args, ReportedResult result) {
    const bool won = result == ReportedResult::Win;
    const std::size_t needed = won ? 4 : 3;
    const float* power = args.size() >= needed ? engine::TryAs<float>(args[1]) : nullptr;
    const float* life = args.size() >= needed ? engine::TryAs<float>(args[2]) : nullptr;
    const std::int64_t* reward =
        won && args.size() >= needed ? engine::TryAs<std::int64_t>(args[3]) : nullptr;
    if (!power || !life || (won && !reward)) {
        engine::Log::Warning(std::string("RoundLogger: ignored a ") + (won ? "win" : "loss") +
                             " report without its values");
        return std::nullopt;
    }
    return RoundOutcome{won, *power, *life, reward ? *reward : 0};
}

} // namespace

void RoundLogger::StartListening() {
    if (m_listening)
        return;
    m_engine = &engine::Engine::Require();
    SpotService::AddListener(SpotNames::Statistic::RoundWin,
                             engine::MakeListener(this, &RoundLogger::OnRoundWin), 0.0f);
    SpotService::AddListener(SpotNames::Statistic::RoundLose,
                             engine::MakeListener(this, &RoundLogger::OnRoundLose), 0.0f);
    m_listening = true;
}

void RoundLogger::StopListening() {
    if (!m_listening)
        return;
    m_listening = false;
    if (engine::Engine::Current() != m_engine)
        return;
    SpotService::RemoveListener(SpotNames::Statistic::RoundWin,
                                engine::MakeListener(this, &RoundLogger::OnRoundWin));
    SpotService::RemoveListener(SpotNames::Statistic::RoundLose,
                                engine::MakeListener(this, &RoundLogger::OnRoundLose));
}

void RoundLogger::OnRoundWin(const SpotArgs& args) {
    if (auto outcome = ReadOutcome(args, ReportedResult::Win))
        m_outcomes.push_back(*outcome);
}

void RoundLogger::OnRoundLose(const SpotArgs& args) {
    if (auto outcome = ReadOutcome(args, ReportedResult::Loss))
        m_outcomes.push_back(*outcome);
}

} // namespace analytics
