/*
 * Checks how mesh renderers share or own a material, and how sorting and visibility work through
 * the common Renderer base. Each test builds its own Engine, adds components to objects it creates
 * and reads the results back without stepping a frame. The material tests turn on one difference:
 * sharedMaterial() tells what is assigned now, while the first call to material() puts an instance
 * of the renderer's own in that place.
 */
#include <gtest/gtest.h>

#include "engine/loop/Engine.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/WorldText.h"

namespace engine {
namespace {

const Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
const Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};

TEST(MeshRendererMaterial, OwnInstanceLeavesTheSharedMaterialAlone) {
    Engine engine;
    auto shared = std::make_shared<Material>("Wall");
    shared->SetColor("_Color", kRed);
    MeshRenderer& a = engine.CreateObject("a").AddComponent<MeshRenderer>(shared);
    MeshRenderer& b = engine.CreateObject("b").AddComponent<MeshRenderer>(shared);

    Material& own = a.material();
    EXPECT_EQ(&own, &a.material()) << "the instance is made once";
    EXPECT_EQ(own.GetColor("_Color"), kRed) << "the instance starts from the shared values";
    own.SetColor("_Color", kBlue);
    own.SetColor("_EmissionColor", kBlue);

    EXPECT_EQ(shared->GetColor("_Color"), kRed);
    EXPECT_EQ(b.sharedMaterial(), shared);
    EXPECT_EQ(a.sharedMaterial()->name(), "Wall (Instance)");
    // Overwriting _Color keeps its single entry, so adding _EmissionColor makes two, with the new
    // one at index 1. The ASSERT ends the test before that index could be out of range.
    ASSERT_EQ(own.ColorSets().size(), 2u);
    EXPECT_EQ(own.ColorSets()[1].property, "_EmissionColor");
    EXPECT_FALSE(shared->HasProperty("_EmissionColor"));
    EXPECT_EQ(shared->GetColor("_EmissionColor"), Color(0.0f, 0.0f, 0.0f, 0.0f));
}

TEST(MeshRendererMaterial, CopyAsksForItsOwnInstanceToo) {
    Engine engine;
    GameObject& original = engine.CreateObject("original");
    MeshRenderer& renderer = original.AddComponent<MeshRenderer>(std::make_shared<Material>("Body"));
    renderer.material().SetColor("_Color", kRed);
    MeshRenderer& copy = engine.Instantiate(renderer);
    EXPECT_EQ(copy.sharedMaterial(), renderer.sharedMaterial()) << "a copy shares until it asks";
    // The material shared here is already an instance, made for the original renderer, yet the
    // copy still gets another one. Otherwise this blue would overwrite the original's red.
    copy.material().SetColor("_Color", kBlue);
    EXPECT_EQ(renderer.material().GetColor("_Color"), kRed);
    EXPECT_EQ(copy.material().GetColor("_Color"), kBlue);
}

TEST(Renderers, SortingAndVisibilityThroughTheBase) {
    Engine engine;
    GameObject& root = engine.CreateObject("root");
    root.AddComponent<SpriteRenderer>("coin");
    root.CreateChild("label").AddComponent<WorldText>("+5");
    for (Renderer* renderer : root.GetComponentsInChildren<Renderer>()) {
        renderer->SetSortingLayerName("UI");
        renderer->SetSortingOrder(7);
    }
    auto& text = *root.GetComponentInChildren<WorldText>();
    EXPECT_EQ(text.sortingLayerName(), "UI");
    EXPECT_EQ(text.sortingOrder(), 7);
    EXPECT_EQ(text.text(), "+5");
    EXPECT_TRUE(text.isVisible());
    text.SetEnabled(false);
    EXPECT_FALSE(text.isVisible());
    auto& sprite = *root.GetComponent<SpriteRenderer>();
    EXPECT_EQ(sprite.color(), Color(1.0f, 1.0f, 1.0f, 1.0f));
    // The sprite itself stays enabled; switching off its object is enough to hide it.
    root.SetActive(false);
    EXPECT_FALSE(sprite.isVisible());
}

} // namespace
} // namespace engine
