#pragma once
// FinanceManager: the only writer of the money balance, the level money (carried in the current
// run) and the tickets. Each balance is a value cell over the current player data record, clamped
// at 0, with saturating additions; every change and refresh is posted as Global_PostData
// [GlobalDataKind, value, animate]. A scene-lifetime singleton component; Init before any other
// call (again to rebuild the cells). Main thread only.

#include <cstdint>
#include <optional>

#include "core/singletons/Ref.h"
#include "core/singletons/SingletonComponent.h"
#include "engine/object/Component.h"

namespace DudirIvazidazi::Managers {

class FinanceManager final
    : public engine::ComponentOf<FinanceManager, Selvane::SingletonComponent<FinanceManager>> {
public:
    // Builds the three cells (money, level money, tickets) over the current record.
    void Init();

    std::int64_t CurrentMoney() const;
    std::int64_t CurrentLevelMoney() const;
    std::int32_t CurrentTickets() const;

    // A negative amount subtracts. One animated post each.
    void AddMoney(std::int64_t amount);
    void AddLevelMoney(std::int64_t amount);
    // An animated post, then a refresh post of the same value.
    void AddTickets(std::int32_t amount);

    // False, with nothing changed and nothing posted, when the balance is below the price.
    bool BuyItem(std::int64_t price);
    bool BuyForTickets(std::int32_t price);

    // Removes `percent` per cent of the level money (half to even, at most all of it; 100 %
    // empties it) and returns the amount removed. Always posts the new level money.
    std::int64_t CutLevelMoney(float percent);

    // Posts the money (true) or the level money (false) unchanged, not animated.
    void RefreshMoneyView(bool isMoney);
    void RefreshTicketsView();

private:
    void InitReferences();
    const Selvane::Ref<std::int64_t>& MoneyRef() const;
    const Selvane::Ref<std::int64_t>& LevelMoneyRef() const;
    const Selvane::Ref<std::int64_t>& TicketsRef() const;

    std::optional<Selvane::Ref<std::int64_t>> m_moneyRef;
    std::optional<Selvane::Ref<std::int64_t>> m_levelMoneyRef;
    // Over the whole 64-bit ticket value; CurrentTickets and the posts show its 32-bit view.
    std::optional<Selvane::Ref<std::int64_t>> m_ticketsRef;
};

} // namespace DudirIvazidazi::Managers
