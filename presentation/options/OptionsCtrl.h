#pragma once
// OptionsCtrl: the developer options panel, a scrolling list of titled rows of option widgets
// over the game. Rows are registered by title (through OptionsRegistrar); a second registration
// of a title replaces its row where it stands. A slider scales the list, a toggle allows
// horizontal scrolling, and the back button returns to the debug console. The panel exists only
// in debug builds whose console is enabled (CreatePanel). Rows and widgets are children of the
// panel and die with it; what the panel starts (end-of-frame layout rebuilds, listeners on its
// own controls) ends with it. Owned by its object; main thread only.

#include <map>
#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "presentation/options/IDebugConsole.h"
#include "presentation/options/OptData.h"
#include "presentation/options/Option.h"

namespace engine {
class Engine;
class Transform;
} // namespace engine

namespace presentation {

class OptionsCtrl final : public engine::ComponentOf<OptionsCtrl> {
public:
    // The stored panel template (its root carries the OptionsCtrl).
    static constexpr const char* kPanelPath = "Prefabs/Options/Panel";

    OptionsCtrl() = default;
    OptionsCtrl(const OptionsCtrl&) = default;

    std::string _optionPref; // resource path of the row template (its root carries an Option)
    engine::Handle<engine::Button> _btn_back;
    engine::Handle<engine::RectTransform> _contentRect;
    engine::Handle<engine::Slider> _scallerSlider;
    engine::Handle<engine::Text> _scallerTField;
    float _scale = 1.0f;
    engine::Handle<engine::Toggle> _horScroll;
    engine::Handle<engine::ScrollRect> _scrollRect;

    // In a debug build whose console reports itself enabled: the panel cloned from kPanelPath as
    // a child of `parent`, hidden, made the registrar's panel, with one console entry that opens
    // it. Otherwise nothing is created and the result is nullptr.
    static OptionsCtrl* CreatePanel(engine::Engine& engine, engine::Transform& parent,
                                    const std::shared_ptr<IDebugConsole>& console);

    void SetConsole(std::weak_ptr<IDebugConsole> console) { m_console = std::move(console); }
    // Adds the row of the title, or replaces it in place.
    void RegGroupOption(const std::string& title, const OptList& options);
    // The live row of the title, or nullptr.
    Option* Row(const std::string& title) const;

    void OnScaleChanged(float position);
    void OnHorScrollToggled(bool on);
    void OnBack();

    void OnEnable() override;
    void OnDestroy() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    void RebuildLayoutAtEndOfFrame();
    void RebuildLayout();

    std::map<std::string, engine::Handle<Option>, std::less<>> _groups;
    std::weak_ptr<IDebugConsole> m_console;
    bool m_wired = false;
};

} // namespace presentation
