/*
 * Sets the field of view once, in Awake; an object without a camera is left alone.
 */
#include "run/camera/CameraResizerFieldOfView.h"

#include "engine/object/GameObject.h"

namespace run {

void CameraResizerFieldOfView::Awake() {
    m_camera = gameObject().GetComponent<engine::Camera>();
    if (engine::Camera* own = m_camera.Get())
        own->SetFieldOfView(kFieldOfView);
}

} // namespace run
