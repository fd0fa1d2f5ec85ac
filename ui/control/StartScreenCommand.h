#pragma once
// StartScreenCommand: the commands every screen of the game scene shares, carried as the first
// screen argument of a UI data event (after the screen id), followed by the command's operands.
// The numbers are fixed; 5, 6 and 15 are reserved (nothing sends or handles them).
// Each command has one typed form in ui::commands beside it: Post sends [screen, command,
// operands...] on the game stream, Args builds [command, operands...] (what a screen's UpdateView
// and a widget's event carry), Is and Read take that array apart. The boxes on the stream stay.
// Main thread only (Post dispatches at once).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <tuple>
#include <typeinfo>
#include <utility>

#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "engine/core/Boxed.h"
#include "engine/text/EnumNames.h"
#include "ui/control/UIScrType.h"

namespace ui {

// Each value: where it goes (a screen id, or the widget that sends it to a screen), then its operands.
enum class StartScreenCommand : std::int32_t {
    UpdateLevelIndex = 0,            // to Game: optional int32 level index
    SetStatCostAmpl = 1,             // to StartToPlay: float
    HideStatsPurchaser = 2,          // to StartToPlay: none
    ShowInfo = 3,                    // to Game: string
    HideInfo = 4,                    // to Game: none
    PulsationHide = 5,               // reserved
    PulsationShow = 6,               // reserved
    ShowStatsFinalPoints = 7,        // to Game: int32 points
    HideStatsViwer = 8,              // to Game: none
    SwitchToTempStats = 9,           // to Game: none
    DeactivateMoneyTracker = 10,     // to Game: none
    InitSeasonSwitcherData = 11,     // to StartToPlay: Pack (season data)
    IsSeasonMode = 12,               // to Game: bool
    ShowUltimateChestTooltip = 13,   // ultimate-chest counter -> StartToPlay: none
    ShowLotteryTooltip = 14,         // lottery panel -> StartToPlay: none
    ShowChestTooltip = 16,           // chest counter -> StartToPlay: none
    ShowChestInfo = 17,              // chest slots -> StartToPlay: Pack (chest, int32 slot)
    ShowChestReward = 18,            // chest slots -> StartToPlay; to StartToPlay: Pack (chest)
    ShowGetChestErrorPopup = 19,     // chest counter -> StartToPlay; to GetChestError: none
    ShowOpenChestErrorPopup = 20,    // to StartToPlay; to GetChestError: none
    ShowNotHaveVeradivazePopup = 21, // to StartToPlay; to GetChestError: none
    ShowBuyEnergyPopup = 22,         // energy bar -> StartToPlay: none
};

ENGINE_ENUM_NAMES(StartScreenCommand, UpdateLevelIndex, SetStatCostAmpl, HideStatsPurchaser, ShowInfo,
                  HideInfo, PulsationHide, PulsationShow, ShowStatsFinalPoints, HideStatsViwer,
                  SwitchToTempStats, DeactivateMoneyTracker, InitSeasonSwitcherData, IsSeasonMode,
                  ShowUltimateChestTooltip, ShowLotteryTooltip, ShowChestTooltip, ShowChestInfo,
                  ShowChestReward, ShowGetChestErrorPopup, ShowOpenChestErrorPopup,
                  ShowNotHaveVeradivazePopup, ShowBuyEnergyPopup)

namespace detail {

inline bool HoldsCommand(const engine::ObjectArray& args, StartScreenCommand command) {
    return !args.empty() && args[0].type() == typeid(StartScreenCommand) &&
           engine::As<StartScreenCommand>(args[0]) == command;
}

// The command first, or std::invalid_argument naming the one expected.
inline void RequireCommand(const engine::ObjectArray& args, StartScreenCommand command) {
    if (!HoldsCommand(args, command))
        throw std::invalid_argument("The screen arguments do not start with the command " +
                                    engine::EnumToText(command));
}

inline void PostToScreen(Selvane::Pack pack) {
    Selvane::GameStream<Selvane::StreamEventType>::DispatchEvent(Selvane::StreamEventType::Global_PostData_UI,
                                                                 engine::Boxed(std::move(pack)));
}

} // namespace detail

// A command whose operands are always the listed types, in order. Read raises the engine's cast
// error for an operand of another type and std::out_of_range for a missing one.
template <StartScreenCommand C, class... Operands> struct ScreenCommand {
    static constexpr StartScreenCommand kCommand = C;

    static engine::ObjectArray Args(Operands... operands) {
        return engine::ObjectArray{engine::Boxed(C), engine::Boxed(std::move(operands))...};
    }
    // Returns after the screen's UpdateView has run.
    static void Post(UIScrType screen, Operands... operands) {
        detail::PostToScreen(Selvane::Pack::Of(screen, C, std::move(operands)...));
    }
    static bool Is(const engine::ObjectArray& args) { return detail::HoldsCommand(args, C); }
    static std::tuple<Operands...> Read(const engine::ObjectArray& args) {
        detail::RequireCommand(args, C);
        return ReadAt(args, std::index_sequence_for<Operands...>{});
    }

private:
    template <std::size_t... I>
    static std::tuple<Operands...> ReadAt(const engine::ObjectArray& args, std::index_sequence<I...>) {
        return std::tuple<Operands...>{engine::As<Operands>(args.at(I + 1))...};
    }
};

// UpdateLevelIndex: the level index is optional (absent, not boxed empty, when there is none).
struct UpdateLevelIndexCommand {
    static constexpr StartScreenCommand kCommand = StartScreenCommand::UpdateLevelIndex;

    static engine::ObjectArray Args(std::optional<std::int32_t> index = std::nullopt) {
        engine::ObjectArray args{engine::Boxed(kCommand)};
        if (index)
            args.emplace_back(*index);
        return args;
    }
    static void Post(UIScrType screen, std::optional<std::int32_t> index = std::nullopt) {
        detail::PostToScreen(index ? Selvane::Pack::Of(screen, kCommand, *index)
                                   : Selvane::Pack::Of(screen, kCommand));
    }
    static bool Is(const engine::ObjectArray& args) { return detail::HoldsCommand(args, kCommand); }
    static std::optional<std::int32_t> Read(const engine::ObjectArray& args) {
        detail::RequireCommand(args, kCommand);
        if (args.size() < 2)
            return std::nullopt;
        return engine::As<std::int32_t>(args[1]);
    }
};

// One typed form per command (the reserved numbers have none).
namespace commands {
using C = StartScreenCommand;
using UpdateLevelIndex = UpdateLevelIndexCommand;
using SetStatCostAmpl = ScreenCommand<C::SetStatCostAmpl, float>;
using HideStatsPurchaser = ScreenCommand<C::HideStatsPurchaser>;
using ShowInfo = ScreenCommand<C::ShowInfo, std::string>;
using HideInfo = ScreenCommand<C::HideInfo>;
using ShowStatsFinalPoints = ScreenCommand<C::ShowStatsFinalPoints, std::int32_t>;
using HideStatsViwer = ScreenCommand<C::HideStatsViwer>;
using SwitchToTempStats = ScreenCommand<C::SwitchToTempStats>;
using DeactivateMoneyTracker = ScreenCommand<C::DeactivateMoneyTracker>;
using InitSeasonSwitcherData = ScreenCommand<C::InitSeasonSwitcherData, Selvane::Pack>;
using IsSeasonMode = ScreenCommand<C::IsSeasonMode, bool>;
using ShowUltimateChestTooltip = ScreenCommand<C::ShowUltimateChestTooltip>;
using ShowLotteryTooltip = ScreenCommand<C::ShowLotteryTooltip>;
using ShowChestTooltip = ScreenCommand<C::ShowChestTooltip>;
using ShowChestInfo = ScreenCommand<C::ShowChestInfo, Selvane::Pack>;
using ShowChestReward = ScreenCommand<C::ShowChestReward, Selvane::Pack>;
using ShowGetChestErrorPopup = ScreenCommand<C::ShowGetChestErrorPopup>;
using ShowOpenChestErrorPopup = ScreenCommand<C::ShowOpenChestErrorPopup>;
using ShowNotHaveVeradivazePopup = ScreenCommand<C::ShowNotHaveVeradivazePopup>;
using ShowBuyEnergyPopup = ScreenCommand<C::ShowBuyEnergyPopup>;
} // namespace commands

} // namespace ui
