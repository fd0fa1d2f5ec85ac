/*
 * Creates the options panel, fills it with rows and runs its own controls. CreatePanel clones the
 * stored template hidden, hands it to the registrar and adds the console entry that shows it;
 * registrations then reach RegGroupOption, which builds a row and records it by title in _groups.
 * Showing the panel runs OnEnable, which attaches the listeners the first time and requests a
 * layout rebuild each time. The back button goes the other way, showing the console and hiding the
 * panel.
 */
#include "presentation/options/OptionsCtrl.h"

#include "core/utils/GameUtils.h"
#include "core/utils/HiddenStrings.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/object/Transform.h"
#include "engine/resources/Resources.h"
#include "engine/text/Format.h"
#include "engine/ui/LayoutRebuilder.h"
#include "presentation/options/OptionsRegistrar.h"

namespace presentation {

namespace {

inline constexpr auto kScalePrefix = core::HiddenStrings::Hide("Scale: ");
inline constexpr const char* kScaleFormat = "0.##";
inline constexpr auto kConsoleEntryName = core::HiddenStrings::Hide("Custom options");
inline constexpr auto kConsoleEntryCategory = core::HiddenStrings::Hide("Options");

} // namespace

OptionsCtrl* OptionsCtrl::CreatePanel(engine::Engine& engine, engine::Transform& parent,
                                      const std::shared_ptr<IDebugConsole>& console) {
    // Progress reset and level jumps must never reach a release build, whatever the console's
    // own settings say.
    if (!engine.IsDebugBuild() || !console || !console->IsEnabled())
        return nullptr;
    // Checking the template for an OptionsCtrl here lets the clone's component be used below
    // without a null test.
    auto* stored = engine.System<engine::Resources>().Load<engine::GameObject>(kPanelPath);
    if (!stored || !stored->GetComponent<OptionsCtrl>()) {
        engine::Log::Error("Options: no options panel template is stored");
        return nullptr;
    }
    engine::GameObject& object = engine.Instantiate(*stored, &parent, false);
    object.SetActive(false);
    auto* panel = object.GetComponent<OptionsCtrl>();
    panel->SetConsole(console);
    // From here on registrations reach this panel; earlier ones are not replayed, so groups
    // registered before this line are absent from it.
    OptionsRegistrar::Instance().ctrl = engine::Handle<OptionsCtrl>(panel);
    // The entry holds a handle and a weak pointer, so it prolongs neither life. A strong console
    // pointer inside an entry the console stores would keep the console alive through itself.
    engine::Handle<engine::GameObject> panelObject(&object);
    std::weak_ptr<IDebugConsole> weakConsole = console;
    console->AddOptionContainer(std::make_shared<DebugOptionContainer>(
        DebugOptionContainer{{DebugConsoleAction{kConsoleEntryName.Text(),
                                                 [panelObject, weakConsole] {
                                                     // Tested first, so a press after the panel is
                                                     // destroyed leaves the console on screen. A console
                                                     // that is gone does not stop the panel from opening.
                                                     engine::GameObject* shown = panelObject.Get();
                                                     if (!shown)
                                                         return; // the panel is gone
                                                     if (auto live = weakConsole.lock())
                                                         live->HidePanel();
                                                     shown->SetActive(true);
                                                 },
                                                 kConsoleEntryCategory.Text(), 0}}}));
    return panel;
}

void OptionsCtrl::RegGroupOption(const std::string& title, const OptList& options) {
    engine::RectTransform* content = _contentRect.Get();
    auto* stored = engine().System<engine::Resources>().Load<engine::GameObject>(_optionPref);
    // Leaving before anything is cloned keeps an existing row of this title in place.
    if (!content || !stored || !stored->GetComponent<Option>()) {
        engine::Log::Warning("Options: the panel has no row template or no list to hold rows");
        return;
    }
    engine::GameObject& rowObject = engine().Instantiate(*stored, &content->transform(), false);
    auto* row = rowObject.GetComponent<Option>();
    row->Build(title, options);
    auto found = _groups.find(title);
    if (found != _groups.end() && found->second.Get()) {
        Option* old = found->second.Get();
        // The index is read while the old row still stands. Registering B again among A, B, C at
        // 0, 1, 2 moves the new row to 1 before the old one is destroyed, so the order stays A, B,
        // C.
        rowObject.SetSiblingIndex(old->gameObject().SiblingIndex());
        engine().Destroy(old->gameObject());
        found->second = engine::Handle<Option>(row);
    } else {
        // Also reached when the title's old row is already destroyed; insert_or_assign then
        // overwrites the dead handle, which a plain insert would keep.
        _groups.insert_or_assign(title, engine::Handle<Option>(row));
    }
    // A hidden panel needs no request here, because OnEnable makes one when it is shown.
    if (gameObject().activeSelf())
        RebuildLayoutAtEndOfFrame();
}

Option* OptionsCtrl::Row(const std::string& title) const {
    const auto found = _groups.find(title);
    return found == _groups.end() ? nullptr : found->second.Get();
}

// Maps slider positions 0, 0.5 and 1 to scales 1, 2 and 3, applied equally on all axes.
void OptionsCtrl::OnScaleChanged(float position) {
    _scale = 2.0f * position + 1.0f;
    if (engine::Text* label = _scallerTField.Get())
        label->SetText(kScalePrefix.Text() + engine::FormatNumber(_scale, kScaleFormat));
    if (engine::RectTransform* content = _contentRect.Get())
        content->transform().SetLocalScale(engine::Vector3(_scale));
}

void OptionsCtrl::OnHorScrollToggled(bool on) {
    if (engine::ScrollRect* scroll = _scrollRect.Get())
        scroll->SetHorizontal(on);
}

void OptionsCtrl::OnBack() {
    if (auto console = m_console.lock())
        console->ShowPanel(true);
    gameObject().SetActive(false);
}

void OptionsCtrl::OnEnable() {
    // OnEnable runs on every showing; without the flag each reopening would attach the listeners
    // again and one back press would be handled several times.
    if (!m_wired) {
        m_wired = true;
        // Switched off before its handler is attached: the scroll view keeps the template's
        // setting until the player flips the toggle.
        if (engine::Toggle* toggle = _horScroll.Get()) {
            toggle->SetIsOn(false);
            toggle->onValueChanged().AddListener(this, &OptionsCtrl::OnHorScrollToggled);
        }
        if (engine::Button* back = _btn_back.Get())
            back->onClick().AddListener(this, &OptionsCtrl::OnBack);
        if (engine::Slider* slider = _scallerSlider.Get())
            slider->onValueChanged().AddListener(this, &OptionsCtrl::OnScaleChanged);
    }
    RebuildLayoutAtEndOfFrame();
}

void OptionsCtrl::OnDestroy() {
    if (engine::Toggle* toggle = _horScroll.Get())
        toggle->onValueChanged().RemoveListener(this, &OptionsCtrl::OnHorScrollToggled);
    if (engine::Button* back = _btn_back.Get())
        back->onClick().RemoveListener(this, &OptionsCtrl::OnBack);
    if (engine::Slider* slider = _scallerSlider.Get())
        slider->onValueChanged().RemoveListener(this, &OptionsCtrl::OnScaleChanged);
}

// Requests are not merged: three registrations in one frame on a shown panel start three routines.
void OptionsCtrl::RebuildLayoutAtEndOfFrame() {
    // A routine of this component: it does not run once the panel is hidden or destroyed.
    StartRoutine(core::GameUtils::CallAtEndOfFrame([this] { RebuildLayout(); }));
}

void OptionsCtrl::RebuildLayout() {
    if (engine::RectTransform* content = _contentRect.Get())
        engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*content);
}

void OptionsCtrl::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(_btn_back);
    visitor.Visit(_contentRect);
    visitor.Visit(_scallerSlider);
    visitor.Visit(_scallerTField);
    visitor.Visit(_horScroll);
    visitor.Visit(_scrollRect);
    // Taken by reference, so the visitor gets the handles stored in the map and not copies.
    for (auto& [title, row] : _groups)
        visitor.Visit(row);
}

} // namespace presentation
