/*
 * Keeps three currency labels in step with the player's balances. OnEnable subscribes and writes
 * the stored values at once; while enabled, each matching Global_PostData event updates one label,
 * counting from the value remembered for it. OnDisable unsubscribes and settles the running
 * counts.
 */
#include "ui/widgets/UICurrencies.h"

#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "data/economy/BalancePost.h"
#include "data/user/UserDataStore.h"
#include "ui/widgets/NumberTexts.h"

namespace ui {

namespace balance = DudirIvazidazi::Managers::balance;
using Selvane::StreamEventType;

namespace {
// Berries are formatted from float and the other two from double, each by a plain function that
// fits CountUpText's Format pointer.
std::string BerriesText(float value) {
    return NumberTexts::Abbreviated(value);
}
std::string AmountText(double value) {
    return NumberTexts::TwoDecimals(value);
}
} // namespace

void UICurrencies::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(_veradivaze_tField);
    visitor.Visit(_pendingTrvk_tField);
    visitor.Visit(_trovikGems_tField);
}

void UICurrencies::OnEnable() {
    Selvane::GameStream<StreamEventType>::AddEventListener(
        StreamEventType::Global_PostData, engine::MakeListener(this, &UICurrencies::OnGlobalPostData));
    auto& record = *DudirIvazidazi::PlayerData::UserDataStore::Instance().Data;
    _veradivaze_tField->SetText(NumberTexts::Plain(record.Veradivaze()));
    _pendingTrvk_tField->SetText(NumberTexts::TwoDecimals(record.PendingTRVK()));
    _trovikGems_tField->SetText(NumberTexts::TwoDecimals(record.TrovikGems()));
}

void UICurrencies::OnDisable() {
    Selvane::GameStream<StreamEventType>::RemoveEventListener(
        StreamEventType::Global_PostData, engine::MakeListener(this, &UICurrencies::OnGlobalPostData));
    // Comes after unsubscribing, so no event can start another count. Without it a tween could
    // outlast the disable and overwrite the text that a later OnEnable writes.
    m_berries.Finish();
    m_pendingToken.Finish();
    m_gems.Finish();
}

void UICurrencies::OnGlobalPostData(const Selvane::BaseEvent& e) {
    const Selvane::Pack* pack = GlobalDataPack(e);
    if (!pack)
        return;
    if (const auto berries = balance::Berries::TryRead(*pack)) {
        // Read before the field is overwritten. If 30 arrives while 10 to 20 is still counting,
        // the label continues from 20, the previous target, not from the number on screen.
        const auto from = static_cast<float>(lastBerries);
        lastBerries = berries->value;
        m_berries.Show(*_veradivaze_tField, from, static_cast<float>(berries->value), berries->Animated(),
                       BerriesText);
    } else if (const auto token = balance::PendingToken::TryRead(*pack)) {
        const double from = lastPendingToken;
        lastPendingToken = token->value;
        m_pendingToken.Show(*_pendingTrvk_tField, from, token->value, token->Animated(), AmountText);
    } else if (const auto gems = balance::Gems::TryRead(*pack)) {
        const double from = lastGems;
        lastGems = gems->value;
        m_gems.Show(*_trovikGems_tField, from, gems->value, gems->Animated(), AmountText);
    }
}

} // namespace ui
