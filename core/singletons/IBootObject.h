#pragma once
// IBootObject: what MonoSingleton needs of the boot object that parents the services it creates:
// its transform and whether it survives scene loads. The boot object of the start-up flow
// implements it; MonoSingleton finds it among the loaded scenes. Main thread only.

namespace engine {
class Transform;
}

namespace Services {

class IBootObject {
public:
    virtual ~IBootObject() = default;
    virtual engine::Transform& MyTransform() = 0;
    virtual bool IsPersistent() const = 0;
};

} // namespace Services
