#pragma once
// SimpleRewardComponent: a row showing one reward, its kind's picture and the amount;
// RewardComponent adds the kind's name. Show makes the row active and fills it. Owned by its
// scene object; main thread only.

#include <memory>

#include "engine/object/Handle.h"
#include "engine/ui/Image.h"
#include "meta/chests/ChestIconsConfig.h"
#include "ui/kit/BaseComponent.h"
#include "ui/kit/TextComponent.h"

namespace meta::chests {

class SimpleRewardComponent : public engine::ComponentOf<SimpleRewardComponent, ui::BaseComponent> {
public:
    SimpleRewardComponent() = default;
    SimpleRewardComponent(const SimpleRewardComponent&) = default;

    // Set in content.
    engine::Handle<ui::TextComponent> countText;
    engine::Handle<engine::Image> rewardIcon;
    std::shared_ptr<const RewardIconsConfig> iconsConfig;

    using ui::BaseComponent::Show;
    void Show(RewardKind kind, float amount);

    void VisitHandles(engine::HandleVisitor& visitor) override;

protected:
    std::optional<RewardIconConfig> Lookup(RewardKind kind) const;
};

class RewardComponent final : public engine::ComponentOf<RewardComponent, SimpleRewardComponent> {
public:
    RewardComponent() = default;
    RewardComponent(const RewardComponent&) = default;

    engine::Handle<ui::TextComponent> nameText;

    using ui::BaseComponent::Show;
    void Show(RewardKind kind, float amount);

    void VisitHandles(engine::HandleVisitor& visitor) override;
};

} // namespace meta::chests
