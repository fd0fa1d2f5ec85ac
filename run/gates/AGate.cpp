/*
 * Holds what single and double gates share, while the derived classes supply the sides, their
 * count and the listening. Feeding runs from FeedValue through ApplyFeed and SetUpSide to
 * PaintSide; passing runs from a catcher's event through OnSidePassed to PassSide. The two meet in
 * GateData, where feeding stores the stat and value that passing hands over, so a side passed
 * before it is fed gives 0.
 */
#include "run/gates/AGate.h"

#include <exception>

#include "catalog/DatabaseProvider.h"
#include "catalog/GameParamsDatabase.h"
#include "core/events/GameStream.h"
#include "core/observer/Pack.h"
#include "core/utils/HiddenStrings.h"
#include "data/user/GlobalDataKind.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/text/Invariant.h"
#include "presentation/SoundManager.h"
#include "run/level/GameDataPosts.h"

namespace run {

namespace {
using Selvane::StreamEventType;
constexpr auto kGoodSidePrefix = core::HiddenStrings::Hide("+");
} // namespace

std::string AGate::GoodSidePrefix() {
    return kGoodSidePrefix.Text();
}

void AGate::FeedValue(const std::vector<std::int32_t>& values) {
    _feedValues = values;
    ApplyFeed(GateCount());
}

// Goes through Sides, so a derived gate has its handles visited without overriding this.
void AGate::VisitHandles(engine::HandleVisitor& visitor) {
    for (GateData* side : Sides())
        side->VisitHandles(visitor);
}

void AGate::PostRegistration() {
    gamedata::RegisterGate::Post(static_cast<IGate*>(this));
}

void AGate::ApplyFeed(std::int32_t count) {
    const std::vector<GateData*> sides = Sides();
    auto& random = engine().random();
    // The shortest of the three limits wins: for {5, 3, 9} a double gate gives 5 to side A and 3
    // to side B, and for {5} side B stays as it was.
    for (std::size_t i = 0; i < static_cast<std::size_t>(count) && i < sides.size() && i < _feedValues.size();
         ++i)
        SetUpSide(*sides[i], _feedValues[i], random.Range(0, 2));
}

// An r of 0 draws Power and any other number Health. Values and texts are written only when the
// parameters hold an entry for the drawn stat.
void AGate::SetUpSide(GateData& side, std::int32_t value, std::int32_t r) {
    side.StatType = r == 0 ? StatKind::Power : StatKind::Health;
    auto database = DatabaseProvider::Instance().GetDatabaseAs<GameParamsDatabase>(DatabaseKind::GameParams);
    const ParamData params = database ? database->Data() : ParamData{};
    for (const StatsData& stat : params.Stats) {
        if (stat.Type != side.StatType)
            continue;
        if (auto* name = side.ProductName.Get())
            name->SetText(stat.Name);
        if (auto* image = side.ProductImage.Get())
            image->SetSprite(stat.Sprite);
        // With a value of 5 and an amplifier of 10, a good side stores 5 and 50 and shows "+50"; a
        // bad side stores -5 and -50 and shows "-50", the minus coming from the number itself.
        side.LogicValue = side.PositiveStat ? value : -value;
        side.AmplValue = side.LogicValue * params.Amplifier(side.StatType);
        if (auto* count = side.ProductCount.Get()) {
            const std::string amount = engine::Invariant::ToText(side.AmplValue);
            count->SetText(side.PositiveStat ? GoodSidePrefix() + amount : amount);
        }
    }
    PaintSide(side, side.PositiveStat);
}

// A side without the material it needs keeps the one its mesh already has.
void AGate::PaintSide(GateData& side, bool positive) {
    engine::MeshRenderer* mesh = side.GateMesh.Get();
    if (!mesh)
        return;
    if (positive && side.UnlockedMat)
        mesh->SetSharedMaterial(side.UnlockedMat);
    else if (!positive && side.LockedMat)
        mesh->SetSharedMaterial(side.LockedMat);
}

void AGate::OnSidePassed(GateData& side, const Selvane::ERespond& response) {
    // The enum type is tested first, because the kind can be read as a StreamEventType only if the
    // response carries one.
    if (!response.EnumType().Is<StreamEventType>() ||
        response.Kind<StreamEventType>() != StreamEventType::PostData)
        return;
    // The data is a boxed pointer, so two things can be null: the result when another type was
    // boxed, and the pointer inside it.
    const auto* user = engine::TryAs<IGateUser*>(response.Data());
    if (!user || !*user)
        return;
    PassSide(side.StatType, side.LogicValue, side.ItemsToRemoveOnPass, *user);
}

void AGate::PassSide(StatKind stat, std::int32_t value,
                     const std::vector<engine::Handle<engine::GameObject>>& items, IGateUser* user) {
    // Listening stops before anything else, so neither another body nor the other side can pass
    // this gate while the rest runs.
    Unsubscribe();
    m_passed = true;
    presentation::SoundManager::Instance().Vibrate();
    auto& world = engine();
    for (const auto& item : items) {
        // Each item has its own try, so one that throws is logged while the others are still
        // removed and the leader still gets the stat.
        try {
            if (engine::GameObject* object = item.Get())
                world.Destroy(*object);
        } catch (const std::exception& error) {
            engine::Log::Warning(std::string("A gate item could not be removed: ") + error.what());
        }
    }
    user->Access(stat, value);
}

} // namespace run
