// The component system: composite bookkeeping, event routing up the chain, end-of-frame clearing,
// and duplicate entries that keep being heard until their last entry leaves.

#include <gtest/gtest.h>

#include "core/compsys/ASimpleItem.h"
#include "engine/loop/Engine.h"

namespace {

using namespace ZaraRurure::CompSys;
using Selvane::ERespond;
using Selvane::Pack;
using Selvane::StreamEventType;

struct Leaf : engine::ComponentOf<Leaf, ASimpleItem> {
    // The value travels as the single entry of a pack. Composite::OnPostData reads it back as
    // std::int32_t at index 0, so type and position must change in both places.
    void Post(std::int32_t value) { PostToComposite(CompPostDataId::Unknown, {engine::Boxed(value)}); }
    // Tells the composite that this item is done; the composite answers by taking it out of its
    // list.
    void Finish() { DispatchEvent(ERespond(StreamEventType::Process_End_Finish, engine::Boxed{})); }
};

// Writes each hook call into a journal, so that the tests can check both which notifications came
// and in what order.
struct Composite : engine::ComponentOf<Composite, ACompItem> {
    std::vector<std::string> journal;
    void OnPostData(CompPostDataId, const Pack& parameters, ASimpleItem*) override {
        journal.push_back("post " + std::to_string(parameters.At<std::int32_t>(0)));
    }
    void OnItemsCleared() override { journal.push_back("cleared"); }
    void OnItemsAdded() override { journal.push_back("added"); }
    void OnItemRemoved() override { journal.push_back("removed"); }
};

class CompSysTest : public ::testing::Test {
protected:
    engine::Engine engine;
    // Initialized from the engine, so it must stay declared after it.
    Composite& composite = engine.CreateObject("composite").AddComponent<Composite>();
    Leaf& Make(const char* name) { return engine.CreateObject(name).AddComponent<Leaf>(); }
};

TEST_F(CompSysTest, AddRemoveAndClear) {
    Leaf& a = Make("a");
    // An empty list still reports "added", and the three items below report it once for the whole
    // batch; together that gives two entries.
    composite.Add(std::vector<ASimpleItem*>{}, false);
    composite.Add(std::vector<ASimpleItem*>{&a, &Make("b"), &Make("c")}, true);
    EXPECT_EQ(composite.journal, (std::vector<std::string>{"added", "added"}));
    // The true passed to Add moved the item under the composite's transform.
    EXPECT_EQ(a.transform().parent(), &composite.transform());
    // Removing an item that was never added leaves the journal as it is.
    composite.Remove(&Make("stranger"));
    EXPECT_EQ(composite.journal.size(), 2u);
    composite.Clear();
    EXPECT_EQ(composite.journal.back(), "cleared");
    // Clearing an empty composite reports "cleared" again. The final size shows it: two "added"
    // and two "cleared" make 4, with nothing from the post.
    composite.Clear();
    EXPECT_EQ(composite.journal.back(), "cleared");
    a.Post(1); // no longer heard
    EXPECT_EQ(composite.journal.size(), 4u);
}

TEST_F(CompSysTest, LastRemovalClearsAtTheEndOfTheFrame) {
    Leaf& a = Make("a");
    composite.Add(&a, false);
    a.Post(7);
    a.Finish(); // leaves the list
    // The removal is reported at once, but "cleared" is not there yet; it follows when the frame
    // runs.
    EXPECT_EQ(composite.journal, (std::vector<std::string>{"added", "post 7", "removed"}));
    engine.Step(0.1);
    EXPECT_EQ(composite.journal.back(), "cleared");
}

TEST_F(CompSysTest, DuplicateEntryKeepsItsListenerUntilItsLastEntryLeaves) {
    Leaf& a = Make("a");
    composite.Add(&a, false);
    composite.Add(&a, false);
    // Takes out one of the two entries. The other keeps the item heard, so the post of 3 arrives.
    composite.Remove(&a);
    ASSERT_EQ(composite.Items().size(), 1u);
    a.Post(3);
    EXPECT_EQ(composite.journal.back(), "post 3");
    composite.Remove(&a);
    a.Post(4);
    // The second removal ended the listening: had the post of 4 been heard, "post 4" would stand
    // last.
    EXPECT_EQ(composite.journal.back(), "removed");
}

TEST_F(CompSysTest, PingTravelsUpAndDestroyedItemsCanBeRemoved) {
    Composite& middle = engine.CreateObject("middle").AddComponent<Composite>();
    Leaf& leaf = Make("leaf");
    middle.Add(&leaf, false);
    composite.Add(&middle, false);
    int heard = 0;
    // Listens on the outermost composite, so a ping from the leaf has to pass through middle to be
    // counted, and must arrive exactly once.
    composite.AddEventListener(
        Selvane::ChangedEventHandler::From([&](Selvane::Observable*, const ERespond& e) {
            heard += e.Kind<StreamEventType>() == StreamEventType::Ping ? 1 : 0;
        }));
    leaf.DispatchEvent(ERespond(StreamEventType::Ping, engine::Boxed{}));
    EXPECT_EQ(heard, 1);
    engine.DestroyImmediate(leaf.gameObject());
    middle.Remove(&leaf); // destroyed this frame: its memory still stands
    EXPECT_TRUE(middle.Items().empty());
    Leaf& gone = Make("gone");
    middle.Add(&gone, false);
    engine.DestroyImmediate(gone.gameObject());
    engine.Step(0.1); // its memory is released now; the list holds only a handle
    // Clear has to cope with an entry whose object no longer exists.
    middle.Clear();
    EXPECT_TRUE(middle.Items().empty());
}

TEST_F(CompSysTest, WrongShapesReachThePoster) {
    Leaf& a = Make("a");
    composite.Add(&a, false);
    // PostData carries a bare integer here instead of a pack. The cast error is not swallowed on
    // the way but comes out of DispatchEvent at the sender.
    EXPECT_THROW(a.DispatchEvent(ERespond(StreamEventType::PostData, engine::Boxed(1))),
                 engine::InvalidCastError);
    enum class Foreign { X };
    // An event kind from an unrelated enumeration fails in the same way.
    EXPECT_THROW(a.DispatchEvent(ERespond(Foreign::X, engine::Boxed{})), engine::InvalidCastError);
    // A data request: the identifier and its parameters go up in the pack, and the answer comes
    // back through the callback set below.
    ERespond request([](const engine::Boxed&) {}, Pack::Of(CompGetDataId::Unknown, Pack{}),
                     StreamEventType::GetData);
    ACompItem* answered = nullptr;
    request.SetMethOut([&](const engine::Boxed& value) { answered = engine::As<ACompItem*>(value); });
    a.DispatchEvent(request);
    // The callback has run before DispatchEvent returned, and for the Unknown identifier the
    // composite answers with itself.
    EXPECT_EQ(answered, &composite);
}

} // namespace
