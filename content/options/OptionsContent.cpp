/*
 * Builds the object trees of the options panel in code and registers them with Resources under
 * fixed paths. Each builder starts from WidgetRoot, adds one presentation component and fills that
 * component's handles with children made by Child and ButtonWithCaption. The templates are linked
 * by path: the panel stores the row's path, and the row holds the database that maps each option
 * kind to a widget path. RowTemplate loads that database while it runs, so the database has to be
 * registered before a row is built.
 */
#include "content/options/OptionsContent.h"

#include <memory>

#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/resources/Resources.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiBuilder.h"
#include "engine/ui/VerticalLayoutGroup.h"
#include "presentation/options/DatabaseOptTypes.h"
#include "presentation/options/Option.h"
#include "presentation/options/OptionWidgets.h"
#include "presentation/options/OptionsCtrl.h"

namespace content {
namespace {

using engine::GameObject;

// Returns a handle to the new component, not to the child object that carries it. T is added with
// no constructor arguments, so a child that needs a starting value, such as the scale label, is
// built by hand instead.
template <class T> engine::Handle<T> Child(GameObject& parent, const char* name) {
    return engine::Handle<T>(&engine::CreateUiObject(parent, name).gameObject().AddComponent<T>());
}

// The caption is a Text on a child object of its own, beneath the object that holds the image and
// the button. Pass captionOut when the words must change later; when it is null the text is still
// created, but no handle to it is kept.
engine::Handle<engine::Button> ButtonWithCaption(GameObject& parent, const char* name, const char* caption,
                                                 engine::Handle<engine::Text>* captionOut = nullptr) {
    GameObject& object = engine::CreateUiObject(parent, name).gameObject();
    object.AddComponent<engine::Image>();
    auto& button = object.AddComponent<engine::Button>();
    auto& text = engine::CreateUiObject(object, "Caption").gameObject().AddComponent<engine::Text>(caption);
    if (captionOut)
        *captionOut = engine::Handle<engine::Text>(&text);
    return engine::Handle<engine::Button>(&button);
}

// The root gets its RectTransform here, before a builder adds anything else. PanelTemplate relies
// on this, since it uses the result of GetComponent without a null check.
std::unique_ptr<GameObject> WidgetRoot(engine::Engine& engine, const char* name) {
    auto root = engine.CreateTemplate(name);
    root->AddComponent<engine::RectTransform>();
    return root;
}

std::unique_ptr<GameObject> NumericTemplate(engine::Engine& engine) {
    auto root = WidgetRoot(engine, "OptNum");
    auto& widget = root->AddComponent<presentation::OptNum>();
    widget._label = Child<engine::Text>(*root, "Label");
    widget._leftBtn = ButtonWithCaption(*root, "Minus", "-");
    widget._inputField = Child<engine::InputField>(*root, "Input");
    widget._rightBtn = ButtonWithCaption(*root, "Plus", "+");
    // Apply starts with an empty caption and is the one button here whose text handle goes to the
    // widget, so its words can be set later. Minus and Plus keep their fixed signs.
    widget._applyBtn = ButtonWithCaption(*root, "Apply", "", &widget._applyBtn_label);
    return root;
}

std::unique_ptr<GameObject> SliderTemplate(engine::Engine& engine) {
    auto root = WidgetRoot(engine, "OptSlider");
    auto& widget = root->AddComponent<presentation::OptSlider>();
    widget._label = Child<engine::Text>(*root, "Label");
    widget._slider = Child<engine::Slider>(*root, "Slider");
    // The value has its own Text, apart from the label, so the number can change without touching
    // the option's name.
    widget._viewResultField = Child<engine::Text>(*root, "Value");
    return root;
}

std::unique_ptr<GameObject> BoolTemplate(engine::Engine& engine) {
    auto root = WidgetRoot(engine, "OptBool");
    // The toggle sits on the root beside OptBool, not on a child, and is added first so that it is
    // already there when OptBool arrives. No handle to it is stored; only the label is wired.
    root->AddComponent<engine::Toggle>();
    auto& widget = root->AddComponent<presentation::OptBool>();
    widget._label = Child<engine::Text>(*root, "Label");
    return root;
}

std::unique_ptr<GameObject> ButtonsTemplate(engine::Engine& engine) {
    auto root = WidgetRoot(engine, "OptBtns");
    root->AddComponent<engine::VerticalLayoutGroup>();
    auto& widget = root->AddComponent<presentation::OptBtns>();
    // One button is built as the pattern for the group and stored in _btnPref. It is a child of
    // the root, and so lies under the root's vertical layout group.
    widget._btnPref = ButtonWithCaption(*root, "Button", "Button");
    return root;
}

std::unique_ptr<GameObject> RowTemplate(engine::Engine& engine) {
    auto root = WidgetRoot(engine, "Option");
    root->AddComponent<engine::VerticalLayoutGroup>();
    auto& row = root->AddComponent<presentation::Option>();
    row._database_types = engine.System<engine::Resources>().Load<presentation::DatabaseOptTypes>(
        presentation::DatabaseOptTypes::kPath);
    row._title_tField = Child<engine::Text>(*root, "Title");
    // The container has its own layout group nested in the root's, which keeps whatever is put
    // into it apart from the title. The row stores the object itself, not a component on it.
    GameObject& content = engine::CreateUiObject(*root, "Content").gameObject();
    content.AddComponent<engine::VerticalLayoutGroup>();
    row._contentContainer = engine::Handle<GameObject>(&content);
    return root;
}

std::unique_ptr<GameObject> PanelTemplate(engine::Engine& engine) {
    auto root = WidgetRoot(engine, "OptionsPanel");
    // Anchors from (0, 0) to (1, 1) tie the panel to all four edges of its parent, so it follows
    // the parent's size.
    root->GetComponent<engine::RectTransform>()->SetAnchors(engine::Vector2(0.0f), engine::Vector2(1.0f));
    root->AddComponent<engine::Image>();
    auto& panel = root->AddComponent<presentation::OptionsCtrl>();
    // The row is named by path and not loaded here, so building the panel does not build a row.
    panel._optionPref = optionpaths::kRow;

    GameObject& bar = engine::CreateUiObject(*root, "Bar").gameObject();
    panel._btn_back = ButtonWithCaption(bar, "Back", "Back");
    panel._scallerSlider = Child<engine::Slider>(bar, "Scale");
    panel._scallerTField = engine::Handle<engine::Text>(
        &engine::CreateUiObject(bar, "ScaleLabel").gameObject().AddComponent<engine::Text>("Scale: 1"));
    panel._horScroll = Child<engine::Toggle>(bar, "HorizontalScroll");

    engine::RectTransform& view = engine::CreateStretchedUiObject(*root, "Scroll");
    auto& scroll = view.gameObject().AddComponent<engine::ScrollRect>();
    // The list starts with sideways scrolling off; the HorizontalScroll toggle in the bar is
    // handed to the panel separately.
    scroll.SetHorizontal(false);
    engine::RectTransform& list = engine::CreateStretchedUiObject(view.gameObject(), "Content");
    list.gameObject().AddComponent<engine::VerticalLayoutGroup>();
    // The content is created under the scroll view first and then named as the part that moves.
    // The panel gets handles to both.
    scroll.SetContent(&list);
    panel._scrollRect = engine::Handle<engine::ScrollRect>(&scroll);
    panel._contentRect = engine::Handle<engine::RectTransform>(&list);
    return root;
}

} // namespace

void RegisterOptionsAssets(engine::Resources& resources) {
    using presentation::OptType;
    // Each path in this map must also be registered as a template below. A new option kind
    // therefore needs two entries: OptType::Bool, for example, leads to kBool, and kBool leads to
    // BoolTemplate.
    resources.AddAsset(presentation::DatabaseOptTypes::kPath, [] {
        return presentation::DatabaseOptTypes({{OptType::Numeric, optionpaths::kNumeric},
                                               {OptType::Slider, optionpaths::kSlider},
                                               {OptType::Bool, optionpaths::kBool},
                                               {OptType::ButtonGroup, optionpaths::kButtons}});
    });
    resources.AddTemplate(optionpaths::kNumeric, NumericTemplate);
    resources.AddTemplate(optionpaths::kSlider, SliderTemplate);
    resources.AddTemplate(optionpaths::kBool, BoolTemplate);
    resources.AddTemplate(optionpaths::kButtons, ButtonsTemplate);
    resources.AddTemplate(optionpaths::kRow, RowTemplate);
    resources.AddTemplate(presentation::OptionsCtrl::kPanelPath, PanelTemplate);
}

} // namespace content
