#include "content/run/LevelLayout.h"

#include "engine/json/JsonUtility.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include "engine/resources/Resources.h"
#include "engine/spline/Spline.h"
#include "run/level/LevelManagerObject.h"

namespace content {

namespace {
engine::Vector3 ToVector(const std::array<float, 3>& xyz) {
    return {xyz[0], xyz[1], xyz[2]};
}
} // namespace

std::unique_ptr<engine::GameObject> BuildLevelTemplate(engine::Engine& engine, const LevelLayout& layout) {
    auto root = engine.CreateTemplate(layout.Name.empty() ? std::string("Level") : layout.Name);
    auto& manager = root->AddComponent<run::LevelManagerObject>();
    std::vector<run::SplineData> sections;
    for (std::size_t i = 0; i < layout.Sections.size(); ++i) {
        const LevelSection& section = layout.Sections[i];
        auto& spline = root->CreateChild("Track" + std::to_string(i)).AddComponent<engine::Spline>();
        std::vector<engine::Vector3> points;
        for (const auto& point : section.Points)
            points.push_back(ToVector(point));
        spline.SetPoints(std::move(points));
        sections.push_back(run::SplineData{.Spline = &spline, .DeltaDeviation = section.DeltaDeviation});
    }
    manager.SetLevelSplines(std::move(sections));

    auto& resources = engine.System<engine::Resources>();
    for (const LevelItem& item : layout.Items) {
        engine::GameObject* stored = resources.Load<engine::GameObject>(item.Template);
        if (!stored) {
            engine::Log::Error("Level \"" + layout.Name + "\" places \"" + item.Template +
                               "\", which is not an object template");
            continue;
        }
        engine::GameObject& placed = engine.Instantiate(*stored, &root->transform());
        placed.transform().SetLocalPosition(ToVector(item.Position));
    }
    return root;
}

ENGINE_JSON_DEFINE_RECORD(LevelSection, Points, DeltaDeviation)
ENGINE_JSON_DEFINE_RECORD(LevelItem, Template, Position)
ENGINE_JSON_DEFINE_RECORD(LevelLayout, Name, Sections, Items)

} // namespace content
