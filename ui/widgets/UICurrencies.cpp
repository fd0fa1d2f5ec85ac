#include "ui/widgets/UICurrencies.h"

#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "data/user/GlobalDataKind.h"
#include "data/user/UserDataStore.h"
#include "ui/widgets/NumberTexts.h"

namespace ui {

using DudirIvazidazi::PlayerData::GlobalDataKind;
using Selvane::StreamEventType;

namespace {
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
    m_berries.Finish();
    m_pendingToken.Finish();
    m_gems.Finish();
}

void UICurrencies::OnGlobalPostData(const Selvane::BaseEvent& e) {
    const Selvane::Pack* data = GlobalDataPack(e);
    if (!data)
        return;
    const Selvane::Pack& pack = *data;
    switch (pack.At<GlobalDataKind>(0)) {
    case GlobalDataKind::MsbValChanged: {
        const std::int32_t value = pack.At<std::int32_t>(1);
        const auto from = static_cast<float>(lastBerries);
        lastBerries = value;
        m_berries.Show(*_veradivaze_tField, from, static_cast<float>(value), pack.At<bool>(2), BerriesText);
        break;
    }
    case GlobalDataKind::PendingTrvkValChanged: {
        const double value = pack.At<double>(1);
        const double from = lastPendingToken;
        lastPendingToken = value;
        m_pendingToken.Show(*_pendingTrvk_tField, from, value, pack.At<bool>(2), AmountText);
        break;
    }
    case GlobalDataKind::TrovikGemsChanged: {
        const double value = pack.At<double>(1);
        const double from = lastGems;
        lastGems = value;
        m_gems.Show(*_trovikGems_tField, from, value, pack.At<bool>(2), AmountText);
        break;
    }
    default:
        break;
    }
}

} // namespace ui
