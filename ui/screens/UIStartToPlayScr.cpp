/*
 * Connects the start screen's widgets to the game through a table of widget and handler pairs.
 * UpdateView attaches the handlers and refreshes the season widgets before it obeys the command;
 * Init and OnDestroy detach them. A widget's respond leaves either as a StartScreenRequest through
 * PostData or, to open another screen, through PostUi on the global stream. A tap takes a longer
 * path: loading overlay, energy request, then OnRunGranted or just the overlay's removal. The
 * season pop-up stays outside the table because its listener is added only when the pop-up is
 * offered.
 */
#include "ui/screens/UIStartToPlayScr.h"

#include <functional>
#include <vector>

#include "core/events/GameStream.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"
#include "data/economy/EnergyManager.h"
#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/object/GameObject.h"
#include "net/ConnectionService.h"
#include "presentation/SoundManager.h"
#include "presentation/StatUpgradeFx.h"
#include "ui/control/StartScreenRequest.h"
#include "ui/control/UIDataRequest.h"
#include "ui/kit/LoadingComponent.h"
#include "ui/screens/ScreenWidgets.h"

namespace ui {

using Selvane::Pack;
using Selvane::StreamEventType;

namespace {

// The first parameter is the id of the screen addressed and the rest are its arguments, as in
// {ChestReward, Pack[chest]}.
void PostUi(std::vector<engine::Boxed> parameters) {
    Selvane::GameStream<StreamEventType>::DispatchEvent(StreamEventType::Global_PostData_UI,
                                                        Pack(std::move(parameters)));
}

bool SeasonMode() {
    return DudirIvazidazi::PlayerData::UserDataStore::Instance().Data->Season_isSwitchedOn();
}

// The enum type is tested first because a respond can carry a kind from another enum; the kind is
// read only when the type matches.
bool IsKind(const Selvane::ERespond& respond, StreamEventType kind) {
    return respond.EnumType().Is<StreamEventType>() && respond.Kind<StreamEventType>() == kind;
}

// The command at the head of a widget's Global_PostData_UI respond, or nothing for another kind.
std::optional<StartScreenCommand> WidgetCommand(const Selvane::ERespond& respond) {
    // Checking the kind before touching the data lets responds that carry no Pack, such as a plain
    // Process_Start, yield nothing instead of failing in the cast.
    if (!IsKind(respond, StreamEventType::Global_PostData_UI))
        return std::nullopt;
    return engine::As<Pack>(respond.Data()).At<StartScreenCommand>(0);
}

void SetObjectActive(const engine::Handle<engine::Component>& widget, bool active) {
    if (engine::Component* component = widget.Get())
        component->gameObject().SetActive(active);
}

// Adding and removing both build the listener here from the screen and the method, so a removal
// names the same pair as the earlier addition and no listener object has to be stored.
Selvane::ChangedEventHandler Bind(UIStartToPlayScr* screen,
                                  void (UIStartToPlayScr::*handler)(Selvane::Observable*,
                                                                    const Selvane::ERespond&)) {
    return engine::MakeListener(screen, handler);
}

// The fly-in item of a purchase respond: a handle, a plain pointer or nothing.
engine::Handle<engine::GameObject> FlyInItem(const Pack& pack) {
    if (pack.Count() < 2)
        return {};
    if (const auto* handle = engine::TryAs<engine::Handle<engine::GameObject>>(pack[1]))
        return *handle;
    if (const auto* pointer = engine::TryAs<engine::GameObject*>(pack[1]))
        return engine::Handle<engine::GameObject>(*pointer);
    // An empty value or one of another type also ends here, so a purchase without a usable item
    // still goes through.
    return {};
}

} // namespace

// Attaching, detaching and handle visiting all walk this table, so a new row is picked up by each
// of them. The copy constructor lists the fields by hand and has to be extended separately. Both
// sign-in widgets share OnModeSwitch.
const UIStartToPlayScr::Binding UIStartToPlayScr::kBindings[] = {
    {&UIStartToPlayScr::_tapCatcherBtn, &UIStartToPlayScr::OnTapToPlay},
    {&UIStartToPlayScr::_statsPurchaser, &UIStartToPlayScr::OnStatBought},
    {&UIStartToPlayScr::_settings_launcher, &UIStartToPlayScr::OnSettingsLauncher},
    {&UIStartToPlayScr::_uiAuth, &UIStartToPlayScr::OnModeSwitch},
    {&UIStartToPlayScr::_slotsUIAuth, &UIStartToPlayScr::OnModeSwitch},
    {&UIStartToPlayScr::_chestSlotsComponent, &UIStartToPlayScr::OnChestSlotsEvent},
    {&UIStartToPlayScr::_counterComponent, &UIStartToPlayScr::OnChestCounterEvent},
    {&UIStartToPlayScr::_ultimateChestCounter, &UIStartToPlayScr::OnUltimateChestCounterEvent},
    {&UIStartToPlayScr::_lotteryPanelComponent, &UIStartToPlayScr::OnLotteryPanelEvent},
    {&UIStartToPlayScr::_energyBar, &UIStartToPlayScr::OnEnergyBarEvent},
};

// m_spinnerTween is left at its default, so a copy does not share the source's tween and
// ShowLoading makes one for the copy's own spinner.
UIStartToPlayScr::UIStartToPlayScr(const UIStartToPlayScr& other)
    : ComponentOf(other), _infoLine(other._infoLine), _tapCatcherBtn(other._tapCatcherBtn),
      _statsPurchaser(other._statsPurchaser), _settings_launcher(other._settings_launcher),
      _uiAuth(other._uiAuth), _slotsUIAuth(other._slotsUIAuth), _counterComponent(other._counterComponent),
      _chestSlotsComponent(other._chestSlotsComponent), _wallet(other._wallet),
      _start_popup(other._start_popup), _ultimateChestCounter(other._ultimateChestCounter),
      _lotteryPanelComponent(other._lotteryPanelComponent), _seasonPanel(other._seasonPanel),
      _energyBar(other._energyBar), loading(other.loading), loadingSpinner(other.loadingSpinner) {}

void UIStartToPlayScr::VisitHandles(engine::HandleVisitor& visitor) {
    for (const Binding& binding : kBindings)
        visitor.Visit(this->*binding.widget);
    // These handles have no row in kBindings, so the loop above does not reach them.
    visitor.Visit(_infoLine);
    visitor.Visit(_wallet);
    visitor.Visit(_start_popup);
    visitor.Visit(_seasonPanel);
    visitor.Visit(loading);
    visitor.Visit(loadingSpinner);
}

void UIStartToPlayScr::Init(const ObjectArray& data) {
    // From here on the table's widgets no longer reach this screen until AddListeners runs again.
    RemoveListeners();
    AUIScr::Init(data);
}

void UIStartToPlayScr::OnDestroy() {
    // Detaches without hiding the info line, unlike RemoveListeners, and then leaves the season
    // pop-up too, whose listener is still attached if the pop-up was offered and never responded.
    for (const Binding& binding : kBindings)
        if (auto* channel = PartAs<Selvane::Observable>(this->*binding.widget))
            channel->RemoveEventListener(Bind(this, binding.handler));
    if (auto* popup = PartAs<Selvane::Observable>(_start_popup))
        popup->RemoveEventListener(Bind(this, &UIStartToPlayScr::OnSeasonStartPopupEvent));
}

void UIStartToPlayScr::AddListeners() {
    for (const Binding& binding : kBindings)
        if (auto* channel = PartAs<Selvane::Observable>(this->*binding.widget))
            channel->AddEventListener(Bind(this, binding.handler));
}

void UIStartToPlayScr::RemoveListeners() {
    // Hiding the info line belongs to this step, so calling it does more than detach handlers.
    SetObjectActive(_infoLine, false);
    for (const Binding& binding : kBindings)
        if (auto* channel = PartAs<Selvane::Observable>(this->*binding.widget))
            channel->RemoveEventListener(Bind(this, binding.handler));
}

void UIStartToPlayScr::UpdateView(const ObjectArray& data) {
    AUIScr::UpdateView(data);
    // These three steps run for every command, even one the switch ignores. The command is read
    // after them, so data without a valid command raises only once the handlers are attached and
    // the widgets refreshed.
    AddListeners();
    ShowSeasonWidgets();
    CheckBonusChest();
    const auto command = engine::As<StartScreenCommand>(data.at(0));
    switch (command) {
    case StartScreenCommand::SetStatCostAmpl: {
        const auto ampl = engine::As<float>(data.at(1));
        if (IStatsPurchaser* purchaser = PartAs<IStatsPurchaser>(_statsPurchaser))
            purchaser->Init(ampl);
        break;
    }
    case StartScreenCommand::HideStatsPurchaser:
        SetObjectActive(_statsPurchaser, false);
        break;
    case StartScreenCommand::InitSeasonSwitcherData:
        InitSeasonSwitcherData(data);
        break;
    case StartScreenCommand::ShowChestReward:
        OpenChestReward(engine::As<Pack>(data.at(1))[0]);
        break;
    case StartScreenCommand::ShowOpenChestErrorPopup:
    case StartScreenCommand::ShowNotHaveVeradivazePopup:
        OpenChestError(command);
        break;
    default:
        break;
    }
}

// The wallet is switched through its own ShowHide, the other widgets through their object's active
// flag; all follow the same season flag, read once per call.
void UIStartToPlayScr::ShowSeasonWidgets() {
    const bool season = SeasonMode();
    if (BaseComponent* wallet = _wallet.Get())
        wallet->ShowHide(season);
    SetObjectActive(_ultimateChestCounter, season);
    SetObjectActive(_lotteryPanelComponent, season);
    SetObjectActive(_seasonPanel, season);
    SetObjectActive(_counterComponent, season);
}

void UIStartToPlayScr::CheckBonusChest() {
    // Without a response, or with one that has no result, it is unknown whether the last chest
    // exists, so nothing is offered.
    const auto& stats = net::ConnectionService::Instance().recentStatResponse;
    if (!stats || !stats->result || stats->result->HasLastChest())
        return;
    // A count of 0 posts nothing and 1 or more opens the bonus chest screen. The check runs on
    // each UpdateView, so the offer is posted again as long as the conditions hold.
    if (DudirIvazidazi::PlayerData::UserDataStore::Instance().Data->CF_BossDeathCount() > 0)
        PostUi({UIScrType::BonusChest});
}

// Departure: a density of 0 or below never offers the pop-up (the divisibility test is undefined
// for 0).
void UIStartToPlayScr::InitSeasonSwitcherData(const ObjectArray& data) {
    const auto& pack = engine::As<Pack>(data.at(1));
    const auto levelIndex = pack.At<std::int32_t>(3);
    const auto density = pack.At<std::int32_t>(4);
    // With a density of 3, level 4 offers the pop-up because (4 - 1) % 3 is 0, while level 5 does
    // not because 4 % 3 is 1. Level 1 needs the separate lower bound, since (1 - 1) % 3 is 0 as
    // well.
    if (levelIndex < 2 || density <= 0 || (levelIndex - 1) % density != 0)
        return;
    SetObjectActive(_start_popup, true);
    if (auto* popup = PartAs<Selvane::Observable>(_start_popup))
        popup->AddEventListener(Bind(this, &UIStartToPlayScr::OnSeasonStartPopupEvent));
}

void UIStartToPlayScr::ShowLoading() {
    if (BaseComponent* overlay = loading.Get())
        overlay->Show();
    // Made once and kept for the screen's life: it turns unseen while the overlay is hidden.
    if (!m_spinnerTween.IsSet())
        if (engine::RectTransform* spinner = loadingSpinner.Get())
            m_spinnerTween = SpinEndlessly(*spinner);
}

void UIStartToPlayScr::HideLoading() {
    if (BaseComponent* overlay = loading.Get())
        overlay->Hide();
}

void UIStartToPlayScr::OnTapToPlay(Selvane::Observable* sender, const Selvane::ERespond& respond) {
    if (!IsKind(respond, StreamEventType::Process_Start))
        return;
    // The cast goes sideways from the sender's channel to its tap interface; a sender that does
    // not offer the interface gives null and the tap is ignored.
    const auto* catcher = dynamic_cast<const ITapTarget*>(sender);
    if (!catcher || catcher->TapType() != TapTargetType::TutorialScreen)
        return;
    // The overlay goes up before the request because the request's callbacks take it down; shown
    // afterwards, it would stay up if the answer came at once.
    ShowLoading();
    // The answer may come frames later (a backend run attempt): it reaches the screen only while
    // the screen exists.
    const engine::Handle<UIStartToPlayScr> self(this);
    DudirIvazidazi::Managers::EnergyManager::Instance().RequestRun(
        [self] {
            if (UIStartToPlayScr* screen = self.Get())
                screen->OnRunGranted();
        },
        [self] {
            // A refusal only removes the overlay. The handlers stay attached, so the player can
            // tap again.
            if (UIStartToPlayScr* screen = self.Get())
                screen->HideLoading();
        });
}

void UIStartToPlayScr::OnRunGranted() {
    // Detaching the handlers before the request goes out keeps a further tap from asking for a
    // second run.
    Init({});
    PostData({StartScreenRequest::TutorialPass});
    if (BaseComponent* overlay = loading.Get())
        overlay->Hide();
}

void UIStartToPlayScr::OnStatBought(Selvane::Observable*, const Selvane::ERespond& respond) {
    if (!IsKind(respond, StreamEventType::Process_End_Finish))
        return;
    const auto& pack = engine::As<Pack>(respond.Data());
    // The stat in slot 0 is required and raises when missing, while the item in slot 1 may be
    // absent. Both are bundled so that the callback that receives the landing point knows what to
    // fly there.
    const run::StatTargetRequest flyIn{pack.At<run::StatKind>(0), FlyInItem(pack)};
    // Answered at once by the HUD through the controller: the fly-in starts before the sound.
    DispatchEvent(Selvane::ERespond(flyIn.Callback(), Pack::Of(UIDataRequest::GetUIPosOfStat, flyIn.statType),
                                    StreamEventType::GetData));
    presentation::SoundManager::Instance().PlaySound(presentation::SoundCue::OnBuyStat);
    // A missing lottery panel is skipped, and the purchase is still reported below.
    if (ILotteryPanel* lottery = PartAs<ILotteryPanel>(_lotteryPanelComponent))
        lottery->UpdateView();
    PostData({StartScreenRequest::OnStatPurchased});
}

void UIStartToPlayScr::OnSettingsLauncher(Selvane::Observable*, const Selvane::ERespond& respond) {
    if (IsKind(respond, StreamEventType::Process_Start))
        PostUi({UIScrType::Settings});
}

void UIStartToPlayScr::OnModeSwitch(Selvane::Observable*, const Selvane::ERespond& respond) {
    if (!IsKind(respond, StreamEventType::PostData))
        return;
    // Both sign-in widgets arrive here; a value that matches neither mode posts nothing.
    switch (engine::As<Pack>(respond.Data()).At<GameModeSwitch>(0)) {
    case GameModeSwitch::SwitchToSeasonMode:
        PostData({StartScreenRequest::Season_activate});
        break;
    case GameModeSwitch::SwitchToSimpleMode:
        PostData({StartScreenRequest::Season_deactivate});
        break;
    }
}

void UIStartToPlayScr::OnChestSlotsEvent(Selvane::Observable*, const Selvane::ERespond& respond) {
    const auto command = WidgetCommand(respond);
    if (!command)
        return;
    // This cast cannot fail, because WidgetCommand has already read the command from the same
    // Pack.
    const auto& pack = engine::As<Pack>(respond.Data());
    if (*command == StartScreenCommand::ShowChestInfo) {
        // The info is repacked with only its first two entries, so anything after them does not
        // reach the ChestInfo screen.
        const auto& info = pack.At<Pack>(1);
        PostUi({UIScrType::ChestInfo, Pack(std::vector<engine::Boxed>{info[0], info[1]})});
    } else if (*command == StartScreenCommand::ShowChestReward) {
        OpenChestReward(pack.At<Pack>(1)[0]);
    }
}

void UIStartToPlayScr::OnChestCounterEvent(Selvane::Observable*, const Selvane::ERespond& respond) {
    const auto command = WidgetCommand(respond);
    // An absent command compares unequal to every enumerator, so a respond of another kind falls
    // through both tests without a separate check.
    if (command == StartScreenCommand::ShowChestTooltip)
        PostUi({UIScrType::ChestsHint});
    else if (command == StartScreenCommand::ShowGetChestErrorPopup)
        OpenChestError(StartScreenCommand::ShowGetChestErrorPopup);
}

void UIStartToPlayScr::OnUltimateChestCounterEvent(Selvane::Observable*, const Selvane::ERespond& respond) {
    if (WidgetCommand(respond) == StartScreenCommand::ShowUltimateChestTooltip)
        PostUi({UIScrType::UltimateChestPopup});
}

void UIStartToPlayScr::OnLotteryPanelEvent(Selvane::Observable*, const Selvane::ERespond& respond) {
    if (WidgetCommand(respond) == StartScreenCommand::ShowLotteryTooltip)
        PostUi({UIScrType::LotteryInfo});
}

void UIStartToPlayScr::OnEnergyBarEvent(Selvane::Observable*, const Selvane::ERespond& respond) {
    if (WidgetCommand(respond) == StartScreenCommand::ShowBuyEnergyPopup)
        PostUi({UIScrType::BuyEnergy});
}

// One respond per opening: the handler leaves the pop-up's channel first.
void UIStartToPlayScr::OnSeasonStartPopupEvent(Selvane::Observable* sender,
                                               const Selvane::ERespond& respond) {
    // The listener is removed through the pop-up's handle when it still resolves; otherwise the
    // sender stands in, being the channel that raised this respond.
    if (auto* popup = PartAs<Selvane::Observable>(_start_popup))
        popup->RemoveEventListener(Bind(this, &UIStartToPlayScr::OnSeasonStartPopupEvent));
    else if (sender)
        sender->RemoveEventListener(Bind(this, &UIStartToPlayScr::OnSeasonStartPopupEvent));
    // Process_Start closes the pop-up and asks for season mode, while Process_End_Finish only
    // closes it.
    if (IsKind(respond, StreamEventType::Process_Start)) {
        SetObjectActive(_start_popup, false);
        PostData({StartScreenRequest::Season_activate});
    } else if (IsKind(respond, StreamEventType::Process_End_Finish)) {
        SetObjectActive(_start_popup, false);
    }
}

// UpdateView and the chest slots both come through here, each having taken the chest out of slot 0
// of its own Pack; it is wrapped again as the only argument of the reward screen.
void UIStartToPlayScr::OpenChestReward(const engine::Boxed& chest) {
    PostUi({UIScrType::ChestReward, Pack(std::vector<engine::Boxed>{chest})});
}

void UIStartToPlayScr::OpenChestError(StartScreenCommand command) {
    // The command is passed on unchanged, so the one error screen can tell the failed opening, the
    // ShowNotHaveVeradivazePopup case and the counter's ShowGetChestErrorPopup apart.
    PostUi({UIScrType::GetChestError, command});
}

} // namespace ui
