/*
 * Keeps the ticket progress current by redrawing everything from ChestsManager on enabling and on
 * each TicketsChanged event; it stores no counts of its own. Refresh draws icon, text and bar and
 * then, when the tickets cover the price, starts a collection, so a mere redraw can trigger a
 * request. Clicks and collection failures leave through the component's own DispatchEvent as
 * StartScreenCommand values. With the season switched off OnEnable subscribes to nothing and
 * leaves the view as it was.
 */
#include "meta/chests/ui/UIChestCounterComponent.h"

#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/observer/ERespond.h"
#include "core/observer/Pack.h"
#include "data/user/GlobalDataKind.h"
#include "data/user/UserDataStore.h"
#include "engine/text/Format.h"
#include "meta/chests/ChestsManager.h"
#include "meta/chests/ui/ChestUi.h"
#include "ui/control/StartScreenCommand.h"

namespace meta::chests {
namespace {

using Stream = Selvane::GameStream<Selvane::StreamEventType>;

} // namespace

void UIChestCounterComponent::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(icon);
    visitor.Visit(count);
    visitor.Visit(slider);
    visitor.Visit(button);
    visitor.Visit(loading);
}

void UIChestCounterComponent::OnEnable() {
    if (!DudirIvazidazi::PlayerData::UserDataStore::Instance().Data->Season_isSwitchedOn())
        return;
    if (engine::Button* pressed = button.Get())
        pressed->onClick().AddListener(this, &UIChestCounterComponent::OnCounterClick);
    Stream::AddEventListener(Selvane::StreamEventType::Global_PostData,
                             Selvane::EventCallback::Bind(this, &UIChestCounterComponent::OnGlobalData));
    HideLoading();
    Refresh();
    HideLoading();
}

// Runs whether or not OnEnable subscribed, so it relies on removing an absent listener being
// harmless. The pairs of object and method must match those in OnEnable for the removal to find
// them.
void UIChestCounterComponent::OnDisable() {
    if (engine::Button* pressed = button.Get())
        pressed->onClick().RemoveListener(this, &UIChestCounterComponent::OnCounterClick);
    Stream::RemoveEventListener(Selvane::StreamEventType::Global_PostData,
                                Selvane::EventCallback::Bind(this, &UIChestCounterComponent::OnGlobalData));
}

void UIChestCounterComponent::OnGlobalData(const Selvane::BaseEvent& e) {
    const auto& data = Selvane::AsStreamEvent(e).Data();
    if (!engine::Is<Selvane::Pack>(data))
        return;
    const auto& pack = engine::As<Selvane::Pack>(data);
    // Count is tested before pack[0] and the type before At, so foreign packs, empty ones
    // included, are dropped without an index or cast failing.
    if (pack.Count() == 0 || !engine::Is<DudirIvazidazi::PlayerData::GlobalDataKind>(pack[0]) ||
        pack.At<DudirIvazidazi::PlayerData::GlobalDataKind>(0) !=
            DudirIvazidazi::PlayerData::GlobalDataKind::TicketsChanged)
        return;
    HideLoading();
    Refresh();
}

void UIChestCounterComponent::Refresh() {
    UpdateNextChestIcon();
    UpdateCountText();
    UpdateSlider();
    // Comes last so that the full count and bar are drawn before the collection starts.
    TryCollectWhenFull();
}

void UIChestCounterComponent::UpdateNextChestIcon() {
    if (engine::Image* image = icon.Get())
        image->SetSprite(iconsConfig ? iconsConfig->GetIconByRank(ChestsManager::Instance().GetNextChestRank())
                                     : std::string());
}

void UIChestCounterComponent::UpdateCountText() {
    auto& manager = ChestsManager::Instance();
    if (ui::TextComponent* text = count.Get())
        text->SetText(engine::Format(CountFormat, manager.GetTicketsCount(), manager.RequiredTicketsCount));
}

// Sets the bar to the held share of the price: 3 tickets at a price of 4 give 0.25 * 3 = 0.75.
void UIChestCounterComponent::UpdateSlider() {
    auto& manager = ChestsManager::Instance();
    const auto needed = static_cast<float>(manager.RequiredTicketsCount);
    const auto held = static_cast<float>(manager.GetTicketsCount());
    // The manager never keeps a price below 1, so the reciprocal is finite.
    if (engine::Slider* bar = slider.Get(); bar && needed > 0.0f)
        bar->SetValue((1.0f / needed) * held);
}

void UIChestCounterComponent::TryCollectWhenFull() {
    auto& manager = ChestsManager::Instance();
    // Equality already qualifies: at a price of 10, 9 tickets stop here and 10 go on to collect.
    if (manager.GetTicketsCount() < manager.RequiredTicketsCount)
        return;
    if (ui::LoadingComponent* spinner = loading.Get())
        spinner->Show();
    engine::Handle<UIChestCounterComponent> self(this);
    // Success only hides the spinner; picture, text and bar are redrawn by the next TicketsChanged
    // event or enabling, not here.
    manager.TryToCollectNewChest(
        [self] {
            if (UIChestCounterComponent* counter = self.Get())
                counter->HideLoading();
        },
        [self] {
            // Resolved once for both uses below; a counter destroyed in the meantime reports no
            // error either.
            UIChestCounterComponent* counter = self.Get();
            if (!counter)
                return;
            counter->DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::Global_PostData_UI,
                                                     Selvane::Pack::Of(ui::StartScreenCommand::ShowGetChestErrorPopup)));
            counter->HideLoading();
        });
}

void UIChestCounterComponent::OnCounterClick() {
    chest_ui::PlayButtonSound();
    DispatchEvent(Selvane::ERespond(Selvane::StreamEventType::Global_PostData_UI,
                                    Selvane::Pack::Of(ui::StartScreenCommand::ShowChestTooltip)));
}

void UIChestCounterComponent::HideLoading() {
    if (ui::LoadingComponent* spinner = loading.Get())
        spinner->Hide();
}

} // namespace meta::chests
