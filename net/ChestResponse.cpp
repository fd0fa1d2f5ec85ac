#include "net/ChestResponse.h"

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
    throw std::invalid_argument("Requested value '" + type + "' was not found in JarType.");
}

} // namespace net
