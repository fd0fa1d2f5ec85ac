#pragma once
// AUIScr: the base of every routed screen of the game scene. The scene's UICtrl registers it once
// under its ScrType (Init with an empty array deactivates it) and calls UpdateView for every UI
// data event addressed to it. The screen sends commands towards the game with PostData, on its own
// observer channel. Owned by its scene object; main thread only.

#include "core/observer/EComponent.h"
#include "ui/control/ObjectArray.h"
#include "ui/control/UIScrType.h"

namespace ui {

class AUIScr : public Selvane::EComponent {
public:
    // The screen's id; the base answers Unknown.
    virtual UIScrType ScrType() const { return UIScrType::Unknown; }
    // Once, at registration, with an empty array: the base deactivates the screen's object.
    virtual void Init(const ObjectArray& data);
    // For every UI data event addressed to the screen: the base activates the screen's object.
    // Overrides activate it too and then read their arguments.
    virtual void UpdateView(const ObjectArray& data);
    // Dispatches on the screen's channel a PostData respond whose Pack is exactly
    // [ScrType (UIScrType), the command array (ObjectArray)].
    virtual void PostData(const ObjectArray& data);
    // Answers a data request; the base answers nothing (an empty Boxed).
    virtual engine::Boxed GetData(const ObjectArray& data);

protected:
    AUIScr() = default;
    AUIScr(const AUIScr&) = default;
};

} // namespace ui
