#pragma once
// IMoneyAttractor: what a gold coin knows of the magnet that draws it. Implemented by the magnet
// component on the object that owns the magnet's sphere. A drawn coin keeps it through a
// ContactRef, so a magnet destroyed with its leader reads as absent. Main thread only.

#include <cstdint>

namespace engine {
class Transform;
}

namespace run {

class IMoneyAttractor {
public:
    virtual ~IMoneyAttractor() = default;

    // The point coins fly to: the magnet object's own transform.
    virtual engine::Transform& Body() = 0;
    // A coin has started to fly to the magnet.
    virtual void OnMoneyStartDraw() = 0;
    // A coin has arrived carrying this gold value.
    virtual void OnMoneyReceived(std::int64_t amount) = 0;
};

} // namespace run
