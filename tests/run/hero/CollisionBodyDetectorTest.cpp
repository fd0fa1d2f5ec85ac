/*
 * Checks that a trigger zone posts the entering collider once for each entry, however long the
 * body stays inside. The body starts outside, is moved in and out twice, and a listener collects
 * what the detector posts.
 */
#include <gtest/gtest.h>

#include "core/events/StreamEventType.h"
#include "engine/loop/Engine.h"
#include "engine/object/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "run/hero/CollisionBodyDetector.h"

namespace {

TEST(CollisionBodyDetector, EachEntryPostsTheEnteringCollider) {
    engine::Engine engine;
    engine::GameObject& zone = engine.CreateObject("Zone");
    zone.AddComponent<engine::BoxCollider>().SetIsTrigger(true);
    auto& detector = zone.AddComponent<run::CollisionBodyDetector>();
    engine::GameObject& body = engine.CreateObject("Body");
    body.transform().SetPosition({0.0f, 0.0f, -5.0f});
    auto& sphere = body.AddComponent<engine::SphereCollider>();
    body.AddComponent<engine::Rigidbody>().SetIsKinematic(true);

    std::vector<engine::Collider*> entered;
    detector.AddEventListener(
        Selvane::ChangedEventHandler::From([&](Selvane::Observable*, const Selvane::ERespond& response) {
            // A failed ASSERT leaves only this lambda, so the test itself would run on.
            ASSERT_EQ(response.Kind<Selvane::StreamEventType>(), Selvane::StreamEventType::PostData);
            entered.push_back(engine::As<engine::Handle<engine::Collider>>(response.Data()).Get());
        }));
    engine.RunFrames(3, 1.0 / 60.0);
    EXPECT_TRUE(entered.empty());
    for (int pass = 0; pass < 2; ++pass) {
        body.transform().SetPosition({0.0f, 0.0f, 0.0f});
        engine.RunFrames(3, 1.0 / 60.0); // staying inside reports nothing more
        // Leaving is what makes the next pass a new entry.
        body.transform().SetPosition({0.0f, 0.0f, -5.0f});
        engine.RunFrames(3, 1.0 / 60.0);
    }
    // One report per frame inside would give six entries here instead of two.
    EXPECT_EQ(entered, (std::vector<engine::Collider*>{&sphere, &sphere}));
}

} // namespace
