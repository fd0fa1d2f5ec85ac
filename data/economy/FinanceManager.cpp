/*
 * Changes the three balances through cells that Init builds over the current record. An addition
 * reads a cell, sums with saturation and writes the result back; the cell's setter then stores,
 * clamps and posts it. Purchases test the balance first and then use the same additions with the
 * price negated. Using a cell before Init throws.
 */
#include "data/economy/FinanceManager.h"

#include <string>

#include "data/economy/BalanceMath.h"
#include "data/economy/BalancePost.h"
#include "data/economy/CurrentRecord.h"
#include "data/user/UserDataStore.h"
#include "engine/log/Log.h"
#include "engine/math/Mathf.h"

namespace DudirIvazidazi::Managers {

using PlayerData::GlobalDataKind;
using PlayerData::UserDataStore;

namespace {

// The cell setters: store, clamp at 0, post the value as stored (animated).
void StoreMoney(std::int64_t value) {
    // The value is stored first and read back for the test and the post. Given -30, the record
    // ends at 0 and 0 is posted.
    CurrentRecord().SetGold(value);
    if (CurrentRecord().Gold() < 0)
        CurrentRecord().SetGold(0);
    balance::Money::Post(CurrentRecord().Gold(), BalanceMotion::Animated);
}

void StoreLevelMoney(std::int64_t value) {
    CurrentRecord().SetTempGold(value);
    if (CurrentRecord().TempGold() < 0)
        CurrentRecord().SetTempGold(0);
    balance::LevelMoney::Post(CurrentRecord().TempGold(), BalanceMotion::Animated);
}

// Tickets are kept whole (64 bits in season mode) and only their 32-bit view is saturated, so a
// balance beyond the 32-bit range is never written back narrowed.
void StoreTickets(std::int64_t value) {
    PlayerData::UserData& record = CurrentRecord();
    record.SetTrovikGold64(value);
    // Reading the value back separates two cases: a negative balance becomes 0 without a log
    // entry, while any other difference means the record kept something other than what it was
    // given, which is logged and left as stored.
    if (record.TrovikGold64() < 0)
        record.SetTrovikGold64(0);
    else if (record.TrovikGold64() != value)
        LogSumLimit("FinanceManager", "tickets"); // the normal-mode slot holds 32 bits
    balance::Tickets::Post(record.TrovikGold(), BalanceMotion::Animated);
}

} // namespace

void FinanceManager::Init() {
    InitReferences();
}

void FinanceManager::InitReferences() {
    engine::Log::Info("FinanceManager: creating the balance cells");
    // The getters and setters call CurrentRecord() when they run instead of capturing a record, so
    // the cells need no rebuilding when another record becomes current.
    m_moneyRef.emplace([] { return CurrentRecord().Gold(); }, &StoreMoney);
    m_levelMoneyRef.emplace([] { return CurrentRecord().TempGold(); }, &StoreLevelMoney);
    m_ticketsRef.emplace([] { return CurrentRecord().TrovikGold64(); }, &StoreTickets);
    engine::Log::Info("FinanceManager: balance cells ready");
}

const Selvane::Ref<std::int64_t>& FinanceManager::MoneyRef() const {
    // Reading an empty optional would be undefined behaviour, so a call that comes too early ends
    // in an exception instead.
    if (!m_moneyRef)
        throw Selvane::InvalidOperationError("FinanceManager is used before Init");
    return *m_moneyRef;
}

const Selvane::Ref<std::int64_t>& FinanceManager::LevelMoneyRef() const {
    if (!m_levelMoneyRef)
        throw Selvane::InvalidOperationError("FinanceManager is used before Init");
    return *m_levelMoneyRef;
}

const Selvane::Ref<std::int64_t>& FinanceManager::TicketsRef() const {
    if (!m_ticketsRef)
        throw Selvane::InvalidOperationError("FinanceManager is used before Init");
    return *m_ticketsRef;
}

std::int64_t FinanceManager::CurrentMoney() const {
    return MoneyRef().Value();
}

std::int64_t FinanceManager::CurrentLevelMoney() const {
    return LevelMoneyRef().Value();
}

std::int32_t FinanceManager::CurrentTickets() const {
    // A balance of 3,000,000,000 is reported as 2,147,483,647, while the cell keeps the full
    // number.
    return engine::Mathf::ClampToInt32(TicketsRef().Value());
}

void FinanceManager::AddMoney(std::int64_t amount) {
    MoneyRef().SetValue(SumOrLimit(MoneyRef().Value(), amount, "FinanceManager", "money"));
}

void FinanceManager::AddLevelMoney(std::int64_t amount) {
    LevelMoneyRef().SetValue(SumOrLimit(LevelMoneyRef().Value(), amount, "FinanceManager", "level money"));
}

void FinanceManager::AddTickets(std::int32_t amount) {
    // The 64-bit type is named explicitly because the balance and the amount differ in width; the
    // amount is widened before the sum.
    TicketsRef().SetValue(
        SumOrLimit<std::int64_t>(TicketsRef().Value(), amount, "FinanceManager", "tickets"));
    RefreshTicketsView();
}

// A price equal to the balance is accepted and leaves 0; with 100 held, a price of 30 leaves 70.
// The lowest 64-bit value has no positive counterpart, so negating it would overflow; the highest
// value is credited in its place.
bool FinanceManager::BuyItem(std::int64_t price) {
    if (CurrentMoney() < price)
        return false;
    // Money >= price here; a negative price is a credit and goes through the saturating add.
    AddMoney(price == std::numeric_limits<std::int64_t>::min() ? std::numeric_limits<std::int64_t>::max()
                                                               : -price);
    return true;
}

bool FinanceManager::BuyForTickets(std::int32_t price) {
    if (TicketsRef().Value() < price)
        return false;
    // AddTickets takes 32 bits, so the limit guarded against here is the 32-bit one: the lowest
    // price credits 2,147,483,647.
    AddTickets(price == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max()
                                                                 : -price);
    return true;
}

std::int64_t FinanceManager::CutLevelMoney(float percent) {
    // Computed in double precision so that 100 % always empties the level money (a float32
    // product would leave remainders above 2^24).
    const std::int64_t level = CurrentLevelMoney();
    // For a level of 50 and 25 per cent the exact cut is 12.5, which rounds to 12 and leaves 38.
    // The rounded cut is both subtracted and returned, so the two parts add up to the former
    // level.
    const std::int64_t cut = LevelMoneyCut(level, percent);
    LevelMoneyRef().SetValue(level - cut);
    return cut;
}

// Posts directly instead of through the cell's setter, so the record is not written.
void FinanceManager::RefreshMoneyView(bool isMoney) {
    if (isMoney)
        balance::Money::Post(CurrentMoney(), BalanceMotion::Instant);
    else
        balance::LevelMoney::Post(CurrentLevelMoney(), BalanceMotion::Instant);
}

void FinanceManager::RefreshTicketsView() {
    balance::Tickets::Post(CurrentTickets(), BalanceMotion::Instant);
}

} // namespace DudirIvazidazi::Managers
