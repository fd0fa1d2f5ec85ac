#pragma once
// Option: one row of the developer options panel, a title over the widgets built from a list of
// descriptors, in list order. Widgets are created from the kind's template in the option-types
// database as the last children of _contentContainer; a descriptor whose kind has no template
// or does not match its widget is skipped. Owned by its object; main thread only.

#include <memory>
#include <string>

#include "engine/object/Component.h"
#include "engine/object/GameObject.h"
#include "engine/object/Handle.h"
#include "engine/ui/Text.h"
#include "presentation/options/DatabaseOptTypes.h"
#include "presentation/options/OptData.h"

namespace presentation {

class Option final : public engine::ComponentOf<Option> {
public:
    Option() = default;
    Option(const Option&) = default;

    std::shared_ptr<const DatabaseOptTypes> _database_types;
    engine::Handle<engine::Text> _title_tField;
    engine::Handle<engine::GameObject> _contentContainer;

    void Build(const std::string& title, const OptList& options);

    void VisitHandles(engine::HandleVisitor& visitor) override {
        visitor.Visit(_title_tField);
        visitor.Visit(_contentContainer);
    }

private:
    void BuildOne(const std::shared_ptr<IOptData>& data);
};

} // namespace presentation
