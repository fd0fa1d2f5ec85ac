/*
 * Keeps the berries, pending token and gems in the player record and gives access to them through
 * three cells that read and write that record. Server reports enter through InitReferences, which
 * writes the record directly after checking each value. Game changes go through an Add method: it
 * reads the cell, adds with saturation and sets the cell, whose store function clamps at 0 and
 * posts the animated balance; a refresh then posts it again. The Buy methods check the price and
 * use the same path with a negated amount. Using a cell before Init raises an error.
 */
#include "data/economy/CurrenciesManager.h"

#include <cmath>
#include <limits>
#include <string>

#include "data/economy/BalanceMath.h"
#include "data/economy/BalancePost.h"
#include "data/economy/CurrentRecord.h"
#include "data/user/UserDataStore.h"
#include "engine/core/Listener.h"
#include "engine/log/Log.h"
#include "net/ConnectionService.h"

namespace DudirIvazidazi::Managers {

using PlayerData::GlobalDataKind;
using PlayerData::UserDataStore;

namespace {

// Writes first and corrects afterwards, then posts what the record holds rather than the argument:
// with 3 berries and a change of -5, the record goes to -2, then 0, and 0 is posted.
void StoreBerries(std::int32_t value) {
    CurrentRecord().SetVeradivaze(value);
    if (CurrentRecord().Veradivaze() < 0)
        CurrentRecord().SetVeradivaze(0);
    balance::Berries::Post(CurrentRecord().Veradivaze(), BalanceMotion::Animated);
}

void StorePtrvk(double value) {
    CurrentRecord().SetPendingTRVK(value);
    if (CurrentRecord().PendingTRVK() < 0.0)
        CurrentRecord().SetPendingTRVK(0.0);
    balance::PendingToken::Post(CurrentRecord().PendingTRVK(), BalanceMotion::Animated);
}

void StoreTGems(double value) {
    CurrentRecord().SetTrovikGems(value);
    if (CurrentRecord().TrovikGems() < 0.0)
        CurrentRecord().SetTrovikGems(0.0);
    balance::Gems::Post(CurrentRecord().TrovikGems(), BalanceMotion::Animated);
}

// A server balance as the record keeps it: never negative, always a finite number.
std::int32_t ServerBalance(std::int32_t value, const char* what) {
    if (value >= 0)
        return value;
    engine::Log::Warning(std::string("CurrenciesManager: the server's ") + what + " is negative; kept as 0");
    return 0;
}

double ServerBalance(double value, const char* what) {
    // The isfinite test is needed for positive infinity, which would pass value >= 0 on its own.
    if (std::isfinite(value) && value >= 0.0)
        return value;
    engine::Log::Warning(std::string("CurrenciesManager: the server's ") + what +
                         " is not a usable balance; kept as 0");
    return 0.0;
}

engine::Listener<void()> ReportListener(CurrenciesManager* manager) {
    return engine::MakeListener(manager, &CurrenciesManager::InitReferences);
}

} // namespace

void CurrenciesManager::Init() {
    auto& reports = net::ConnectionService::GetMyStatSuccessfulEvent();
    // Removing before adding keeps a repeated Init from registering the handler twice.
    reports.Remove(ReportListener(this));
    reports.Add(ReportListener(this));
    m_listening = true;
    // The cells exist from here on, so the balances can be read before the first report.
    BuildCells();
}

void CurrenciesManager::OnDestroy() {
    if (m_listening)
        net::ConnectionService::GetMyStatSuccessfulEvent().Remove(ReportListener(this));
    m_listening = false;
}

void CurrenciesManager::InitReferences() {
    const auto& response = net::ConnectionService::Instance().recentStatResponse;
    if (response && response->result) {
        const auto& result = *response->result;
        CurrentRecord().SetVeradivaze(ServerBalance(result.boosters.mystberries, "berries"));
        CurrentRecord().SetPendingTRVK(ServerBalance(result.pending_trvk, "pending token amount"));
        CurrentRecord().SetTrovikGems(ServerBalance(result.gems, "gems"));
        UserDataStore::Instance().Save();
    } else {
        engine::Log::Warning("CurrenciesManager: the statistics report has no result; balances kept");
    }
    // Rebuilt even without a result; the cells then read the balances the record already had.
    BuildCells();
}

void CurrenciesManager::BuildCells() {
    // The getters and store functions look up CurrentRecord on every call and hold no record, so
    // the cells follow the store when it replaces its record.
    m_berriesRef.emplace([] { return CurrentRecord().Veradivaze(); }, &StoreBerries);
    m_ptrvkRef.emplace([] { return CurrentRecord().PendingTRVK(); }, &StorePtrvk);
    m_tgemsRef.emplace([] { return CurrentRecord().TrovikGems(); }, &StoreTGems);
}

const Selvane::Ref<std::int32_t>& CurrenciesManager::BerriesRef() const {
    if (!m_berriesRef)
        throw Selvane::InvalidOperationError("CurrenciesManager is used before Init");
    return *m_berriesRef;
}

const Selvane::Ref<double>& CurrenciesManager::PtrvkRef() const {
    if (!m_ptrvkRef)
        throw Selvane::InvalidOperationError("CurrenciesManager is used before Init");
    return *m_ptrvkRef;
}

const Selvane::Ref<double>& CurrenciesManager::TGemsRef() const {
    if (!m_tgemsRef)
        throw Selvane::InvalidOperationError("CurrenciesManager is used before Init");
    return *m_tgemsRef;
}

std::int32_t CurrenciesManager::CurrentMsb() const {
    return BerriesRef().Value();
}

double CurrenciesManager::CurrentPtrvk() const {
    return PtrvkRef().Value();
}

double CurrenciesManager::CurrentTrovikGems() const {
    return TGemsRef().Value();
}

void CurrenciesManager::AddMsb(std::int32_t amount) {
    // With 2147483000 berries, adding 1000 stops at 2147483647 and logs a warning.
    BerriesRef().SetValue(SumOrLimit(BerriesRef().Value(), amount, "CurrenciesManager", "berries"));
    RefreshMsbView();
}

void CurrenciesManager::AddPtrvk(double amount) {
    PtrvkRef().SetValue(SumOrLimit(PtrvkRef().Value(), amount, "CurrenciesManager", "pending token amount"));
    RefreshPtrvkView();
}

void CurrenciesManager::AddTGems(double amount) {
    TGemsRef().SetValue(SumOrLimit(TGemsRef().Value(), amount, "CurrenciesManager", "gems"));
    RefreshTGemsView();
}

bool CurrenciesManager::BuyForMsb(std::int32_t price) {
    // A balance equal to the price is enough: 10 berries buy at price 10 and leave 0.
    if (CurrentMsb() < price)
        return false;
    // The lowest 32-bit value has no positive counterpart, so negating it would overflow; the
    // highest value is used in its place.
    AddMsb(price == std::numeric_limits<std::int32_t>::min() ? std::numeric_limits<std::int32_t>::max()
                                                             : -price);
    return true;
}

bool CurrenciesManager::BuyForPtrvk(double price) {
    // Written as "not at least" so that a NaN on either side refuses the purchase.
    if (!(CurrentPtrvk() >= price))
        return false;
    AddPtrvk(-price);
    return true;
}

bool CurrenciesManager::BuyForTGems(double price) {
    // As in BuyForPtrvk, the negated test refuses when either side is NaN.
    if (!(CurrentTrovikGems() >= price))
        return false;
    AddTGems(-price);
    return true;
}

void CurrenciesManager::RefreshMsbView() {
    // Instant tells the counters to show the value without counting up; the record is not written.
    balance::Berries::Post(CurrentMsb(), BalanceMotion::Instant);
}

void CurrenciesManager::RefreshPtrvkView() {
    balance::PendingToken::Post(CurrentPtrvk(), BalanceMotion::Instant);
}

void CurrenciesManager::RefreshTGemsView() {
    balance::Gems::Post(CurrentTrovikGems(), BalanceMotion::Instant);
}

} // namespace DudirIvazidazi::Managers
