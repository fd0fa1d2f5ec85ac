#pragma once
// ResourceFactory: loads a built-in asset of the running engine's Resources by path and kind and
// wraps it in an AResource that keeps the result (absent when nothing is at the path). Templates
// are seen as GameObject or as a component of their root; pictures as a record of the asked type.
// IResourceFactory is the interface callers may hold: its typed LoadResource hands the kind and
// the ways the asked type can be built to the implementation, which picks by kind. A plain
// singleton of the engine; main thread only.

#include <cstdint>
#include <functional>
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

// The untyped side of every resource, so that a factory behind an interface can hand one out.
class AResourceBase {
public:
    virtual ~AResourceBase() = default;
};

template <class T> class AResource : public AResourceBase {
public:
    explicit AResource(std::string path) : m_path(std::move(path)) {}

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

    // The resource of the kind at the path, seen as T; nothing (logged) for a kind that T cannot
    // be loaded as.
    template <class T>
    std::shared_ptr<AResource<T>> LoadResource(const std::string& path, ResourceType type) {
        return std::static_pointer_cast<AResource<T>>(LoadResource(path, type, Builders::For<T>()));
    }

protected:
    using Builder = std::function<std::shared_ptr<AResourceBase>(const std::string& path)>;
    // How each kind is built for the asked type; empty for a kind the type cannot be loaded as.
    // Every built resource is an AResource of the asked type.
    struct Builders {
        Builder templateResource;
        Builder textureResource;
        Builder xmlResource;

        template <class T> static Builders For() {
            Builders builders;
            if constexpr (engine::kIsTemplateView<T>)
                builders.templateResource = [](const std::string& path) -> std::shared_ptr<AResourceBase> {
                    return std::make_shared<TemplateResource<T>>(path);
                };
            else
                builders.textureResource = [](const std::string& path) -> std::shared_ptr<AResourceBase> {
                    return std::make_shared<TextureResource<T>>(path);
                };
            // XML documents are not read: the build carries no XML reader, and no game code asks
            // for one.
            return builders;
        }
    };

    virtual std::shared_ptr<AResourceBase> LoadResource(const std::string& path, ResourceType type,
                                                        const Builders& builders) = 0;
};

class ResourceFactory final : public IResourceFactory, public SingletonObject<ResourceFactory> {
public:
    using IResourceFactory::LoadResource;

protected:
    // The builder of the kind; an unknown kind, or one the asked type has no builder for, is
    // logged and gives nothing.
    std::shared_ptr<AResourceBase> LoadResource(const std::string& path, ResourceType type,
                                                const Builders& builders) override;
};

} // namespace Selvane
