/*
 * Keeps a table from screen id to screen, filled in Awake, and uses it for two flows while
 * enabled. Inward, a global UI data event is unpacked by OnUIDataEvent and PostData passes its
 * arguments to one screen. Outward, the screens' responds all arrive at OnScreenRespond, which
 * either relays them or has the Game screen answer them. Subscribing walks _screens, while routing
 * looks in the table, so a screen can be routed to only after Awake has registered it.
 */
#include "ui/control/UICtrl.h"

#include <stdexcept>
#include <string>

#include "catalog/StatKind.h"
#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "ui/control/UIDataRequest.h"

namespace ui {

using Selvane::StreamEventType;

// A copy registers its own screens at its own creation: the table is not copied.
UICtrl::UICtrl(const UICtrl& other) : ComponentOf(other), _screens(other._screens) {}

void UICtrl::VisitHandles(engine::HandleVisitor& visitor) {
    for (auto& screen : _screens)
        visitor.Visit(screen);
}

// Clearing first lets a repeated call rebuild the table instead of failing on the ids it added
// before.
void UICtrl::Awake() {
    m_screenTable.clear();
    for (const auto& screen : _screens)
        RegisterScreen(*screen);
}

void UICtrl::RegisterScreen(AUIScr& screen) {
    const UIScrType type = screen.ScrType();
    if (!m_screenTable.emplace(type, engine::Handle<AUIScr>(screen)).second)
        throw std::invalid_argument("An item with the same key has already been added. Key: " +
                                    engine::EnumToText(type));
    // Init runs only once the id is accepted, so a rejected duplicate is never initialised by this
    // call.
    screen.Init({});
}

void UICtrl::SubscribeScreen(AUIScr& screen) {
    screen.AddEventListener(engine::MakeListener(this, &UICtrl::OnScreenRespond));
}

// The listener is built from the same object and method as in SubscribeScreen, which is how the
// removal finds it.
void UICtrl::UnsubscribeScreen(AUIScr& screen) {
    screen.RemoveEventListener(engine::MakeListener(this, &UICtrl::OnScreenRespond));
}

void UICtrl::OnEnable() {
    for (const auto& screen : _screens)
        if (AUIScr* target = screen.Get())
            SubscribeScreen(*target);
    Selvane::GameStream<StreamEventType>::AddEventListener(
        StreamEventType::Global_PostData_UI, engine::MakeListener(this, &UICtrl::OnUIDataEvent));
}

void UICtrl::OnDisable() {
    for (const auto& screen : _screens)
        if (AUIScr* target = screen.Get())
            UnsubscribeScreen(*target);
    Selvane::GameStream<StreamEventType>::RemoveEventListener(
        StreamEventType::Global_PostData_UI, engine::MakeListener(this, &UICtrl::OnUIDataEvent));
}

// The result is nullptr both for an id outside the table and for an entry whose handle no longer
// yields a screen.
AUIScr* UICtrl::FindScreen(UIScrType type) const {
    const auto found = m_screenTable.find(type);
    return found == m_screenTable.end() ? nullptr : found->second.Get();
}

void UICtrl::OnUIDataEvent(const Selvane::BaseEvent& e) {
    const Selvane::StreamEvent& event = Selvane::AsStreamEvent(e);
    const auto& pack = engine::As<Selvane::Pack>(event.Data());
    if (event.Type() == Selvane::EventKey::Of(StreamEventType::Global_PostData_UI))
        PostData(pack.HasParameters() ? *pack.Parameters : ObjectArray{});
}

void UICtrl::PostData(const ObjectArray& parameters) {
    // at() throws on an empty array, so the begin() + 1 below always stays in range.
    const UIScrType type = engine::As<UIScrType>(parameters.at(0));
    AUIScr* screen = FindScreen(type);
    if (!screen)
        return;
    // The id is stripped: [Game, 5] calls UpdateView with [5], and [Game] alone calls it with an
    // empty array.
    screen->UpdateView(ObjectArray(parameters.begin() + 1, parameters.end()));
}

void UICtrl::OnScreenRespond(Selvane::Observable* /*sender*/, const Selvane::ERespond& respond) {
    // Responds keyed by another enum are ignored here, before Kind reads the value as a
    // StreamEventType.
    if (!respond.EnumType().Is<StreamEventType>())
        return;
    switch (respond.Kind<StreamEventType>()) {
    case StreamEventType::PostData:
        DispatchEvent(respond);
        break;
    case StreamEventType::GetData:
        AnswerDataRequest(respond);
        break;
    default:
        break;
    }
}

void UICtrl::AnswerDataRequest(const Selvane::ERespond& respond) {
    const auto& request = engine::As<Selvane::Pack>(respond.Data());
    if (request.At<UIDataRequest>(0) != UIDataRequest::GetUIPosOfStat)
        return;
    const auto game = m_screenTable.find(UIScrType::Game);
    // Unlike PostData, which drops an unknown id, a request without a registered Game screen
    // throws.
    if (game == m_screenTable.end())
        throw std::out_of_range("The given key 'Game' was not present in the screen table.");
    const engine::Boxed answer =
        game->second->GetData(ObjectArray{UIDataRequest::GetUIPosOfStat, request.At<run::StatKind>(1)});
    // The callback is optional; without one the answer is computed and discarded.
    if (respond.MethOut())
        respond.MethOut()(answer);
}

} // namespace ui
