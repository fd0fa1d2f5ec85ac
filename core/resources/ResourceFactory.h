#pragma once
// ResourceFactory: loads a built-in asset of the running engine's Resources by path and kind and
// wraps it in an AResource that keeps the result (absent when nothing is at the path). Templates
// are seen as GameObject or as a component of their root; pictures as a record of the asked type.
// A plain singleton of the engine; main thread only.

#include <cstdint>
#include <memory>
#include <string>

#include "core/singletons/SingletonObject.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"

namespace Selvane {

enum class ResourceType : std::int32_t {
    Template = 0,
    Xml = 1,
    Texture = 2,
};

template <class T> class AResource {
public:
    explicit AResource(std::string path) : m_path(std::move(path)) {}
    virtual ~AResource() = default;

    const std::string& Path() const { return m_path; }
    const engine::ResourcePtr<T>& MilledResource() const { return m_milledResource; }
    void SetMilledResource(engine::ResourcePtr<T> resource) { m_milledResource = std::move(resource); }

    // The asset at the path seen as U; absent when there is none, a cast error for another type.
    template <class U> engine::ResourcePtr<U> Load() const {
        return engine::Engine::Require().System<engine::Resources>().LoadAs<U>(m_path);
    }

private:
    std::string m_path;
    engine::ResourcePtr<T> m_milledResource{};
};

template <class T> class TemplateResource final : public AResource<T> {
public:
    explicit TemplateResource(std::string path) : AResource<T>(std::move(path)) {
        static_assert(engine::kIsTemplateView<T>, "a template is seen as a GameObject or a component");
        this->SetMilledResource(this->template Load<T>());
    }
};

template <class T> class TextureResource final : public AResource<T> {
public:
    explicit TextureResource(std::string path) : AResource<T>(std::move(path)) {
        this->SetMilledResource(this->template Load<T>());
    }
};

class IResourceFactory {
public:
    virtual ~IResourceFactory() = default;
};

class ResourceFactory final : public IResourceFactory, public SingletonObject<ResourceFactory> {
public:
    // XML documents are not read: the build carries no XML reader, and no game code asks for one.
    // Such a request, like an unknown kind, is logged and gives nothing.
    template <class T>
    std::shared_ptr<AResource<T>> LoadResource(const std::string& path, ResourceType type) {
        if constexpr (engine::kIsTemplateView<T>) {
            if (type == ResourceType::Template)
                return std::make_shared<TemplateResource<T>>(path);
        } else {
            if (type == ResourceType::Texture)
                return std::make_shared<TextureResource<T>>(path);
        }
        LogUnsupported(type);
        return nullptr;
    }

private:
    static void LogUnsupported(ResourceType type);
};

} // namespace Selvane
