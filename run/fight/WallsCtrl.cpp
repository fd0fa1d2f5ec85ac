/*
 * Prices a row of walls and settles the leader's contacts with them. Init hands out the values;
 * the rest is driven by events: OnEnable puts OnWallEvent on the walls, a wall's Process_Start
 * brings control there, and Judge compares the leader's power with that wall's value. m_stageLost
 * joins the two halves: Init clears it, a fatal contact sets it, and while it is set no contact
 * reaches Judge.
 */
#include "run/fight/WallsCtrl.h"

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/events/StreamEventType.h"
#include "core/utils/HiddenStrings.h"
#include "data/spots/SpotNames.h"
#include "data/spots/SpotService.h"
#include "engine/core/Listener.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "presentation/SoundManager.h"
#include "run/contact/IGateUser.h"

namespace run {

namespace {
constexpr auto kNoWalls = core::HiddenStrings::Hide("WallsCtrl: no walls to assign");
constexpr const char* kWallsSender = "WallsCtrl";
} // namespace

void WallsCtrl::SetWalls(const std::vector<WallObj*>& walls) {
    const bool listening = isActiveAndEnabled();
    // The old walls must lose the listener before the list is replaced, because OnDisable reaches
    // only walls still in it. While disabled neither step is needed: the next OnEnable registers
    // the new list.
    if (listening)
        OnDisable();
    m_walls.assign(walls.begin(), walls.end());
    if (listening)
        OnEnable();
}

std::vector<WallObj*> WallsCtrl::Walls() const {
    std::vector<WallObj*> walls;
    // Order and length match the stored list, so a handle that resolves to nothing comes back as a
    // null entry.
    for (const auto& wall : m_walls)
        walls.push_back(wall.Get());
    return walls;
}

void WallsCtrl::Init(std::int32_t maxStats, std::int32_t /*powerBought*/, std::int32_t /*healthBought*/,
                     std::int32_t /*powerAmpl*/, std::int32_t /*healthAmpl*/, std::int32_t leaderPower,
                     float wallPowerReduce) {
    m_stageLost = false;
    const auto count = static_cast<std::int32_t>(m_walls.size());
    if (count == 0) {
        engine::Log::Error(kNoWalls.Text());
        return;
    }
    const std::int32_t p = maxStats < 0 ? 0 : maxStats;
    // The percentage is a remote value: a cut or total past 32 bits is held at the nearest bound.
    const std::int32_t cut = engine::Mathf::FloorToInt(static_cast<float>(p) * wallPowerReduce / 100.0f);
    const std::int32_t total = engine::Mathf::ClampToInt32(static_cast<std::int64_t>(p) - cut);
    // Example: a stat total of 1000 cut by 10 percent leaves 900, so four walls get 225, 450, 675
    // and 900. With 902 left the step is still 225 and the last wall takes 902, which absorbs the
    // rounding.
    const std::int32_t step = total / count;
    const std::int32_t threshold = leaderPower < 0 ? 0 : leaderPower;
    for (std::int32_t i = count - 1; i >= 0; --i) {
        const std::int32_t value = i == count - 1 ? total : step * (i + 1);
        if (WallObj* wall = m_walls[static_cast<std::size_t>(i)].Get())
            wall->AssignPowerValue(value, value <= threshold);
    }
}

void WallsCtrl::OnEnable() {
    for (const auto& wall : m_walls)
        if (WallObj* target = wall.Get())
            target->AddEventListener(engine::MakeListener(this, &WallsCtrl::OnWallEvent));
}

void WallsCtrl::OnDisable() {
    for (const auto& wall : m_walls)
        if (WallObj* target = wall.Get())
            target->RemoveEventListener(engine::MakeListener(this, &WallsCtrl::OnWallEvent));
}

void WallsCtrl::OnWallEvent(Selvane::Observable* sender, const Selvane::ERespond& response) {
    if (response.Kind<Selvane::StreamEventType>() != Selvane::StreamEventType::Process_Start)
        return;
    auto* wall = dynamic_cast<WallObj*>(sender);
    if (!wall)
        return;
    // Unhooked ahead of the m_stageLost test, so a wall touched after the loss stops reporting
    // too.
    wall->RemoveEventListener(engine::MakeListener(this, &WallsCtrl::OnWallEvent));
    // Once a wall has stopped the leader the stage is over: a later contact (another wall the
    // leader still touches) must not report a second end of the stage.
    if (m_stageLost)
        return;
    Judge(*wall, response);
}

void WallsCtrl::Judge(WallObj& wall, const Selvane::ERespond& response) {
    IGateUser* const* hitter = engine::TryAs<IGateUser*>(response.Data());
    if (!hitter || !*hitter)
        return;
    const std::int32_t p = (*hitter)->PowerAgainstGate();
    const std::int32_t w = wall.PowerVal();
    using Statistic = Services::Spots::SpotNames::Statistic;
    const Services::Spots::SpotArgs args{std::string(kWallsSender), p, w};
    // A tie bursts the wall: 450 against 450 passes, 449 fails. Init flags walls by the same rule,
    // value <= threshold.
    if (p < w) {
        Services::Spots::SpotService::Invoke(Statistic::SmashedIntoWall, args);
        presentation::SoundManager::Instance().PlaySound(presentation::SoundCue::OnWallDestroy_fail);
        // Set before the dispatch, so a contact raised while listeners handle the event is already
        // ignored.
        m_stageLost = true;
        DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::Process_End_Finish, engine::Boxed()));
        return;
    }
    Services::Spots::SpotService::Invoke(Statistic::BrokeWall, args);
    presentation::SoundManager::Instance().PlaySound(presentation::SoundCue::OnWallDestroy_succ);
    wall.BombLastHitPos();
    wall.HideViewedPower();
}

void WallsCtrl::VisitHandles(engine::HandleVisitor& visitor) {
    for (auto& wall : m_walls)
        visitor.Visit(wall);
}

} // namespace run
