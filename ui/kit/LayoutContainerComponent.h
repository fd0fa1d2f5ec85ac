#pragma once
// LayoutContainerComponent: one row of kit members under a container transform. AddComponent
// clones a template under the container and appends the clone to Components(); the clone keeps
// the template's active flag. The row only grows: it never removes or destroys a child (callers
// hide surplus children and reuse them). Owned by its scene object; main thread only.

#include <type_traits>
#include <vector>

#include "engine/loop/Engine.h"
#include "engine/object/Handle.h"
#include "engine/object/Transform.h"
#include "ui/kit/BaseComponent.h"

namespace ui {

class LayoutContainerComponent : public engine::ComponentOf<LayoutContainerComponent, BaseComponent> {
public:
    LayoutContainerComponent() = default;
    LayoutContainerComponent(const LayoutContainerComponent&) = default;

    // Set in content: the parent of new children.
    engine::Handle<engine::Transform> container;

    template <class T>
    requires std::is_base_of_v<BaseComponent, T> T& AddComponent(const T& original) {
        T& clone = engine().Instantiate(original, &*container);
        m_components.emplace_back(clone);
        return clone;
    }
    // The children added so far, in insertion order (a live view).
    const std::vector<engine::Handle<BaseComponent>>& Components() const { return m_components; }

    void VisitHandles(engine::HandleVisitor& visitor) override {
        visitor.Visit(container);
        for (auto& component : m_components)
            visitor.Visit(component);
    }

private:
    std::vector<engine::Handle<BaseComponent>> m_components;
};

} // namespace ui
