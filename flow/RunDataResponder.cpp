/*
 * Sits between a runner, whose events it hears, and a level, from which it answers. Attach sets
 * both handles and the listener together, and Detach undoes all three. Events are sorted by kind:
 * data requests are answered through the callback carried in the event, and the end of a run is
 * unpacked and passed to the win or lose handler. Malformed input is logged and does not raise an
 * error here.
 */
#include "flow/RunDataResponder.h"

#include <string>

#include "core/events/StreamEventType.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/text/EnumNames.h"
#include "run/fight/AEndGame.h"

namespace flow {

namespace {

Selvane::ChangedEventHandler ResponderHandler(RunDataResponder* responder) {
    return engine::MakeListener(responder, &RunDataResponder::OnRunnerEvent);
}

} // namespace

void RunDataResponder::Attach(run::RunnerHero& runner, run::LevelManagerObject& level) {
    // The old listener must go before the handles are overwritten, or the earlier runner would
    // stay registered and be answered from the new level.
    Detach();
    m_runner = engine::Handle<run::RunnerHero>(&runner);
    m_level = engine::Handle<run::LevelManagerObject>(&level);
    runner.AddEventListener(ResponderHandler(this));
}

void RunDataResponder::Detach() {
    if (run::RunnerHero* runner = m_runner.Get())
        runner->RemoveEventListener(ResponderHandler(this));
    m_runner = {};
    m_level = {};
}

bool RunDataResponder::IsAttached() const {
    // Also false once the runner itself is gone, even if Detach was not called.
    return m_runner.Get() != nullptr;
}

void RunDataResponder::OnRunnerEvent(Selvane::Observable*, const Selvane::ERespond& response) {
    if (!response.EnumType().Is<Selvane::StreamEventType>())
        return;
    switch (response.Kind<Selvane::StreamEventType>()) {
    case Selvane::StreamEventType::GetData:
        Answer(response);
        break;
    case Selvane::StreamEventType::Process_End_Start:
        if (engine::Engine::Require().IsDebugBuild())
            engine::Log::Info("Run: the end of the track has begun");
        break;
    case Selvane::StreamEventType::Process_End_Finish:
        Finish(response);
        break;
    default:
        break;
    }
}

void RunDataResponder::Answer(const Selvane::ERespond& response) {
    const auto* request = engine::TryAs<run::LevelDataRequest>(response.Data());
    run::LevelManagerObject* level = m_level.Get();
    // Stays empty when the data is not a level request or the level is gone; both cases end in the
    // error log below.
    engine::Boxed answer;
    if (request && level) {
        switch (*request) {
        case run::LevelDataRequest::NextSpline:
            answer = level->GetNextSpline();
            break;
        case run::LevelDataRequest::EndGame:
            answer = level->EndGameObj();
            break;
        case run::LevelDataRequest::GetLevelMaxStatsToCollect:
            answer = level->MaxStats();
            break;
        }
    }
    if (!answer.has_value()) {
        // The level is checked first, so when both are wrong the message names the missing level.
        engine::Log::Error(
            level ? "Run data request not served: " +
                        (request ? engine::EnumToText(*request) : std::string("not a level request"))
                  : std::string("Run data request not served: the level is gone"));
    }
    // The reply is sent even when empty, so a requester that gave a callback hears back within
    // this call.
    if (response.MethOut())
        response.MethOut()(answer);
}

void RunDataResponder::Finish(const Selvane::ERespond& response) {
    const auto* pack = engine::TryAs<Selvane::Pack>(response.Data());
    // The count is checked before indexing, and a first element that is not a bool gives null. A
    // missing result is therefore never taken for a loss.
    const bool* won = pack && pack->Count() >= 1 ? engine::TryAs<bool>((*pack)[0]) : nullptr;
    if (!won) {
        engine::Log::Error("Run end without its result");
        return;
    }
    if (!*won) {
        // Handlers are optional, and calling an empty std::function would throw.
        if (m_onLose)
            m_onLose();
        return;
    }
    const auto* confetti = pack->Count() >= 2 ? engine::TryAs<run::ConfettiType>((*pack)[1]) : nullptr;
    // A static empty value gives the reference something to bind to when the pack is short. For
    // example, [true] reports a win with the default confetti and empty results.
    static const engine::Boxed none;
    const engine::Boxed& results = pack->Count() >= 3 ? (*pack)[2] : none;
    if (m_onWin)
        m_onWin(confetti ? *confetti : run::ConfettiType::Default, results);
}

} // namespace flow
