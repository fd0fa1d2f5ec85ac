#pragma once
// ChestRewardView: what both forms of the chest reward display share. Opening with a released
// chest reveals its rewards one per press of the button (a medal counts those still to come),
// then lists them all as rows that appear one per `interval`, and the next press closes it. Rows
// are pooled: made from the template only when more are needed than exist, hidden and reused
// afterwards. The totals routine is stopped and forgotten on opening, on closing and on disable.
// It only displays; it credits nothing. Each form holds the chest picture under its own name and
// hands it over with ChestPicture. Owned by its scene object; main thread only.

#include <memory>
#include <optional>
#include <utility>
#include <vector>

#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/object/Transform.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "meta/chests/Chest.h"
#include "meta/chests/ChestIconsConfig.h"
#include "meta/chests/ui/SimpleRewardComponent.h"
#include "ui/kit/BaseComponent.h"
#include "ui/kit/TextComponent.h"

namespace meta::chests {

template <class Derived, class Base> class ChestRewardView : public engine::ComponentOf<Derived, Base> {
public:
    // Set in content, after the form's chest picture.
    std::shared_ptr<const ChestIconsConfig> iconsConfig;
    engine::Handle<ui::BaseComponent> medalComponent;
    engine::Handle<ui::TextComponent> rewardCounter;
    engine::Handle<RewardComponent> rewardComponent;
    engine::Handle<engine::Button> button;
    float interval = 0.3f;
    engine::Handle<SimpleRewardComponent> totalRewardPrefab;
    engine::Handle<engine::Transform> totalRewardsContainer;

    const std::optional<Chest>& DisplayedChest() const { return chest; }
    bool IsShowingTotals() const { return totalsRoutine.has_value(); }
    const std::vector<engine::Handle<SimpleRewardComponent>>& TotalRows() const { return totalRewardComponents; }

    // The step of every press.
    void ShowNextReward() {
        if (auto* medal = medalComponent.Get())
            medal->Hide();
        SetContainerActive(false);
        const std::int32_t count = chest && chest->Rewards ? chest->Rewards->GetRewardKindsCount() : 0;
        if (nextRewardIndex < count) {
            if (auto* medal = medalComponent.Get())
                medal->Show();
            if (auto* counter = rewardCounter.Get())
                counter->SetText(std::to_string(count - nextRewardIndex));
            if (static_cast<std::size_t>(nextRewardIndex) < rewardList.size()) {
                const auto& [kind, amount] = rewardList[static_cast<std::size_t>(nextRewardIndex)];
                if (auto* display = rewardComponent.Get()) {
                    display->Hide();
                    display->Show(kind, amount);
                }
            }
        } else if (totalsRoutine) {
            StopTotals();
            Close();
        } else {
            if (auto* display = rewardComponent.Get())
                display->Hide();
            SetContainerActive(true);
            for (const auto& row : totalRewardComponents)
                if (auto* existing = row.Get())
                    existing->Hide();
            totalsRoutine = this->StartRoutine(ShowTotals());
        }
        ++nextRewardIndex;
    }

    void VisitHandles(engine::HandleVisitor& visitor) override {
        Base::VisitHandles(visitor);
        visitor.Visit(Picture());
        visitor.Visit(medalComponent);
        visitor.Visit(rewardCounter);
        visitor.Visit(rewardComponent);
        visitor.Visit(button);
        visitor.Visit(totalRewardPrefab);
        visitor.Visit(totalRewardsContainer);
        // Rows made at run time belong to the original.
        totalRewardComponents.clear();
    }

protected:
    ChestRewardView() = default;
    ChestRewardView(const ChestRewardView&) = default;

    // Makes the view inactive (and whatever else the form does when closing).
    virtual void Close() = 0;

    void Open(const Chest& shown) {
        StopTotals();
        chest = shown;
        rewardList.clear();
        if (chest->Rewards)
            for (const auto& entry : chest->Rewards->GetRewardsByKind())
                rewardList.push_back(entry);
        nextRewardIndex = 0;
        if (auto* image = Picture().Get())
            image->SetSprite(iconsConfig ? iconsConfig->GetIconByRank(chest->Rank) : std::string());
        ShowNextReward();
    }

    engine::Handle<engine::Image>& Picture() { return static_cast<Derived&>(*this).ChestPicture(); }

    void StopTotals() {
        if (totalsRoutine)
            this->StopRoutine(*totalsRoutine);
        totalsRoutine.reset();
    }

    void OnPressed() { ShowNextReward(); }

    engine::Routine ShowTotals() {
        for (std::size_t i = 0; i < rewardList.size(); ++i) {
            if (i >= totalRewardComponents.size()) {
                const SimpleRewardComponent* rowTemplate = totalRewardPrefab.Get();
                if (!rowTemplate)
                    co_return;
                totalRewardComponents.emplace_back(
                    &this->engine().Instantiate(*rowTemplate, totalRewardsContainer.Get()));
            }
            if (auto* row = totalRewardComponents[i].Get())
                row->Show(rewardList[i].first, rewardList[i].second);
            co_await engine::WaitForSeconds{interval};
        }
    }

    std::optional<Chest> chest;
    std::vector<std::pair<RewardKind, float>> rewardList;
    std::int32_t nextRewardIndex = 0;
    std::optional<engine::RoutineHandle> totalsRoutine;
    std::vector<engine::Handle<SimpleRewardComponent>> totalRewardComponents;

private:
    void SetContainerActive(bool active) {
        if (auto* container = totalRewardsContainer.Get())
            container->gameObject().SetActive(active);
    }
};

} // namespace meta::chests
