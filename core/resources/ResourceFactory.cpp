/*
 * Chooses one of the builders prepared by the typed LoadResource and runs it on the path.
 */
#include "core/resources/ResourceFactory.h"

#include "engine/log/Log.h"

namespace Selvane {

std::shared_ptr<AResourceBase> ResourceFactory::LoadResource(const std::string& path, ResourceType type,
                                                             const Builders& builders) {
    const Builder* builder = nullptr;
    const char* name = nullptr;
    switch (type) {
    case ResourceType::Template:
        builder = &builders.templateResource;
        name = "Template";
        break;
    case ResourceType::Xml:
        builder = &builders.xmlResource;
        name = "Xml";
        break;
    case ResourceType::Texture:
        builder = &builders.textureResource;
        name = "Texture";
        break;
    }
    // The first test covers a number outside the enum, the second an empty std::function, which
    // would throw if called. Xml for any type ends in the log below, because Builders::For leaves
    // that builder empty.
    if (builder && *builder)
        return (*builder)(path);
    engine::Log::Error(
        name ? std::string("ResourceFactory: cannot load a resource of kind ") + name + " for this type"
             : "ResourceFactory: unknown resource kind " + std::to_string(static_cast<std::int32_t>(type)));
    return nullptr;
}

} // namespace Selvane
