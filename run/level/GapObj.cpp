#include "run/level/GapObj.h"

#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "run/contact/IFallable.h"

namespace run {

void GapObj::OnTriggerEnter(engine::Collider& other) {
    if (auto* fallable = other.gameObject().GetComponent<IFallable>())
        fallable->OnFall();
}

} // namespace run
