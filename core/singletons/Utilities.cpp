/*
 * Sizes an orthographic camera from the current screen, then reports the world corners it shows;
 * both are snapshots, so a resized screen needs another call.
 */
#include "core/singletons/Utilities.h"

#include "engine/camera/Camera.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Screen.h"

namespace Selvane {

std::array<engine::Vector2, 2> Utilities::ExecuteAdjusting(engine::Camera& cameraToAdjust,
                                                           std::int32_t screenAspect) {
    const auto& screen = engine::Engine::Require().System<engine::Screen>();
    const float width = static_cast<float>(screen.width());
    const float height = static_cast<float>(screen.height());
    const float aspect = static_cast<float>(screenAspect);
    // With screenAspect 1080, a 1920x1080 screen gives 5.4 and a 1080x1920 one gives 9.6.
    const float size = width > height ? aspect * 0.005f : aspect / width * (height * 0.5f) / 100.0f;
    cameraToAdjust.SetOrthographicSize(size);
    // The corners depend on the orthographic size, so they are read after it is set.
    const engine::Vector3 lowerLeft = cameraToAdjust.ViewportToWorldPoint({0.0f, 0.0f, 0.0f});
    const engine::Vector3 upperRight = cameraToAdjust.ViewportToWorldPoint({1.0f, 1.0f, 0.0f});
    return {engine::Vector2{lowerLeft.x, lowerLeft.y}, engine::Vector2{upperRight.x, upperRight.y}};
}

} // namespace Selvane
