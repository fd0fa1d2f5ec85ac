#pragma once
// PostBalance: announces one balance on the game stream as Global_PostData with the pack
// [GlobalDataKind, value, animate] that the HUD counters read by position. The value keeps its own
// type (int64 money, int32 tickets and berries, double token and gems). Main thread only; the
// stream's listeners have run when it returns.

#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "data/user/GlobalDataKind.h"

namespace DudirIvazidazi::Managers {

template <class T> void PostBalance(PlayerData::GlobalDataKind kind, T value, bool animate) {
    Selvane::GameStream<Selvane::StreamEventType>::DispatchEvent(Selvane::StreamEventType::Global_PostData,
                                                                 Selvane::Pack::Of(kind, value, animate));
}

} // namespace DudirIvazidazi::Managers
