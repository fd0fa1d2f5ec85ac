/*
 * Defines the destructor where GameObject is complete, as deleting roots requires.
 */
#include "engine/object/Scene.h"

#include "engine/object/GameObject.h"

namespace engine {

Scene::~Scene() = default;

} // namespace engine
