#pragma once
// Utilities::Each: calls action(element, index) for every element of a sequence in order; an
// error from the action stops the walk and reaches the caller. Utilities::ExecuteAdjusting fits an
// orthographic camera to the engine's screen (main thread). VersionProduct: the library's
// version texts, one instance created on first use (safe from any thread). Author: an
// authorship note for a class.

#include <array>
#include <cstdint>
#include <string>

#include "engine/math/Vector.h"

namespace engine {
class Camera;
}

namespace Selvane {

struct Utilities {
    template <class Sequence, class Action> static void Each(const Sequence& sequence, Action&& action) {
        std::int32_t index = 0;
        for (const auto& element : sequence)
            action(element, index++);
    }

    // Sets the camera's orthographic size from the screen (wider than high: screenAspect x 0.005;
    // otherwise screenAspect / width x height / 2 / 100, in single precision) and returns the
    // world x and y of the viewport's lower-left and upper-right corners, in that order.
    static std::array<engine::Vector2, 2> ExecuteAdjusting(engine::Camera& cameraToAdjust,
                                                           std::int32_t screenAspect);
};

class VersionProduct {
public:
    static const VersionProduct& Instance() {
        static const VersionProduct instance; // initialised once, thread-safe
        return instance;
    }
    const std::string& GetVersion() const { return m_version; }
    const std::string& Info() const { return m_info; }

private:
    VersionProduct() = default;
    std::string m_version = "1.0";
    std::string m_info = "Selvane utility library";
};

struct Author {
    explicit Author(std::string name) : Name(std::move(name)) {}
    std::string Name;
    double Version = 1.0;
};

} // namespace Selvane
