#pragma once
// Resource paths of the runner group (root, leader, labels, stats bar, run cameras), the camera
// rig and the floating bonus text. Constants; safe from any thread.

namespace content::heropaths {

inline constexpr const char* kRunnerGroup = "Prefabs/Hero/RunnerGroup";
inline constexpr const char* kCameraRig = "Prefabs/Hero/CameraRig";
inline constexpr const char* kBonusEnergyViewer = "Prefabs/Hero/BonusEnergyViewer";

} // namespace content::heropaths
