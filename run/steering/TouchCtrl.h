#pragma once
// TouchCtrl: turns the first touch of each frame's input snapshot into PostData events on itself:
// [Swipe, Vector2 movement in pixels], [TouchStart], [TouchEnd]. It applies no scaling; the leader
// listens while the run is on. Owns its one state (created when it wakes); main thread only.

#include <memory>

#include "core/observer/EComponent.h"
#include "core/state/ABaseState.h"

namespace run {

class ITouchCtrlState : public Selvane::IBaseState {
public:
    virtual void OnFrame() = 0;
};

class TouchCtrlState;

class TouchCtrl final : public engine::ComponentOf<TouchCtrl, Selvane::EComponent>,
                        public Selvane::StateHolder<ITouchCtrlState> {
public:
    TouchCtrl();
    TouchCtrl(const TouchCtrl& other);
    ~TouchCtrl() override;

    void Awake() override;
    void Update() override;

private:
    std::unique_ptr<TouchCtrlState> m_state;
};

} // namespace run
