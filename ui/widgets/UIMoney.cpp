/*
 * Turns balance events from the game stream into the text of one counter. The two totals received
 * last are kept in money and levelMoney, which stay as they are while the object is disabled, and
 * each event replaces one of them and shows the result through m_count.
 */
#include "ui/widgets/UIMoney.h"

#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "data/economy/BalancePost.h"
#include "engine/object/GameObject.h"
#include "ui/widgets/NumberTexts.h"

namespace ui {

namespace balance = DudirIvazidazi::Managers::balance;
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

// The money record is tried first, so a pack that held both would count as a money change. With
// money 100 and levelMoney 30, a level value of 50 runs from 130 to 150.
void UIMoney::OnGlobalPostData(const Selvane::BaseEvent& e) {
    const Selvane::Pack* pack = GlobalDataPack(e);
    if (!pack)
        return;
    float from = 0.0f;
    float to = 0.0f;
    bool animate = false;
    if (const auto total = balance::Money::TryRead(*pack)) {
        // The old total has to be taken before the field is overwritten, or the count would start
        // at its own end.
        from = static_cast<float>(money);
        to = static_cast<float>(total->value);
        money = total->value;
        animate = total->Animated();
    } else if (const auto level = balance::LevelMoney::TryRead(*pack)) {
        from = static_cast<float>(money + levelMoney);
        to = static_cast<float>(money + level->value);
        levelMoney = level->value;
        animate = level->Animated();
    } else {
        // Neither record was found: label and totals stay unchanged.
        return;
    }
    m_count.Show(*_crystals_tField, from, to, animate, NumberTexts::Abbreviated);
}

} // namespace ui
