#pragma once
// LayoutRebuilder: lays out a UI subtree at once instead of waiting for the frame's UI pass.
// Main thread only.

namespace engine {

class RectTransform;

class LayoutRebuilder {
public:
    // Every enabled layout group on `root` and under it (active objects only), parents first.
    static void ForceRebuildLayoutImmediate(RectTransform& root);
};

} // namespace engine
