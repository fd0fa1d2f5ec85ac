#pragma once
// UiSystem: the per-frame UI pass of one engine (engine.System<UiSystem>()). Enabled layout groups
// and canvases register themselves when enabled; after the immediate-mode GUI pass of each frame
// it lays out every active group (parents before children) and brings the Transforms of every
// active canvas tree up to date with their rectangles. Registrations are weak: destroyed or
// disabled components are skipped and dropped. Main thread only.

#include <cstddef>
#include <vector>

#include "engine/loop/EngineSystem.h"
#include "engine/object/Handle.h"

namespace engine {

class Canvas;
class LayoutGroup;

class UiSystem final : public EngineSystem {
public:
    void Register(LayoutGroup& group);
    void Register(Canvas& canvas);

    // The frame's pass, also callable by tests and tools.
    void UpdateLayoutAndPlacement();

    void OnGui(Engine&) override { UpdateLayoutAndPlacement(); }

private:
    struct OrderedGroup {
        Handle<LayoutGroup> group;
        std::size_t depth;
        std::size_t registered;
    };

    std::vector<Handle<LayoutGroup>> m_groups;
    std::vector<Handle<Canvas>> m_canvases;
    // The pass's copies of the lists, kept for their room.
    std::vector<OrderedGroup> m_orderedScratch;
    std::vector<Handle<Canvas>> m_canvasScratch;
};

} // namespace engine
