#pragma once
// The light half of a JSON record: engine::Json declared (not defined) and the macros that
// declare a record's to_json and from_json, so a record's header does not pull in nlohmann's
// full header. The record's .cpp includes engine/json/JsonUtility.h and defines them there with
// ENGINE_JSON_DEFINE_RECORD, listing the fields in declared order:
//
//   // Settings.h                                  // Settings.cpp
//   struct Settings {                              #include "Settings.h"
//       std::string name;                          #include "engine/json/JsonUtility.h"
//       ENGINE_JSON_DECLARE_RECORD(Settings)       ENGINE_JSON_DEFINE_RECORD(Settings, name)
//   };                                             (in the record's namespace)
//
// The header-only forms (ENGINE_JSON_RECORD and the others in JsonUtility.h) stay valid; they
// need the full header wherever the record is seen.

#include <nlohmann/json_fwd.hpp>

namespace engine {

using Json = nlohmann::ordered_json;

} // namespace engine

// Inside a record: declares its JSON functions (defined in a .cpp with ENGINE_JSON_DEFINE_RECORD).
#define ENGINE_JSON_DECLARE_RECORD(Type)                                                                     \
    friend void to_json(::engine::Json& engine_json, const Type& engine_value);                              \
    friend void from_json(const ::engine::Json& engine_json, Type& engine_value);
