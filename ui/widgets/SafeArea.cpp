/*
 * Maps a safe rectangle in pixels onto panel anchors. Awake finds the RectTransform and refreshes
 * once; Update then polls through Refresh, which hands on a rectangle only when it differs from
 * the last one applied. The simulated device is read anew on each poll, so a change to it shows at
 * the next Update without any notification.
 */
#include "ui/widgets/SafeArea.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/ui/Screen.h"

namespace UISafeArea {

namespace {
// Each value is the single-precision quotient of the pixel counts of the phone's screen.
constexpr float Ratio(float part, float whole) {
    return part / whole;
}
} // namespace

const std::array<engine::Rect, 2> SafeArea::IPhoneXSafeAreas = {
    engine::Rect{0.0f, Ratio(102.0f, 2436.0f), 1.0f, Ratio(2202.0f, 2436.0f)},
    engine::Rect{Ratio(132.0f, 2436.0f), Ratio(63.0f, 1125.0f), Ratio(2172.0f, 2436.0f),
                 Ratio(1062.0f, 1125.0f)}};
const std::array<engine::Rect, 2> SafeArea::IPhoneXsMaxSafeAreas = {
    engine::Rect{0.0f, Ratio(102.0f, 2688.0f), 1.0f, Ratio(2454.0f, 2688.0f)},
    engine::Rect{Ratio(132.0f, 2688.0f), Ratio(63.0f, 1242.0f), Ratio(2424.0f, 2688.0f),
                 Ratio(1179.0f, 1242.0f)}};

SafeArea::SimulatedDeviceKind SafeArea::SimulatedDevice() {
    return engine::Engine::Require().System<SafeAreaSimulation>().device;
}

void SafeArea::SetSimulatedDevice(SimulatedDeviceKind device) {
    engine::Engine::Require().System<SafeAreaSimulation>().device = device;
}

engine::Rect SafeArea::GetSafeArea(SimulatedDeviceKind device) {
    const engine::Screen& screen = engine::Engine::Require().System<engine::Screen>();
    const engine::Rect reported = screen.safeArea();
    if (device == SimulatedDeviceKind::None)
        device = SimulatedDevice();
    if (device == SimulatedDeviceKind::None)
        return reported;
    const auto width = static_cast<float>(screen.width());
    const auto height = static_cast<float>(screen.height());
    // Portrait is entry 0; a square screen counts as landscape.
    const std::size_t orientation = screen.width() < screen.height() ? 0 : 1;
    engine::Rect normalised{0.0f, 0.0f, 1.0f, 1.0f};
    if (device == SimulatedDeviceKind::iPhoneX)
        normalised = IPhoneXSafeAreas[orientation];
    else if (device == SimulatedDeviceKind::iPhoneXsMax)
        normalised = IPhoneXsMaxSafeAreas[orientation];
    // Scales to the real screen: simulating iPhoneX at 1125x2436 in portrait gives y 102 and
    // height 2202, leaving 132 pixels free at the top.
    return {normalised.x * width, normalised.y * height, normalised.width * width,
            normalised.height * height};
}

void SafeArea::Awake() {
    panel = gameObject().GetComponent<engine::RectTransform>();
    if (!panel) {
        engine::Log::Error("SafeArea: no RectTransform on " + gameObject().name() +
                           ", the component is removed");
        engine().Destroy(*this);
        return;
    }
    Refresh();
}

void SafeArea::Update() {
    // Covers a component that Awake left without a panel; ApplySafeArea relies on this test when
    // it dereferences the handle.
    if (panel)
        Refresh();
}

void SafeArea::Refresh() {
    const engine::Rect safe = GetSafeArea(SimulatedDeviceKind::None);
    if (safe != lastSafeArea)
        ApplySafeArea(safe);
}

void SafeArea::ApplySafeArea(engine::Rect r) {
    // Stored before the axis overrides below, because Refresh compares it with the raw rectangle;
    // storing the altered one could rewrite the anchors every frame.
    lastSafeArea = r;
    const engine::Screen& screen = engine().System<engine::Screen>();
    const auto width = static_cast<float>(screen.width());
    const auto height = static_cast<float>(screen.height());
    if (!conformX) {
        r.x = 0.0f;
        r.width = width;
    }
    if (!conformY) {
        r.y = 0.0f;
        r.height = height;
    }
    // The larger margin wins, not the sum: with a safe top at 2304/2436, about 0.946, a top
    // minimum of 0.1 lowers the upper anchor to 0.9, while 0.03 changes nothing.
    const engine::Vector2 lower(r.x / width, std::max(r.y / height, minSafeAreaOffsetBottom));
    const engine::Vector2 upper((r.x + r.width) / width,
                                std::min((r.y + r.height) / height, 1.0f - minSafeAreaOffsetTop));
    panel->SetAnchors(lower, upper);
    ++m_applied;
}

} // namespace UISafeArea
