#pragma once
// A small UI world for tests: an engine with a 1000 x 2000 screen and one root canvas, so that
// world coordinates are screen pixels with the canvas centre at (500, 1000).

#include "engine/loop/Engine.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiBuilder.h"

namespace engine::testing_ui {

struct UiWorld {
    UiWorld() {
        engine.System<Screen>().SetResolution(1000, 2000);
        canvas = &CreateCanvas(engine, "Canvas");
    }

    GameObject& root() const { return canvas->gameObject(); }
    EventSystem& events() { return engine.System<EventSystem>(); }
    // A child of `parent` (the canvas by default) with its rectangle placed by centre and size.
    RectTransform& Place(const std::string& name, const Vector2& centre, const Vector2& size,
                         GameObject* parent = nullptr) {
        RectTransform& rect = CreateUiObject(parent ? *parent : root(), name, size);
        rect.SetAnchors(Vector2(0.0f), Vector2(0.0f));
        rect.SetAnchoredPosition(centre);
        return rect;
    }

    Engine engine;
    Canvas* canvas = nullptr;
};

inline void ExpectRectNear(const Rect& actual, const Rect& expected, float tolerance = 1e-3f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.width, expected.width, tolerance);
    EXPECT_NEAR(actual.height, expected.height, tolerance);
}

} // namespace engine::testing_ui
