#pragma once
// The balance posts: one balance announced on the game stream as Global_PostData with the pack
// [GlobalDataKind, value, animate] that the HUD counters read. Each kind has one typed sender and
// one typed reader below; the value keeps its own type (int64 money, int32 tickets and berries,
// double token and gems). A reader answers nothing for a pack of another kind or shape, which the
// listeners ignore. Main thread only; the stream's listeners have run when Post returns.

#include <cstdint>
#include <optional>

#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "data/user/GlobalDataKind.h"
#include "engine/core/Boxed.h"

namespace DudirIvazidazi::Managers {

// Whether a counter counts up to the new balance or shows it at once.
enum class BalanceMotion : bool { Instant = false, Animated = true };

template <PlayerData::GlobalDataKind K, class Value> struct BalancePost {
    static constexpr PlayerData::GlobalDataKind kKind = K;

    struct Reading {
        Value value;
        BalanceMotion motion;
        bool Animated() const { return motion == BalanceMotion::Animated; }
    };

    static void Post(Value value, BalanceMotion motion) {
        Selvane::GameStream<Selvane::StreamEventType>::DispatchEvent(
            Selvane::StreamEventType::Global_PostData,
            Selvane::Pack::Of(K, value, motion == BalanceMotion::Animated));
    }
    static std::optional<Reading> TryRead(const Selvane::Pack& pack) {
        if (pack.Count() < 3)
            return std::nullopt;
        const auto* kind = engine::TryAs<PlayerData::GlobalDataKind>(pack[0]);
        if (!kind || *kind != K)
            return std::nullopt;
        const auto* value = engine::TryAs<Value>(pack[1]);
        const auto* animate = engine::TryAs<bool>(pack[2]);
        if (!value || !animate)
            return std::nullopt;
        return Reading{*value, *animate ? BalanceMotion::Animated : BalanceMotion::Instant};
    }
};

namespace balance {
using Kind = PlayerData::GlobalDataKind;
// The money kept between runs.
using Money = BalancePost<Kind::MoneyValChanged, std::int64_t>;
// The money gathered in the current level.
using LevelMoney = BalancePost<Kind::MoneyValLevelChanged, std::int64_t>;
// The tickets, as their 32-bit view.
using Tickets = BalancePost<Kind::TicketsChanged, std::int32_t>;
using Berries = BalancePost<Kind::MsbValChanged, std::int32_t>;
using PendingToken = BalancePost<Kind::PendingTrvkValChanged, double>;
using Gems = BalancePost<Kind::TrovikGemsChanged, double>;
} // namespace balance

} // namespace DudirIvazidazi::Managers
