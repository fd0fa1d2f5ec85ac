#pragma once
// Camera: the projection of a view (perspective by vertical field of view, or orthographic by
// half height) placed by its object's Transform, looking along the transform's forward (+Z).
// Headless: it renders nothing; it converts points between world, viewport (0..1, origin bottom
// left, z = depth along forward in world units) and screen pixels. Owned by its GameObject;
// main thread only.

#include <cstdint>

#include "engine/math/Vector.h"
#include "engine/object/Component.h"

namespace engine {

class Camera final : public ComponentOf<Camera> {
public:
    Camera() = default;
    Camera(const Camera&) = default;

    // The first camera, in scene lookup order, that is active and enabled and whose object is
    // tagged "MainCamera"; nullptr when there is none. On the current engine.
    static Camera* main();

    float fieldOfView() const { return m_fieldOfView; } // vertical, degrees
    void SetFieldOfView(float degrees) { m_fieldOfView = degrees; }
    bool orthographic() const { return m_orthographic; }
    void SetOrthographic(bool orthographic) { m_orthographic = orthographic; }
    float orthographicSize() const { return m_orthographicSize; } // half the view height
    void SetOrthographicSize(float size) { m_orthographicSize = size; }
    float nearClipPlane() const { return m_near; }
    void SetNearClipPlane(float distance) { m_near = distance; }
    float farClipPlane() const { return m_far; }
    void SetFarClipPlane(float distance) { m_far = distance; }

    // Pixel size of the target: the engine's Screen unless set here. The aspect follows it
    // unless set explicitly.
    std::int32_t pixelWidth() const;
    std::int32_t pixelHeight() const;
    // Sizes below 1 pixel are taken as 1.
    void SetPixelSize(std::int32_t width, std::int32_t height);
    void ResetPixelSize() { m_pixelWidth = m_pixelHeight = 0; }
    float aspect() const;
    void SetAspect(float aspect) { m_aspect = aspect; }
    void ResetAspect() { m_aspect = 0.0f; }

    Vector3 WorldToViewportPoint(const Vector3& world) const;
    Vector3 ViewportToWorldPoint(const Vector3& viewport) const;
    Vector3 WorldToScreenPoint(const Vector3& world) const;
    Vector3 ScreenToWorldPoint(const Vector3& screen) const;
    Vector3 ViewportToScreenPoint(const Vector3& viewport) const;
    Vector3 ScreenToViewportPoint(const Vector3& screen) const;

private:
    // Half width and half height of the view at `depth` along forward.
    Vector2 HalfExtents(float depth) const;

    float m_fieldOfView = 60.0f;
    bool m_orthographic = false;
    float m_orthographicSize = 5.0f;
    float m_near = 0.3f;
    float m_far = 1000.0f;
    std::int32_t m_pixelWidth = 0; // 0: the screen's
    std::int32_t m_pixelHeight = 0;
    float m_aspect = 0.0f; // 0: from the pixel size
};

} // namespace engine
