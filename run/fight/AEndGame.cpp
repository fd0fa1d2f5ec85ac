/*
 * Default behaviour for platforms: run data is ignored at run start, confetti only leaves a log
 * line, and the outcome goes out boxed as a bool in Process_End_Finish.
 */
#include "run/fight/AEndGame.h"

#include "core/events/StreamEventType.h"
#include "core/utils/HiddenStrings.h"
#include "engine/log/Log.h"

namespace run {

namespace {
constexpr auto kConfettiLine = core::HiddenStrings::Hide("End game: confetti requested");
} // namespace

void AEndGame::PostBuild(const ObjectArray& /*data*/) {}

void AEndGame::ShowConfetti(const engine::Vector3& /*position*/) {
    engine::Log::Info(kConfettiLine.Text());
}

void AEndGame::DispatchResult(bool result) {
    DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::Process_End_Finish, engine::Boxed(result)));
}

} // namespace run
