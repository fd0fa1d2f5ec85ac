#pragma once
// LibraryJsonReading: what the JSON library's own reader (nlohmann's, slow on wide objects) makes
// of a text under the engine reader's rules, to check the engine's reader against: the tree's
// compact text, or the message JsonUtility::Parse gives for the same fault. The library takes a
// NUL byte for the end of the text, so a NUL after a whole value is refused here where it stands;
// nesting past JsonUtility::MaxDepth is refused without a position (the engine's tests check
// that one). Header-only, for tests and fuzz targets.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "engine/json/JsonUtility.h"

namespace testing_support {

struct LibraryJsonReading {
    std::optional<std::string> dumped; // when the text reads
    std::string error;                 // else the engine reader's message for the fault
    bool tooDeep = false;              // nested past JsonUtility::MaxDepth (error left empty)
};

namespace detail {

// Builds the tree with the library's own builder (which keeps a repeated member's first place
// and last value) and records where the library stops.
class LibraryJsonBuilder {
public:
    using Json = engine::Json;

    LibraryJsonBuilder(Json& root, std::string_view text, LibraryJsonReading& reading)
        : m_dom(root, false), m_text(text), m_reading(reading) {}

    bool null() { return m_dom.null(); }
    bool boolean(bool value) { return m_dom.boolean(value); }
    bool number_integer(Json::number_integer_t value) { return m_dom.number_integer(value); }
    bool number_unsigned(Json::number_unsigned_t value) { return m_dom.number_unsigned(value); }
    bool number_float(Json::number_float_t value, const Json::string_t& text) {
        return m_dom.number_float(value, text);
    }
    bool string(Json::string_t& value) { return m_dom.string(value); }
    bool binary(Json::binary_t& value) { return m_dom.binary(value); }
    bool start_object(std::size_t size) { return Open() && m_dom.start_object(size); }
    bool key(Json::string_t& name) { return m_dom.key(name); }
    bool end_object() { return Close() && m_dom.end_object(); }
    bool start_array(std::size_t size) { return Open() && m_dom.start_array(size); }
    bool end_array() { return Close() && m_dom.end_array(); }

    bool parse_error(std::size_t position, const std::string&, const nlohmann::detail::exception& error) {
        constexpr int NumberOverflow = 406;
        m_reading.error = "invalid JSON at byte " + std::to_string(position);
        if (error.id == NumberOverflow) {
            m_reading.error += ": a number beyond the double range";
        } else if (position >= 1 && position <= m_text.size() && m_text[position - 1] == '\0') {
            m_reading.error += ": a NUL byte";
        } else if (position > m_text.size()) {
            m_reading.error += ": the text ends too early";
        }
        return false;
    }

private:
    bool Open() {
        if (++m_depth > engine::JsonUtility::MaxDepth) {
            m_reading.tooDeep = true;
            return false;
        }
        return true;
    }
    bool Close() {
        --m_depth;
        return true;
    }

    nlohmann::detail::json_sax_dom_parser<Json> m_dom;
    std::string_view m_text;
    LibraryJsonReading& m_reading;
    std::size_t m_depth = 0;
};

} // namespace detail

inline LibraryJsonReading ReadWithTheLibrary(std::string_view text) {
    LibraryJsonReading reading;
    engine::Json root;
    detail::LibraryJsonBuilder builder(root, text, reading);
    const bool read = engine::Json::sax_parse(text.begin(), text.end(), &builder);
    if (!read || reading.tooDeep) {
        return reading;
    }
    if (const std::size_t nul = text.find('\0'); nul != std::string_view::npos) {
        reading.error = "invalid JSON at byte " + std::to_string(nul + 1) + ": a NUL byte";
        return reading;
    }
    reading.dumped = engine::JsonUtility::Dump(root);
    return reading;
}

} // namespace testing_support
