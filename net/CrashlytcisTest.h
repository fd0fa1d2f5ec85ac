#pragma once
// CrashlytcisTest: a diagnostic component that raises a test error from its per-frame step on
// its first frame and then every 61 frames, so that error and crash reporting can be exercised
// on a device. The counter is set before the error leaves the step, so the interval holds
// whatever the frame loop does with the error. Nothing creates it but a scene. Main thread only.

#include <cstdint>
#include <stdexcept>

#include "engine/object/Component.h"

namespace net {

class CrashlytcisTest final : public engine::ComponentOf<CrashlytcisTest> {
public:
    static constexpr const char* kMessage = "Test crash-report error";
    static constexpr std::int32_t kInterval = 60;

    CrashlytcisTest() = default;
    CrashlytcisTest(const CrashlytcisTest&) = default;

    void Start() override { framesLeft = 0; }
    void Update() override {
        if (framesLeft >= 1) {
            --framesLeft;
            return;
        }
        framesLeft = kInterval;
        throw std::runtime_error(kMessage);
    }

    std::int32_t framesLeft = 0;
};

} // namespace net
