#pragma once
// The stat posts: a change of the power or health points announced on the game stream as
// Global_PostData with the pack [GlobalDataKind] and nothing else; the listeners read the points
// from the player data. One typed sender and one typed reader per kind; a reader answers false for
// a pack of another kind. Main thread only; the stream's listeners have run when Post returns.

#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "data/user/GlobalDataKind.h"
#include "engine/core/Boxed.h"

namespace DudirIvazidazi::PlayerData {

template <GlobalDataKind K> struct StatPost {
    static constexpr GlobalDataKind kKind = K;

    static void Post() {
        Selvane::GameStream<Selvane::StreamEventType>::DispatchEvent(
            Selvane::StreamEventType::Global_PostData, engine::Boxed(Selvane::Pack::Of(K)));
    }
    static bool Is(const Selvane::Pack& pack) {
        if (pack.Count() == 0)
            return false;
        const auto* kind = engine::TryAs<GlobalDataKind>(pack[0]);
        return kind && *kind == K;
    }
};

namespace stats {
using PowerChanged = StatPost<GlobalDataKind::StatPowerChanged>;
using HealthChanged = StatPost<GlobalDataKind::StatHealthChanged>;
} // namespace stats

} // namespace DudirIvazidazi::PlayerData
