#pragma once
// Helpers the chest widgets share: posting a UI data event, the button sound, and a span of
// seconds as the short time text. Stateless; main thread only.

#include <cstdint>
#include <string>
#include <vector>

#include "core/events/GameStream.h"
#include "core/observer/Pack.h"
#include "core/time/TimeService.h"
#include "engine/core/Boxed.h"
#include "engine/text/TimeSpan.h"
#include "catalog/SoundCue.h"
#include "presentation/SoundManager.h"

namespace meta::chests::chest_ui {

inline void PostUi(std::vector<engine::Boxed> parameters) {
    Selvane::GameStream<Selvane::StreamEventType>::DispatchEvent(Selvane::StreamEventType::Global_PostData_UI,
                                                                 Selvane::Pack(std::move(parameters)));
}

inline void PlayButtonSound() {
    presentation::SoundManager::Instance().PlaySound(presentation::SoundCue::ButtonPress);
}

inline std::string TimeText(std::int64_t seconds) {
    return Services::Time::TimeService::GetSimpleTimeString(engine::TimeSpan::FromSeconds(static_cast<double>(seconds)));
}

} // namespace meta::chests::chest_ui
