/*
 * Drives the leader through a run. Init reads the stat amplifiers and builds the states, and has
 * to run first: until then there is no current state and the phase calls have nothing to act on.
 * Phase calls, ticks and touch input go to the current state, and the run state is handed
 * DeviationStep to steer with. Gate and money contacts bypass the states: they change the player's
 * data or level money, show the change through DataChangerViewer and set an animator trigger.
 * Stats are stored raw here and multiplied by the amplifiers only for the label and the final
 * points.
 */
#include "run/leader/LeaderHero.h"

#include <algorithm>

#include "catalog/DatabaseProvider.h"
#include "catalog/GameParamsDatabase.h"
#include "core/events/GameStream.h"
#include "core/utils/GameUtils.h"
#include "core/utils/HiddenStrings.h"
#include "data/economy/FinanceManager.h"
#include "data/spots/SpotNames.h"
#include "data/spots/SpotService.h"
#include "data/user/UserData.h"
#include "data/user/UserDataStore.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "presentation/FxManager.h"
#include "presentation/SoundManager.h"
#include "run/labels/DataChangerViewer.h"
#include "run/leader/LeaderStates.h"
#include "run/steering/TouchCtrl.h"
#include "run/steering/TouchEventKind.h"
#include "ui/control/StartScreenCommand.h"
#include "ui/control/UIScrType.h"

namespace run {

using DudirIvazidazi::Managers::FinanceManager;
using DudirIvazidazi::PlayerData::UserData;
using DudirIvazidazi::PlayerData::UserDataStore;
using presentation::SoundCue;
using presentation::SoundManager;
using Selvane::StreamEventType;

namespace {
constexpr auto kBadGateTrigger = core::HiddenStrings::Hide("badGate");
constexpr auto kHappyTrigger = core::HiddenStrings::Hide("happy");
constexpr auto kMoneyLostTrigger = core::HiddenStrings::Hide("moneyLost");
constexpr auto kMoneyCutTrigger = core::HiddenStrings::Hide("moneyCut");
constexpr auto kMoneyGainPrefix = core::HiddenStrings::Hide("+");
constexpr auto kMoneyLossPrefix = core::HiddenStrings::Hide("-");
constexpr auto kLeaderNoPlayerData = core::HiddenStrings::Hide("LeaderHero: no player data record");
constexpr auto kLeaderNoGameParams = core::HiddenStrings::Hide("LeaderHero: no game parameters database");
constexpr const char* kLeaderSender = "LeaderHero";

constexpr engine::Color kGainColor{0.0f, 1.0f, 0.0f, 1.0f};
constexpr engine::Color kLossColor{1.0f, 0.0f, 0.0f, 1.0f};
constexpr float kGemLoseSoundDelay = 0.1f;

UserData* PlayerData() {
    UserData* data = UserDataStore::Instance().Data.get();
    if (!data)
        engine::Log::Error(kLeaderNoPlayerData.Text());
    return data;
}

// value x amplifier, held inside int32 (gate values and amplifiers are small).
std::int32_t Amplified(std::int32_t value, std::int32_t amplifier) {
    // The product is made in 64 bits, so 2,000,000,000 x 2 is clamped to 2,147,483,647 instead of
    // overflowing.
    return engine::Mathf::ClampToInt32(static_cast<std::int64_t>(value) * amplifier);
}
} // namespace

std::string LeaderHero::BadGateTrigger() {
    return kBadGateTrigger.Text();
}
std::string LeaderHero::HappyTrigger() {
    return kHappyTrigger.Text();
}
std::string LeaderHero::MoneyLostTrigger() {
    return kMoneyLostTrigger.Text();
}
std::string LeaderHero::MoneyCutTrigger() {
    return kMoneyCutTrigger.Text();
}

// Copies the content handles only. States, touch control and amplifiers are left out of the list
// and start from their defaults, because the states are bound to the hero that built them; a copy
// needs its own Init.
LeaderHero::LeaderHero(const LeaderHero& other)
    : ComponentOf(other), m_animator(other.m_animator), m_body(other.m_body),
      m_dataChanger(other.m_dataChanger), m_crown(other.m_crown),
      m_gateSpotArgs{std::string(kLeaderSender), std::int32_t{0}} {}

LeaderHero::LeaderHero() : m_gateSpotArgs{std::string(kLeaderSender), std::int32_t{0}} {}

// Defined here, where LeaderStates.h makes LeaderState complete, as the unique_ptrs in m_states
// need to delete it.
LeaderHero::~LeaderHero() = default;

void LeaderHero::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(m_animator);
    visitor.Visit(m_body);
    visitor.Visit(m_dataChanger);
    visitor.Visit(m_crown);
}

DataChangerViewer* LeaderHero::dataChanger() const {
    return dynamic_cast<DataChangerViewer*>(m_dataChanger.Get());
}

void LeaderHero::SetDataChanger(DataChangerViewer* dataChanger) {
    m_dataChanger = dataChanger;
}

// --- Run phases ------------------------------------------------------------------------------

void LeaderHero::Init(float sensitivity) {
    // Captures the sensitivity by value but the hero by pointer, which holds because the hero owns
    // the run state that receives this function.
    DeviationFunc deviation = [this, sensitivity](float deltaDepl) {
        return DeviationStep(sensitivity, deltaDepl);
    };
    m_touchCtrl = gameObject().GetComponent<TouchCtrl>();
    if (auto params =
            DatabaseProvider::Instance().GetDatabaseAs<GameParamsDatabase>(DatabaseKind::GameParams)) {
        const ParamData data = params->Data();
        m_powerAmpl = data.StatAmpl_power;
        m_healthAmpl = data.StatAmpl_health;
    } else {
        // Without the database the amplifiers keep the values they had, and Init goes on.
        engine::Log::Error(kLeaderNoGameParams.Text());
    }

    std::vector<std::unique_ptr<LeaderState>> states;
    auto idle = std::make_unique<LeaderIdleState>(*this);
    auto running = std::make_unique<LeaderRunState>(*this, std::move(deviation));
    auto fight = std::make_unique<LeaderFightState>(*this);
    auto death = std::make_unique<LeaderDeathState>(*this);
    auto victory = std::make_unique<LeaderVictoryState>(*this);
    auto fall = std::make_unique<LeaderFallState>(*this);
    // These raw pointers stay valid when the unique_ptrs move into the vector, since the states
    // themselves stay in place. Death, victory and fall list no successors, so they end the run
    // until Init builds new states.
    idle->SetAvailableStates({running.get(), fight.get(), death.get(), victory.get(), fall.get()});
    running->SetAvailableStates({idle.get()});
    fight->SetAvailableStates({idle.get(), death.get()});
    death->SetAvailableStates({});
    victory->SetAvailableStates({});
    fall->SetAvailableStates({});
    LeaderState* first = idle.get();
    states.push_back(std::move(idle));
    states.push_back(std::move(running));
    states.push_back(std::move(fight));
    states.push_back(std::move(death));
    states.push_back(std::move(victory));
    states.push_back(std::move(fall));

    // The holder may still point at states of the last run; it is cleared before the assignment to
    // m_states destroys them.
    SetCurrentState(nullptr);
    SetPreviousState(nullptr);
    m_states = std::move(states);
    SetCurrentState(first);
    first->Enable();

    if (engine::GameObject* crownObject = m_crown.Get())
        crownObject->SetActive(true);
}

void LeaderHero::StartRun() {
    if (TouchCtrl* touch = m_touchCtrl.Get())
        touch->AddEventListener(engine::MakeListener(this, &LeaderHero::OnTouchEvent));
    if (CurrentState())
        CurrentState()->StartRun();
}

void LeaderHero::StopRun() {
    // The listener has to be built from the same object and method as in StartRun to match it. It
    // goes before the state stops, so the state gets no more touches from here on.
    if (TouchCtrl* touch = m_touchCtrl.Get())
        touch->RemoveEventListener(engine::MakeListener(this, &LeaderHero::OnTouchEvent));
    if (CurrentState())
        CurrentState()->StopRun();
}

void LeaderHero::StartFight() {
    if (CurrentState())
        CurrentState()->StartFight();
}

void LeaderHero::StopFight() {
    if (CurrentState())
        CurrentState()->StopFight();
}

void LeaderHero::OnWin() {
    if (CurrentState())
        CurrentState()->Win();
}

void LeaderHero::OnDeath() {
    if (CurrentState())
        CurrentState()->Death();
}

void LeaderHero::OnFatalWallHit() {
    if (CurrentState())
        CurrentState()->FatalWallHit();
}

void LeaderHero::Jump(float power) {
    if (CurrentState())
        CurrentState()->Jump(power);
}

void LeaderHero::OnFall() {
    if (CurrentState())
        CurrentState()->Fall();
}

void LeaderHero::OnEnterEndGame() {
    std::int64_t power = 0;
    std::int64_t health = 0;
    if (UserData* data = PlayerData()) {
        // Negative points count as 0, so one bad stat can't eat into the other; a missing record
        // leaves both at 0.
        power = std::max(0, data->TempPowerPoints());
        health = std::max(0, data->TempHealthPoints());
    }
    // Power 10 with amplifier 2 and health 5 with amplifier 3 make 35. The 64-bit operands keep
    // the products and their sum from overflowing before the clamp.
    const std::int64_t total = power * m_powerAmpl + health * m_healthAmpl;
    m_powerAgainstGate = std::max(0, engine::Mathf::ClampToInt32(total));
    ui::commands::ShowStatsFinalPoints::Post(ui::UIScrType::Game, m_powerAgainstGate);
}

void LeaderHero::HideSTB() {
    ui::commands::HideStatsViwer::Post(ui::UIScrType::Game);
}

void LeaderHero::PlayHappyAnimation() {
    presentation::FxManager::Instance().ShowFx(FxType::MetaUpgrade, transform().position());
    SetTrigger(HappyTrigger());
}

// --- Contacts --------------------------------------------------------------------------------

void LeaderHero::Access(StatKind kind, std::int32_t value) {
    // Power's amplifier is the default and is replaced for Health below, outside the data block,
    // so the label is right even without a player record.
    std::int32_t amplifier = m_powerAmpl;
    if (UserData* data = PlayerData()) {
        if (kind == StatKind::Health) {
            // A gate of 5 with amplifier 3 stores 5 and shows 15. The data changes before the spot
            // is sent, so listeners that read it find the new total.
            data->SetTempHealthPoints(data->TempHealthPoints() + value);
            InvokeGateSpot(Services::Spots::SpotNames::Statistic::EnteredGateHealth, value);
        } else {
            data->SetTempPowerPoints(data->TempPowerPoints() + value);
            InvokeGateSpot(Services::Spots::SpotNames::Statistic::EnteredGatePower, value);
        }
    }
    if (kind == StatKind::Health)
        amplifier = m_healthAmpl;
    if (DataChangerViewer* viewer = dataChanger())
        viewer->OnStatChange(kind, Amplified(value, amplifier));
    // A value of 0 counts as a good gate.
    if (value < 0) {
        SetTrigger(BadGateTrigger());
        SoundManager::Instance().PlaySound(SoundCue::BadGate);
    } else {
        PlayHappyAnimation();
        SoundManager::Instance().PlaySound(SoundCue::GoodGate);
    }
}

void LeaderHero::InvokeGateSpot(std::string_view spot, std::int32_t value) {
    if (m_gateSpotUnderway) {
        // A gate reached from inside a listener: the outer listeners keep their arguments.
        Services::Spots::SpotService::Invoke(spot, {std::string(kLeaderSender), value});
        return;
    }
    // The argument list is reused between gates: slot 0 keeps the sender and slot 1 takes the
    // value. The flag marks it as in use, so a nested gate can't overwrite it.
    m_gateSpotArgs[1] = value;
    m_gateSpotUnderway = true;
    try {
        Services::Spots::SpotService::Invoke(spot, m_gateSpotArgs);
    } catch (...) {
        // Cleared on a throw too, otherwise every later gate would take the nested path.
        m_gateSpotUnderway = false;
        throw;
    }
    m_gateSpotUnderway = false;
}

bool LeaderHero::CallPay(std::int32_t amount) {
    return FinanceManager::Instance().BuyItem(amount);
}

engine::Vector3 LeaderHero::Position() const {
    return transform().position();
}

void LeaderHero::AddMoney(std::int64_t amount) {
    FinanceManager::Instance().AddLevelMoney(amount);
    const std::string shown = core::GameUtils::AbbreviateNumber(static_cast<float>(amount));
    DataChangerViewer* viewer = dataChanger();
    // An amount of 0 takes the loss branch: red text without a prefix and the moneyLost trigger.
    if (amount >= 1) {
        if (viewer)
            viewer->OnDataChange(kMoneyGainPrefix.Text() + shown, kGainColor);
    } else {
        if (viewer)
            viewer->OnDataChange(shown, kLossColor);
        SetTrigger(MoneyLostTrigger());
    }
}

void LeaderHero::RemMoney(float percent) {
    // The label shows the sum returned here, not the percentage asked for.
    const std::int64_t cut = FinanceManager::Instance().CutLevelMoney(percent);
    if (DataChangerViewer* viewer = dataChanger())
        viewer->OnDataChange(
            kMoneyLossPrefix.Text() + core::GameUtils::AbbreviateNumber(static_cast<float>(cut)), kLossColor);
    SetTrigger(MoneyCutTrigger());
    // The delayed sound runs as a routine of this component, so it is left out while the object is
    // inactive.
    if (gameObject().activeInHierarchy())
        StartRoutine(core::GameUtils::CallAfterSeconds(
            kGemLoseSoundDelay, [] { SoundManager::Instance().PlaySound(SoundCue::OnGemLose); }));
}

// --- Steering and input ----------------------------------------------------------------------

float LeaderHero::DeviationStep(float swipeSensitivity, float deltaDepl) {
    const float step = swipeSensitivity * deltaDepl;
    const float x = transform().localPosition().x;
    // The step is cut at the edge, not dropped: with m_deviation 2 and x 1.5, a step of 0.8 moves
    // 0.5, and at x -1.5 a step of -0.8 moves -0.5. At the edge itself a further outward step
    // moves 0.
    float move = step;
    if (x + step >= m_deviation)
        move = m_deviation - x;
    if (x + step <= -m_deviation)
        move = -m_deviation - x;
    // The rotation turns the move onto the leader's own sideways axis, so steering follows the way
    // the leader faces.
    transform().SetPosition(transform().position() +
                            transform().rotation() * engine::Vector3(move, 0.0f, 0.0f));
    // The caller gets the move really made, which can be shorter than the step.
    return move;
}

void LeaderHero::OnTouchEvent(Selvane::Observable*, const Selvane::ERespond& response) {
    if (!CurrentState() || !response.EnumType().Is<StreamEventType>() ||
        response.Kind<StreamEventType>() != StreamEventType::PostData)
        return;
    // The expected data is [TouchEventKind, Vector2 movement], with the movement read for Swipe
    // only; an empty pack or another first type is ignored.
    const auto* pack = engine::TryAs<Selvane::Pack>(response.Data());
    if (!pack || pack->Count() == 0)
        return;
    const auto* kind = engine::TryAs<TouchEventKind>((*pack)[0]);
    if (!kind)
        return;
    switch (*kind) {
    case TouchEventKind::Swipe:
        if (pack->Count() > 1)
            if (const auto* movement = engine::TryAs<engine::Vector2>((*pack)[1]))
                CurrentState()->Swipe(*movement);
        break;
    case TouchEventKind::TouchEnd:
        CurrentState()->TouchEnd();
        break;
    case TouchEventKind::TouchStart:
        break;
    }
}

void LeaderHero::SetTrigger(const std::string& name) const {
    if (engine::Animator* anim = m_animator.Get())
        anim->SetTrigger(name);
}

void LeaderHero::OnEnable() {
    if (engine::GameObject* crownObject = m_crown.Get())
        crownObject->SetActive(true);
}

void LeaderHero::Update() {
    if (CurrentState())
        CurrentState()->Tick();
}

} // namespace run
