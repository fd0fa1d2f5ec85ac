/*
 * Converts points between world, viewport and screen space. HalfExtents gives the view's size at a
 * depth, and both world conversions build on it; the screen conversions only scale by the pixel
 * size and chain through the viewport. Depth passes through in z, so a point can be converted
 * back.
 */
#include "engine/camera/Camera.h"

#include <cmath>

#include "engine/loop/Engine.h"
#include "engine/ui/Screen.h"

namespace engine {

Camera* Camera::main() {
    for (Camera* camera : Engine::Require().FindObjectsByType<Camera>())
        if (camera->isActiveAndEnabled() && camera->gameObject().tag() == "MainCamera")
            return camera;
    return nullptr;
}

void Camera::SetPixelSize(std::int32_t width, std::int32_t height) {
    // Never stores 0, because 0 means that the size follows the Screen.
    m_pixelWidth = width < 1 ? 1 : width;
    m_pixelHeight = height < 1 ? 1 : height;
}

std::int32_t Camera::pixelWidth() const {
    return m_pixelWidth > 0 ? m_pixelWidth : engine().System<Screen>().width();
}

std::int32_t Camera::pixelHeight() const {
    return m_pixelHeight > 0 ? m_pixelHeight : engine().System<Screen>().height();
}

float Camera::aspect() const {
    // Zero or a negative aspect falls through to the pixel ratio.
    if (m_aspect > 0.0f)
        return m_aspect;
    return static_cast<float>(pixelWidth()) / static_cast<float>(pixelHeight());
}

Vector2 Camera::HalfExtents(float depth) const {
    // Orthographic size ignores depth. In perspective, a 60 degree field of view at depth 10 gives
    // tan(30 degrees) * 10, about 5.77.
    const float halfHeight =
        m_orthographic ? m_orthographicSize : std::tan(glm::radians(m_fieldOfView) * 0.5f) * depth;
    return {halfHeight * aspect(), halfHeight};
}

Vector3 Camera::WorldToViewportPoint(const Vector3& world) const {
    // Position is removed before rotation, the reverse of ViewportToWorldPoint; the transform's
    // scale plays no part.
    const Vector3 local = glm::inverse(transform().rotation()) * (world - transform().position());
    // Behind a perspective camera the depth and extents are negative, so x and y come out
    // mirrored; check z before using them.
    const Vector2 half = HalfExtents(local.z);
    // A point on the camera's own plane has no perspective image: it maps to the centre.
    const float x = half.x != 0.0f ? local.x / (2.0f * half.x) : 0.0f;
    const float y = half.y != 0.0f ? local.y / (2.0f * half.y) : 0.0f;
    return {0.5f + x, 0.5f + y, local.z};
}

Vector3 Camera::ViewportToWorldPoint(const Vector3& viewport) const {
    const Vector2 half = HalfExtents(viewport.z);
    // With a half width of 4, viewport x 0.75 becomes 0.25 * 2 * 4 = 2 units right of centre.
    const Vector3 local{(viewport.x - 0.5f) * 2.0f * half.x, (viewport.y - 0.5f) * 2.0f * half.y, viewport.z};
    return transform().position() + transform().rotation() * local;
}

Vector3 Camera::ViewportToScreenPoint(const Vector3& viewport) const {
    return {viewport.x * static_cast<float>(pixelWidth()), viewport.y * static_cast<float>(pixelHeight()),
            viewport.z};
}

Vector3 Camera::ScreenToViewportPoint(const Vector3& screen) const {
    return {screen.x / static_cast<float>(pixelWidth()), screen.y / static_cast<float>(pixelHeight()),
            screen.z};
}

Vector3 Camera::WorldToScreenPoint(const Vector3& world) const {
    return ViewportToScreenPoint(WorldToViewportPoint(world));
}

Vector3 Camera::ScreenToWorldPoint(const Vector3& screen) const {
    return ViewportToWorldPoint(ScreenToViewportPoint(screen));
}

} // namespace engine
