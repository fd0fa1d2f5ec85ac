#pragma once
// UICtrl: the game scene's UI controller. It owns the table of routed screens (built once at
// creation from _screens, keyed by ScrType) and, while enabled, routes each Global_PostData_UI
// event [screen id, arguments...] to that screen's UpdateView, relays the screens' PostData
// responds on its own channel and answers GetUIPosOfStat through the Game screen. It never hides
// screens. Owned by its scene object; main thread only; all of it runs inside the poster's call.

#include <map>
#include <vector>

#include "core/events/BaseEvent.h"
#include "core/observer/EComponent.h"
#include "engine/object/Handle.h"
#include "ui/control/AUIScr.h"
#include "ui/control/ObjectArray.h"
#include "ui/control/UIScrType.h"

namespace ui {

class UICtrl final : public engine::ComponentOf<UICtrl, Selvane::EComponent> {
public:
    UICtrl() = default;
    // The screens in the order they register (the template's _screens).
    explicit UICtrl(std::vector<engine::Handle<AUIScr>> screens) : _screens(std::move(screens)) {}
    UICtrl(const UICtrl& other);

    // Set in content before the controller's creation hook runs. A second screen with an id
    // already registered fails the registration with std::invalid_argument; the screens after
    // it stay unregistered and uninitialised.
    std::vector<engine::Handle<AUIScr>> _screens;

    // Routes [screen id (UIScrType), arguments...] to that screen's UpdateView with the arguments
    // as a new array; an id without a registered screen is dropped. A first element that is not
    // a UIScrType raises engine::InvalidCastError; an empty array std::out_of_range.
    void PostData(const ObjectArray& parameters);

    // The registered screen of an id, or nullptr.
    AUIScr* FindScreen(UIScrType type) const;
    std::size_t RegisteredCount() const { return m_screenTable.size(); }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void RegisterScreen(AUIScr& screen);
    void SubscribeScreen(AUIScr& screen);
    void UnsubscribeScreen(AUIScr& screen);
    void OnUIDataEvent(const Selvane::BaseEvent& e);
    void OnScreenRespond(Selvane::Observable* sender, const Selvane::ERespond& respond);
    void AnswerDataRequest(const Selvane::ERespond& respond);

    std::map<UIScrType, engine::Handle<AUIScr>> m_screenTable;
};

} // namespace ui
