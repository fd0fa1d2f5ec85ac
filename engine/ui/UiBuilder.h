#pragma once
// Helpers that build UI objects from code (content and tests): a root canvas and child objects
// that carry a RectTransform. They only create objects; main thread only.

#include <cstdint>
#include <string>

#include "engine/math/Vector.h"

namespace engine {

class Canvas;
class Engine;
class GameObject;
class RectTransform;

// A root object with a Canvas and a RectTransform covering the screen.
Canvas& CreateCanvas(Engine& engine, std::string name, std::int32_t sortingOrder = 0);
// A child of `parent` with a RectTransform of the given size, centred in the parent.
RectTransform& CreateUiObject(GameObject& parent, std::string name,
                              const Vector2& size = Vector2(100.0f, 100.0f));
// The same, stretched over the whole parent rectangle.
RectTransform& CreateStretchedUiObject(GameObject& parent, std::string name);

} // namespace engine
