#pragma once
// Page-indicator dots. BulletPointComponent is one dot with an active and an inactive look;
// BulletPointsSwitcher lays its dots out for `count` pages with one of them current: the first
// `count` dots visible (the current one in its active look), the rest hidden with their looks
// left as they were. Owned by their scene objects; main thread only.

#include <cstdint>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "ui/kit/BaseComponent.h"

namespace ui {

class BulletPointComponent final : public engine::ComponentOf<BulletPointComponent, BaseComponent> {
public:
    BulletPointComponent() = default;
    BulletPointComponent(const BulletPointComponent&) = default;

    // Set in content.
    engine::Handle<engine::GameObject> inactiveState;
    engine::Handle<engine::GameObject> activeState;

    void SetState(bool active);

    void VisitHandles(engine::HandleVisitor& visitor) override {
        visitor.Visit(inactiveState);
        visitor.Visit(activeState);
    }
};

class BulletPointsSwitcher final : public engine::ComponentOf<BulletPointsSwitcher> {
public:
    BulletPointsSwitcher() = default;
    BulletPointsSwitcher(const BulletPointsSwitcher&) = default;

    // Set in content, in display order.
    std::vector<engine::Handle<BulletPointComponent>> bulletPointComponents;

    // An activeIndex outside 0..count-1 leaves every visible dot inactive.
    void Setup(std::int32_t count, std::int32_t activeIndex);

    void VisitHandles(engine::HandleVisitor& visitor) override {
        for (auto& dot : bulletPointComponents)
            visitor.Visit(dot);
    }
};

} // namespace ui
