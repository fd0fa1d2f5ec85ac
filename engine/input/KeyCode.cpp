/*
 * Translates key codes to their declared names and back by scanning one constant table, so both
 * directions agree by construction. The throwing parse is a thin layer over the optional one,
 * which does the lookup. Nothing here changes after compilation, so no call order matters.
 */
#include "engine/input/KeyCode.h"

#include <stdexcept>
#include <string>
#include <utility>

namespace engine {
namespace {

// A new enumerator needs a row here too: without one its name comes back empty and its text fails
// to parse. Codes and names each appear once, which keeps the mapping reversible.
constexpr std::pair<KeyCode, std::string_view> kNames[] = {
    {KeyCode::None, "None"},
    {KeyCode::Backspace, "Backspace"},
    {KeyCode::Tab, "Tab"},
    {KeyCode::Return, "Return"},
    {KeyCode::Escape, "Escape"},
    {KeyCode::Space, "Space"},
    {KeyCode::Alpha0, "Alpha0"},
    {KeyCode::Alpha1, "Alpha1"},
    {KeyCode::Alpha2, "Alpha2"},
    {KeyCode::Alpha3, "Alpha3"},
    {KeyCode::Alpha4, "Alpha4"},
    {KeyCode::Alpha5, "Alpha5"},
    {KeyCode::Alpha6, "Alpha6"},
    {KeyCode::Alpha7, "Alpha7"},
    {KeyCode::Alpha8, "Alpha8"},
    {KeyCode::Alpha9, "Alpha9"},
    {KeyCode::A, "A"},
    {KeyCode::B, "B"},
    {KeyCode::C, "C"},
    {KeyCode::D, "D"},
    {KeyCode::E, "E"},
    {KeyCode::F, "F"},
    {KeyCode::G, "G"},
    {KeyCode::H, "H"},
    {KeyCode::I, "I"},
    {KeyCode::J, "J"},
    {KeyCode::K, "K"},
    {KeyCode::L, "L"},
    {KeyCode::M, "M"},
    {KeyCode::N, "N"},
    {KeyCode::O, "O"},
    {KeyCode::P, "P"},
    {KeyCode::Q, "Q"},
    {KeyCode::R, "R"},
    {KeyCode::S, "S"},
    {KeyCode::T, "T"},
    {KeyCode::U, "U"},
    {KeyCode::V, "V"},
    {KeyCode::W, "W"},
    {KeyCode::X, "X"},
    {KeyCode::Y, "Y"},
    {KeyCode::Z, "Z"},
    {KeyCode::Delete, "Delete"},
    {KeyCode::UpArrow, "UpArrow"},
    {KeyCode::DownArrow, "DownArrow"},
    {KeyCode::RightArrow, "RightArrow"},
    {KeyCode::LeftArrow, "LeftArrow"},
    {KeyCode::F1, "F1"},
    {KeyCode::F2, "F2"},
    {KeyCode::F3, "F3"},
    {KeyCode::F4, "F4"},
    {KeyCode::F5, "F5"},
    {KeyCode::F6, "F6"},
    {KeyCode::F7, "F7"},
    {KeyCode::F8, "F8"},
    {KeyCode::F9, "F9"},
    {KeyCode::F10, "F10"},
    {KeyCode::F11, "F11"},
    {KeyCode::F12, "F12"},
    {KeyCode::LeftShift, "LeftShift"},
    {KeyCode::LeftControl, "LeftControl"},
    {KeyCode::Mouse0, "Mouse0"},
    {KeyCode::Mouse1, "Mouse1"},
    {KeyCode::Mouse2, "Mouse2"},
};

} // namespace

// The view points into a string literal of the table, so it stays valid for the whole run.
std::string_view KeyCodeName(KeyCode key) {
    for (const auto& [code, name] : kNames)
        if (code == key && !name.empty())
            return name;
    return {};
}

// KeyCode::None is a real result: "None" yields an engaged optional holding 0, while "space" or
// "32" yields nullopt.
std::optional<KeyCode> TryParseKeyCode(std::string_view name) {
    if (name.empty())
        return std::nullopt;
    for (const auto& [code, known] : kNames)
        if (known == name)
            return code;
    return std::nullopt;
}

KeyCode ParseKeyCode(std::string_view name) {
    // Tests whether a key was found, not its value, so "None" returns normally instead of
    // throwing.
    if (auto key = TryParseKeyCode(name))
        return *key;
    // The view is copied into a string because concatenation needs one; an empty name shows as ''.
    throw std::invalid_argument("Requested value '" + std::string(name) + "' was not found.");
}

} // namespace engine
