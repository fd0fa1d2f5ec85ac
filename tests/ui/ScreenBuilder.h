#pragma once
// Builds run-screen templates the way content does (a template with its parts as children, the
// editor fields pointing at them) and places a copy in the scene, so the creation hooks see the
// fields set. Which optional parts exist is chosen per test.

#include <memory>
#include <string>

#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/object/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiBuilder.h"
#include "ui/screens/AScreen.h"

namespace ui_tests {

struct ScreenParts {
    bool title = true;
    bool buttonRow = true;
    bool background = true;
    bool continueButton = true;
    bool tryAgainButton = true;
};

// Where the button row rests in the template (world position).
inline const engine::Vector3 kRowRest(40.0f, 120.0f, 7.0f);

template <class Screen> class ScreenBuilder {
public:
    ScreenBuilder(engine::Engine& engine, ScreenParts parts) : m_template(engine.CreateTemplate("Screen")) {
        engine::GameObject& root = *m_template;
        m_screen = &root.AddComponent<Screen>();
        m_screen->_smile_rect = &engine::CreateUiObject(root, "Smile");
        if (parts.title)
            m_screen->_title_rect = &engine::CreateUiObject(root, "Title");
        engine::GameObject* buttonParent = &root;
        if (parts.buttonRow) {
            engine::RectTransform& row = engine::CreateUiObject(root, "Buttons");
            row.transform().SetPosition(kRowRest);
            m_screen->_btnsHolder_rect = &row;
            buttonParent = &row.gameObject();
        }
        if (parts.background)
            m_screen->_bakcImg =
                &engine::CreateUiObject(root, "Back").gameObject().AddComponent<engine::Image>();
        if (parts.continueButton)
            m_screen->_continue_btn = &engine::CreateUiObject(*buttonParent, "Continue")
                                           .gameObject()
                                           .AddComponent<engine::Button>();
        if (parts.tryAgainButton)
            m_screen->_tryAgain_btn = &engine::CreateUiObject(*buttonParent, "TryAgain")
                                           .gameObject()
                                           .AddComponent<engine::Button>();
    }

    engine::GameObject& Root() { return *m_template; }
    // The template's screen, for setting further fields before Place.
    Screen& Template() { return *m_screen; }
    // A copy in the active scene; its creation hooks have run.
    Screen& Place() { return m_template->engine().Instantiate(*m_screen); }

private:
    std::unique_ptr<engine::GameObject> m_template;
    Screen* m_screen = nullptr;
};

} // namespace ui_tests
