/*
 * Fills a titled row with widgets, one per usable descriptor: the kind selects a template, which
 * is loaded, cloned under the content container and built from the descriptor. One that fails is
 * left out and the rest still follow.
 */
#include "presentation/options/Option.h"

#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/text/EnumNames.h"
#include "presentation/options/OptionWidgets.h"

namespace presentation {

void Option::Build(const std::string& title, const OptList& options) {
    if (engine::Text* text = _title_tField.Get())
        text->SetText(title);
    // Nothing is cleared first, so a second call adds to the widgets already there.
    for (const auto& data : options)
        if (data)
            BuildOne(data);
}

void Option::BuildOne(const std::shared_ptr<IOptData>& data) {
    const OptType type = data->GetOptType();
    switch (type) {
    case OptType::Numeric:
    case OptType::Slider:
    case OptType::Bool:
    case OptType::ButtonGroup:
        break;
    default:
        return; // a kind outside the four is skipped
    }
    engine::GameObject* container = _contentContainer.Get();
    // A missing database, a kind without an entry and a failed load all leave the template null
    // and share one warning.
    const std::string* path = _database_types ? _database_types->TemplateOf(type) : nullptr;
    auto stored = path ? engine().System<engine::Resources>().Load<engine::GameObject>(*path) : nullptr;
    if (!container || !stored) {
        engine::Log::Warning("Options: no widget template for the option kind " + engine::EnumToText(type));
        return;
    }
    engine::GameObject& widgetObject = engine().Instantiate(*stored, &container->transform(), false);
    auto* widget = widgetObject.GetComponent<ABaseOption>();
    if (!widget || !widget->Build(data))
        engine().Destroy(widgetObject); // such an option cannot be built
}

} // namespace presentation
