#pragma once
// DatabaseOptTypes: the stored widget templates of the developer options panel, one per option
// kind (by resource path; the template's root carries the kind's widget). The first entry of a
// kind serves it. A read-only asset built by the content at kPath.

#include <string>
#include <vector>

#include "presentation/options/OptData.h"

namespace presentation {

struct OptTypeData {
    OptType Type = OptType::Numeric;
    std::string Option; // resource path of the widget template
};

class DatabaseOptTypes final {
public:
    static constexpr const char* kPath = "Databases/OptTypes";

    DatabaseOptTypes() = default;
    explicit DatabaseOptTypes(std::vector<OptTypeData> data) : _data(std::move(data)) {}

    const std::vector<OptTypeData>& Data() const { return _data; }
    // The template path of the first entry of the kind, or nullptr.
    const std::string* TemplateOf(OptType type) const {
        for (const OptTypeData& entry : _data)
            if (entry.Type == type)
                return &entry.Option;
        return nullptr;
    }

private:
    std::vector<OptTypeData> _data;
};

} // namespace presentation
