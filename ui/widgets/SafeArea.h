#pragma once
// SafeArea: keeps a panel inside the part of the screen that no notch, rounded corner or system
// bar covers. At creation and then every frame it reads the safe rectangle the platform reports
// (or that of a simulated phone) and, only when it changed, rewrites the panel's anchors as
// fractions of the screen, with minimum margins at the top and bottom; offsets are left alone.
// The simulated device is one setting of the running engine (the shipped game leaves it at
// None). An object without a RectTransform logs an error and loses the component. Owned by its
// scene object; main thread only.

#include <array>
#include <cstdint>

#include "engine/loop/EngineSystem.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/ui/Rect.h"
#include "engine/ui/RectTransform.h"

namespace UISafeArea {

class SafeArea final : public engine::ComponentOf<SafeArea> {
public:
    enum class SimulatedDeviceKind : std::int32_t { None = 0, iPhoneX = 1, iPhoneXsMax = 2 };

    // Normalised safe areas (x, y, width, height as fractions of the screen): [0] portrait,
    // [1] landscape.
    static const std::array<engine::Rect, 2> IPhoneXSafeAreas;
    static const std::array<engine::Rect, 2> IPhoneXsMaxSafeAreas;

    // The running engine's simulated device.
    static SimulatedDeviceKind SimulatedDevice();
    static void SetSimulatedDevice(SimulatedDeviceKind device);

    // The safe rectangle in pixels: the reported one, or that of `device` (None: the simulated
    // device of the engine; None there too: the reported one).
    static engine::Rect GetSafeArea(SimulatedDeviceKind device);

    SafeArea() = default;
    SafeArea(const SafeArea&) = default;

    // Set in content (the defaults follow the safe area on both axes with no margins).
    bool conformX = true;
    bool conformY = true;
    float minSafeAreaOffsetTop = 0.0f;    // fraction of the screen height
    float minSafeAreaOffsetBottom = 0.0f; // fraction of the screen height

    const engine::Rect& LastSafeArea() const { return lastSafeArea; }
    // How many times the anchors were written.
    std::uint32_t AppliedCount() const { return m_applied; }

    void Awake() override;
    void Update() override;
    void VisitHandles(engine::HandleVisitor& visitor) override { visitor.Visit(panel); }

private:
    void Refresh();
    void ApplySafeArea(engine::Rect r);

    engine::Handle<engine::RectTransform> panel;
    engine::Rect lastSafeArea;
    std::uint32_t m_applied = 0;
};

// The per-engine setting behind SafeArea's simulated device.
class SafeAreaSimulation final : public engine::EngineSystem {
public:
    SafeArea::SimulatedDeviceKind device = SafeArea::SimulatedDeviceKind::None;
};

} // namespace UISafeArea
