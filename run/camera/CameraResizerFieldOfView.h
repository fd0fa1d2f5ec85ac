#pragma once
// CameraResizerFieldOfView: fixes the vertical field of view of the camera on its own object to
// 58.71551 degrees when the object comes to life; nothing after that. Main thread only.

#include "engine/camera/Camera.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace run {

class CameraResizerFieldOfView final : public engine::ComponentOf<CameraResizerFieldOfView> {
public:
    static constexpr float kFieldOfView = 58.71551f;

    CameraResizerFieldOfView() = default;
    CameraResizerFieldOfView(const CameraResizerFieldOfView&) = default;

    void Awake() override;
    engine::Camera* camera() const { return m_camera.Get(); }

private:
    engine::Handle<engine::Camera> m_camera;
};

} // namespace run
