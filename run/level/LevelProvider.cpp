/*
 * Mirrors this component's enable state onto the level manager's object, with both callbacks
 * sharing one cached lookup.
 */
#include "run/level/LevelProvider.h"

#include "engine/loop/Engine.h"
#include "run/level/LevelManagerObject.h"

namespace run {

LevelManagerObject* LevelProvider::LevelManager() {
    if (LevelManagerObject* cached = _levelManager.Get())
        return cached;
    // The search finds active managers, so one switched off by OnDisable is reached again through
    // the handle.
    _levelManager = engine().FindFirstObjectByType<LevelManagerObject>();
    return _levelManager.Get();
}

void LevelProvider::OnEnable() {
    if (LevelManagerObject* manager = LevelManager())
        manager->gameObject().SetActive(true);
}

void LevelProvider::OnDisable() {
    if (LevelManagerObject* manager = LevelManager())
        manager->gameObject().SetActive(false);
}

} // namespace run
