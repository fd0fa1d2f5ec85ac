#pragma once
// UIStartToPlayScr: the screen between runs (screen id StartToPlay). Every UI data event addressed
// to it shows it, listens (once each) to its widgets, shows or hides the season widgets, checks for
// a bonus chest and obeys its command. The widgets' requests become UI data events for the detail
// screens or start-screen requests to the scene (StartScreenRequest through PostData). A tap on
// the catcher asks the energy manager for a run; once it is granted the screen hides itself, drops
// its widget listeners and asks the scene to begin the run. While hidden it handles no widget
// request. A run granted after the screen is gone does nothing. Owned by its scene object; main
// thread only.

#include <cstdint>

#include "core/observer/Observable.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "ui/control/AUIScr.h"
#include "ui/control/StartScreenCommand.h"
#include "ui/kit/BaseComponent.h"

namespace ui {

class UIStartToPlayScr final : public engine::ComponentOf<UIStartToPlayScr, AUIScr> {
public:
    UIStartToPlayScr() = default;
    // A copy has no spin of its own yet.
    UIStartToPlayScr(const UIStartToPlayScr& other);

    // Set in content. The widgets are reached through their observer channels and the interfaces
    // of ScreenWidgets.h: _infoLine an IInfoLine, _tapCatcherBtn an ITapTarget, _statsPurchaser
    // an IStatsPurchaser, _lotteryPanelComponent an ILotteryPanel.
    engine::Handle<engine::Component> _infoLine;
    engine::Handle<engine::Component> _tapCatcherBtn;
    engine::Handle<engine::Component> _statsPurchaser;
    engine::Handle<engine::Component> _settings_launcher;
    engine::Handle<engine::Component> _uiAuth;
    engine::Handle<engine::Component> _slotsUIAuth;
    engine::Handle<engine::Component> _counterComponent;
    engine::Handle<engine::Component> _chestSlotsComponent;
    engine::Handle<BaseComponent> _wallet;
    engine::Handle<engine::Component> _start_popup;
    engine::Handle<engine::Component> _ultimateChestCounter;
    engine::Handle<engine::Component> _lotteryPanelComponent;
    // The season panel (tickets, countdown, the way into the leaderboard), shown in season mode.
    engine::Handle<engine::Component> _seasonPanel;
    engine::Handle<engine::Component> _energyBar;
    engine::Handle<BaseComponent> loading;
    engine::Handle<engine::RectTransform> loadingSpinner;

    UIScrType ScrType() const override { return UIScrType::StartToPlay; }
    // Drops the widget listeners (the info line is hidden), then hides the screen.
    void Init(const ObjectArray& data) override;
    // [command, operand if the command has one]; operands of the wrong type raise
    // engine::InvalidCastError after the screen's common steps.
    void UpdateView(const ObjectArray& data) override;

    void ShowLoading();
    void HideLoading();
    bool HasSpinnerTween() const { return m_spinnerTween.IsSet(); }

    void OnDestroy() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    using Handler = void (UIStartToPlayScr::*)(Selvane::Observable*, const Selvane::ERespond&);
    struct Binding {
        engine::Handle<engine::Component> UIStartToPlayScr::*widget;
        Handler handler;
    };
    static const Binding kBindings[];

    void AddListeners();
    void RemoveListeners();
    void ShowSeasonWidgets();
    void CheckBonusChest();
    void InitSeasonSwitcherData(const ObjectArray& data);

    void OnTapToPlay(Selvane::Observable* sender, const Selvane::ERespond& respond);
    void OnRunGranted();
    void OnStatBought(Selvane::Observable* sender, const Selvane::ERespond& respond);
    void OnSettingsLauncher(Selvane::Observable* sender, const Selvane::ERespond& respond);
    void OnModeSwitch(Selvane::Observable* sender, const Selvane::ERespond& respond);
    void OnChestSlotsEvent(Selvane::Observable* sender, const Selvane::ERespond& respond);
    void OnChestCounterEvent(Selvane::Observable* sender, const Selvane::ERespond& respond);
    void OnUltimateChestCounterEvent(Selvane::Observable* sender, const Selvane::ERespond& respond);
    void OnLotteryPanelEvent(Selvane::Observable* sender, const Selvane::ERespond& respond);
    void OnEnergyBarEvent(Selvane::Observable* sender, const Selvane::ERespond& respond);
    void OnSeasonStartPopupEvent(Selvane::Observable* sender, const Selvane::ERespond& respond);

    void OpenChestReward(const engine::Boxed& chest);
    void OpenChestError(StartScreenCommand command);

    engine::Tween m_spinnerTween;
};

} // namespace ui
