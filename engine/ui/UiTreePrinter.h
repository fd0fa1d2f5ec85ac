#pragma once
// UiTreePrinter: a readable listing of what the UI shows: every active root canvas (by sorting
// order, then hierarchy order) with its active objects indented below it, and for each object
// its texts, buttons (interactable or not), toggles, sliders, images (sprite, fill) and canvas
// groups. Stateless; main thread only.

#include <string>

namespace engine {

class Engine;
class GameObject;

class UiTreePrinter {
public:
    static std::string Print(Engine& engine);
    // One object and its active subtree.
    static std::string Print(const GameObject& root);
};

} // namespace engine
