/*
 * Turns a chest's kind text into its enum value and lists the fields its JSON record carries.
 */
#include "net/ChestResponse.h"

#include "engine/json/JsonUtility.h"
#include <stdexcept>

namespace net {

JarType ChestResponse::GetJarType() const {
    if (type == "bronze")
        return JarType::bronze;
    if (type == "silver")
        return JarType::silver;
    if (type == "gold")
        return JarType::gold;
    if (type == "ultimate")
        return JarType::ultimate;
    // Matching is case-sensitive: "Gold" ends here instead of falling back to a default kind.
    throw std::invalid_argument("Requested value '" + type + "' was not found in JarType.");
}

ENGINE_JSON_DEFINE_RECORD(ChestResponse, type, timestamp, id, min_open_time, open_time, burnedChest)

} // namespace net
