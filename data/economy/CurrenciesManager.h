#pragma once
// CurrenciesManager: the only writer of the berries, the pending token amount and the gems that
// the backend keeps for the player. Each statistics report copies the server's three balances into
// the player data record, saves it and rebuilds the cells; between reports the game changes them
// through the cells (clamped at 0, saturating). Changes and refreshes are posted as Global_PostData
// [GlobalDataKind, value, animate]. The cells exist from Init on. Scene-lifetime singleton
// component; main thread only.

#include <cstdint>
#include <optional>

#include "core/singletons/Ref.h"
#include "core/singletons/SingletonComponent.h"
#include "engine/object/Component.h"

namespace DudirIvazidazi::Managers {

class CurrenciesManager final
    : public engine::ComponentOf<CurrenciesManager, Selvane::SingletonComponent<CurrenciesManager>> {
public:
    // Listens for the connection service's statistics reports and builds the cells at once.
    void Init();

    std::int32_t CurrentMsb() const;
    double CurrentPtrvk() const;
    double CurrentTrovikGems() const;

    // Each posts twice: animated from the cell, then a refresh of the same value.
    void AddMsb(std::int32_t amount);
    void AddPtrvk(double amount);
    void AddTGems(double amount);

    // False, with nothing changed and nothing posted, when the balance is below the price (or a
    // value is not a number).
    bool BuyForMsb(std::int32_t price);
    bool BuyForPtrvk(double price);
    bool BuyForTGems(double price);

    void RefreshMsbView();
    void RefreshPtrvkView();
    void RefreshTGemsView();

    // The statistics-report handler: takes over the server's balances (when the report has a
    // result), saves the record and rebuilds the cells. Posts nothing.
    void InitReferences();

protected:
    void OnDestroy() override;

private:
    void BuildCells();
    const Selvane::Ref<std::int32_t>& BerriesRef() const;
    const Selvane::Ref<double>& PtrvkRef() const;
    const Selvane::Ref<double>& TGemsRef() const;

    std::optional<Selvane::Ref<std::int32_t>> m_berriesRef;
    std::optional<Selvane::Ref<double>> m_ptrvkRef;
    std::optional<Selvane::Ref<double>> m_tgemsRef;
    bool m_listening = false;
};

} // namespace DudirIvazidazi::Managers
