#pragma once
// The option descriptors of the developer options panel: plain objects that say what one
// widget of a row shows and whom it tells about a change. Each class fixes the kind it reports.
// A descriptor belongs to the registering caller's list; the widget built from it keeps a
// shared copy for its change handlers. Main thread only.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/text/EnumNames.h"

namespace presentation {

enum class OptType : std::int32_t {
    Numeric = 0,
    Slider = 1,
    Bool = 2,
    ButtonGroup = 3,
};
ENGINE_ENUM_NAMES(OptType, Numeric, Slider, Bool, ButtonGroup)

class IOptData {
public:
    virtual ~IOptData() = default;
    virtual OptType GetOptType() const = 0;
};

// An integer with − and + buttons; with an apply caption the value is sent only on apply.
class OptNumData final : public IOptData {
public:
    OptNumData(std::string titleIn, std::int32_t valueIn, std::int32_t minIn, std::int32_t maxIn,
               std::function<void(std::int32_t)> onChangedIn, std::string applyLabelIn = {})
        : title(std::move(titleIn)), onChanged(std::move(onChangedIn)), value(valueIn), min(minIn),
          max(maxIn), applyLabel(std::move(applyLabelIn)) {}
    OptType GetOptType() const override { return OptType::Numeric; }

    std::string title;
    std::function<void(std::int32_t)> onChanged;
    std::int32_t value;
    std::int32_t min;
    std::int32_t max;
    std::string applyLabel;
};

// A float between two bounds given in either order.
class OptSliderData final : public IOptData {
public:
    OptSliderData(std::string titleIn, float valueIn, float minIn, float maxIn,
                  std::function<void(float)> onChangedIn)
        : title(std::move(titleIn)), value(valueIn), min(minIn), max(maxIn),
          onChanged(std::move(onChangedIn)) {}
    OptType GetOptType() const override { return OptType::Slider; }

    std::string title;
    float value;
    float min;
    float max;
    std::function<void(float)> onChanged;
};

class OptBoolData final : public IOptData {
public:
    OptBoolData(std::string titleIn, bool valueIn, std::function<void(bool)> onChangedIn)
        : value(valueIn), title(std::move(titleIn)), onChanged(std::move(onChangedIn)) {}
    OptType GetOptType() const override { return OptType::Bool; }

    bool value;
    std::string title;
    std::function<void(bool)> onChanged;
};

class OptBtnsData final : public IOptData {
public:
    struct BtnStruct {
        std::string label;
        std::function<void()> action;
    };

    explicit OptBtnsData(std::vector<BtnStruct> buttonsIn) : buttons(std::move(buttonsIn)) {}
    OptType GetOptType() const override { return OptType::ButtonGroup; }

    std::vector<BtnStruct> buttons;
};

using OptList = std::vector<std::shared_ptr<IOptData>>;

} // namespace presentation
