#include "ui/widgets/UIMoney.h"

#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "data/user/GlobalDataKind.h"
#include "engine/object/GameObject.h"
#include "ui/widgets/NumberTexts.h"

namespace ui {

using DudirIvazidazi::PlayerData::GlobalDataKind;
using Selvane::StreamEventType;

void UIMoney::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(_crystals_tField);
    visitor.Visit(_gemsBarImageSource);
}

void UIMoney::DeactivateTracker() {
    gameObject().SetActive(false);
}

void UIMoney::IsSeasonMode(bool season) {
    _gemsBarImageSource->SetSprite(season ? _gemsBar_season : _gemsBar_nonSeason);
}

void UIMoney::OnEnable() {
    Selvane::GameStream<StreamEventType>::AddEventListener(
        StreamEventType::Global_PostData, engine::MakeListener(this, &UIMoney::OnGlobalPostData));
}

void UIMoney::OnDisable() {
    Selvane::GameStream<StreamEventType>::RemoveEventListener(
        StreamEventType::Global_PostData, engine::MakeListener(this, &UIMoney::OnGlobalPostData));
    m_count.Finish();
}

void UIMoney::OnGlobalPostData(const Selvane::BaseEvent& e) {
    const Selvane::Pack* data = GlobalDataPack(e);
    if (!data)
        return;
    const Selvane::Pack& pack = *data;
    const GlobalDataKind kind = pack.At<GlobalDataKind>(0);
    float from = 0.0f;
    float to = 0.0f;
    if (kind == GlobalDataKind::MoneyValChanged) {
        const std::int64_t value = pack.At<std::int64_t>(1);
        from = static_cast<float>(money);
        to = static_cast<float>(value);
        money = value;
    } else if (kind == GlobalDataKind::MoneyValLevelChanged) {
        const std::int64_t value = pack.At<std::int64_t>(1);
        from = static_cast<float>(money + levelMoney);
        to = static_cast<float>(money + value);
        levelMoney = value;
    } else {
        return;
    }
    m_count.Show(*_crystals_tField, from, to, pack.At<bool>(2), NumberTexts::Abbreviated);
}

} // namespace ui
