#pragma once
// LevelProvider: shows the loaded level with its own enable state: enabling it activates the
// object of the first active level manager of the loaded scenes, disabling it deactivates that
// object. The lookup is cached by handle and repeated once the cached manager is gone. Main thread.

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace run {

class LevelManagerObject;

class LevelProvider final : public engine::ComponentOf<LevelProvider> {
public:
    LevelProvider() = default;
    LevelProvider(const LevelProvider&) = default;

    // The cached live level manager, or the first active one of the loaded scenes (possibly none).
    LevelManagerObject* LevelManager();

    void OnEnable() override;
    void OnDisable() override;

private:
    engine::Handle<LevelManagerObject> _levelManager;
};

} // namespace run
