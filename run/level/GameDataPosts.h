#pragma once
// The run's game-data posts whose packs have a fixed shape, [GlobalDataKind, operand], on the
// game stream's Global_PostData: one typed sender and one typed reader per kind. The boxes on the
// stream stay; a reader answers null for a pack of another kind or shape, which the listeners
// ignore. Main thread only (Post dispatches at once).

#include <cstdint>
#include <utility>

#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "core/singletons/Ref.h"
#include "data/user/GlobalDataKind.h"
#include "engine/core/Boxed.h"
#include "engine/object/Handle.h"
#include "run/level/IGate.h"

namespace run {

class RunnerHero;

template <DudirIvazidazi::PlayerData::GlobalDataKind K, class Operand> struct GameDataPost {
    static constexpr DudirIvazidazi::PlayerData::GlobalDataKind kKind = K;

    static void Post(Operand operand) {
        Selvane::GameStream<Selvane::StreamEventType>::DispatchEvent(
            Selvane::StreamEventType::Global_PostData,
            engine::Boxed(Selvane::Pack::Of(K, std::move(operand))));
    }
    static const Operand* TryRead(const Selvane::Pack& pack) {
        if (pack.Count() < 2)
            return nullptr;
        const auto* kind = engine::TryAs<DudirIvazidazi::PlayerData::GlobalDataKind>(pack[0]);
        if (!kind || *kind != K)
            return nullptr;
        return engine::TryAs<Operand>(pack[1]);
    }
};

namespace gamedata {
using Kind = DudirIvazidazi::PlayerData::GlobalDataKind;
// A coin announces the reference to its gold value when it starts.
using RegisterCoinGold = GameDataPost<Kind::Reg_prefGold, Selvane::Ref<std::int64_t>>;
// A gate announces itself when it starts.
using RegisterGate = GameDataPost<Kind::Reg_gate, IGate*>;
// The runner group announces its hero when the run starts.
using MainRunnerStart = GameDataPost<Kind::MainRunnerStart, engine::Handle<RunnerHero>>;
} // namespace gamedata

} // namespace run
