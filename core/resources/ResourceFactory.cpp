#include "core/resources/ResourceFactory.h"

#include "engine/log/Log.h"

namespace Selvane {

void ResourceFactory::LogUnsupported(ResourceType type) {
    const char* name = "unknown";
    switch (type) {
    case ResourceType::Template:
        name = "Template";
        break;
    case ResourceType::Xml:
        name = "Xml";
        break;
    case ResourceType::Texture:
        name = "Texture";
        break;
    }
    engine::Log::Error(std::string("ResourceFactory: cannot load a resource of kind ") + name +
                       " for this type");
}

} // namespace Selvane
