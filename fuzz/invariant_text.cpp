// Invariant number, boolean, version and date texts: the Try parsers give a value or nothing, the
// others a value or FormatError, both alike (a date format the engine does not know raises
// FormatError in both); a finite number read prints as a text that reads
// back to it, and a date read in the game's own format prints and reads back to the same time.

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "core/time/TimeService.h"
#include "engine/text/DateTime.h"
#include "engine/text/FormatError.h"
#include "engine/text/Invariant.h"
#include "fuzz/FuzzSupport.h"

namespace {

namespace inv = engine::Invariant;

// The throwing parser agrees with the Try parser: the same value, or FormatError for nothing.
template <class Try, class Parse> void Agree(const Try& tryParse, const Parse& parse, std::string_view text) {
    const auto tried = tryParse(text);
    try {
        const auto parsed = parse(text);
        fuzz::Check(tried.has_value(), "Parse accepts only what TryParse accepts");
        if constexpr (std::is_floating_point_v<std::decay_t<decltype(parsed)>>)
            fuzz::Check(std::isnan(parsed) ? std::isnan(*tried) : parsed == *tried,
                        "Parse and TryParse agree");
        else
            fuzz::Check(parsed == *tried, "Parse and TryParse agree");
    } catch (const engine::FormatError&) {
        fuzz::Check(!tried.has_value(), "Parse refuses only what TryParse refuses");
    }
}

template <class T> void ReadsBack(T value) {
    if (!std::isfinite(value))
        return;
    const std::string text = inv::ToText(value);
    std::optional<T> again;
    if constexpr (std::is_same_v<T, float>)
        again = inv::TryParseFloat(text);
    else
        again = inv::TryParseDouble(text);
    fuzz::Check(again && *again == value, "a number printed reads back to itself");
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    fuzz::QuietLog log;
    const std::string_view text = fuzz::Text(data, size);
    for (const auto style : {engine::IntegerStyle::Integer, engine::IntegerStyle::Digits}) {
        Agree([style](auto t) { return inv::TryParseInt32(t, style); },
              [style](auto t) { return inv::ParseInt32(t, style); }, text);
        Agree([style](auto t) { return inv::TryParseInt64(t, style); },
              [style](auto t) { return inv::ParseInt64(t, style); }, text);
    }
    Agree([](auto t) { return inv::TryParseFloat(t); }, [](auto t) { return inv::ParseFloat(t); }, text);
    Agree([](auto t) { return inv::TryParseDouble(t); }, [](auto t) { return inv::ParseDouble(t); }, text);
    Agree([](auto t) { return inv::TryParseBool(t); }, [](auto t) { return inv::ParseBool(t); }, text);
    if (const auto value = inv::TryParseFloat(text))
        ReadsBack(*value);
    if (const auto value = inv::TryParseDouble(text))
        ReadsBack(*value);
    inv::ParseVersion(text);

    // Dates: in the game's own format, and in a format given before the first line break.
    const char* own = Services::Time::TimeConverter::FormatDate;
    if (const auto date = engine::DateTime::TryParseExact(text, own)) {
        const auto again = engine::DateTime::TryParseExact(date->ToString(own), own);
        fuzz::Check(again && again->Ticks() == date->Ticks(), "a date printed reads back to itself");
    }
    const std::size_t split = text.find('\n');
    if (split != std::string_view::npos) {
        // A format is the program's own text: one with a field the engine does not know raises
        // FormatError in every call that takes it.
        const std::string_view format = text.substr(0, split);
        const std::string_view value = text.substr(split + 1);
        try {
            Agree([format](auto t) { return engine::DateTime::TryParseExact(t, format); },
                  [format](auto t) { return engine::DateTime::ParseExact(t, format); }, value);
            if (const auto date = engine::DateTime::TryParseExact(value, format))
                date->ToString(format);
        } catch (const engine::FormatError&) {
        }
    }
    return 0;
}
