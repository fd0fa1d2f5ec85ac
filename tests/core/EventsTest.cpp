// The game stream's dispatcher and the observer objects: kinds, per-object listeners, listener
// identity, error handling (dropped on the stream, passed to the sender by observers) and the
// rules for changes made during a dispatch.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/CoreErrors.h"
#include "core/events/GameStream.h"
#include "core/observer/EComponent.h"
#include "core/observer/EObject.h"
#include "core/observer/Pack.h"
#include "engine/log/Log.h"
#include "engine/loop/Engine.h"
#include <functional>
#include <thread>

namespace {

using Selvane::BaseEvent;
using Selvane::ERespond;
using Selvane::EventCallback;
using Selvane::GameStream;
using Selvane::Observable;
using Selvane::Pack;
using Selvane::StreamEventType;
using Stream = GameStream<StreamEventType>;

// A second kind type with an enumerator also called PostData. It lets a test instantiate another
// GameStream and check that the kind's C++ type, and not just the enumerator's name, separates the
// listener lists.
enum class OtherKind : std::int32_t { PostData = 0 };

// Records which handlers ran, in call order, so one vector comparison checks both who was called
// and when. Handlers are bound by object address and method, so two journals give distinct
// listeners even for the same method.
struct Journal {
    std::vector<std::string> lines;
    void OnA(const BaseEvent&) { lines.push_back("A"); }
    void OnB(const BaseEvent&) { lines.push_back("B"); }
    // Writes its line before throwing, so a test can tell a listener that ran and failed from one
    // that was never called.
    void Throws(const BaseEvent&) {
        lines.push_back("throw");
        throw std::runtime_error("listener failed");
    }
    void OnResponse(Observable*, const ERespond&) { lines.push_back("R"); }
    void OnResponse2(Observable*, const ERespond&) { lines.push_back("R2"); }
};

// The stream's functions are static, but the lists they work on go with the engine. Each test gets
// a new fixture and so a new engine, and starts without listeners. The engine is declared first:
// it exists before the callbacks are made and is destroyed after them.
class GameStreamTest : public ::testing::Test {
protected:
    engine::Engine engine;
    Journal journal;
    EventCallback a = engine::MakeListener(&journal, &Journal::OnA);
    EventCallback b = engine::MakeListener(&journal, &Journal::OnB);
};

// Listeners of a kind are counted registrations, not a set: adding the same callback twice makes
// it run twice, and each removal takes back one of them.
TEST_F(GameStreamTest, KindsGlobalsAndRegistrations) {
    EXPECT_FALSE(Stream::HasEventListener(StreamEventType::Global_PostData));
    // Dispatching a kind that has no listeners does nothing and is no error.
    Stream::DispatchEvent(StreamEventType::Global_PostData, Pack::Of(1));
    EXPECT_TRUE(journal.lines.empty());

    Stream::AddEventListener(StreamEventType::Global_PostData, a);
    Stream::AddEventListener(StreamEventType::Global_PostData, a);
    Stream::AddGlobalListener(b);
    // Global listeners run first although b was added last: this dispatch gives B, A, A. The next
    // one is for a kind without listeners of its own and adds only the final B.
    Stream::DispatchEvent(StreamEventType::Global_PostData, Pack{});
    Stream::DispatchEvent(StreamEventType::Global_PostData_UI, Pack{}); // globals hear every kind
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"B", "A", "A", "B"}));

    // A fresh callback for the same object and method removes one registration.
    Stream::RemoveEventListener(StreamEventType::Global_PostData,
                                engine::MakeListener(&journal, &Journal::OnA));
    // Two registrations less one leaves one, so the kind still reports a listener.
    EXPECT_TRUE(Stream::HasEventListener(StreamEventType::Global_PostData));
    Stream::RemoveEventListener(StreamEventType::Global_PostData, a);
    EXPECT_FALSE(Stream::HasEventListener(StreamEventType::Global_PostData));
    // Removing a callback that is no longer registered is accepted and changes nothing.
    Stream::RemoveEventListener(StreamEventType::Global_PostData, a);
    EXPECT_FALSE(Stream::HasEventListener(StreamEventType::Global_PostData));
}

TEST_F(GameStreamTest, StreamsOfTwoKindTypesAndTwoEnginesAreIndependent) {
    // The callback goes only into the OtherKind stream. The dispatch of the StreamEventType kind
    // with the matching name must therefore leave the journal empty.
    GameStream<OtherKind>::AddEventListener(OtherKind::PostData, a);
    Stream::DispatchEvent(StreamEventType::PostData, {});
    EXPECT_TRUE(journal.lines.empty());
    {
        // While this engine lives, the static functions see its lists, which are empty. When the
        // block ends they see the fixture's lists again, so the dispatch after it still reaches A.
        engine::Engine second;
        EXPECT_FALSE(GameStream<OtherKind>::HasEventListener(OtherKind::PostData));
    }
    GameStream<OtherKind>::DispatchEvent(OtherKind::PostData, {});
    EXPECT_EQ(journal.lines, std::vector<std::string>{"A"});
}

// The stream drops an exception thrown by a listener and calls the next one. Observers do the
// opposite: there the error reaches the sender and ends the walk.
TEST_F(GameStreamTest, ListenerErrorsAreDroppedAndTheWalkGoesOn) {
    Stream::AddEventListener(StreamEventType::Global_OnSceneStart,
                             engine::MakeListener(&journal, &Journal::Throws));
    // The empty callback stands between two real ones on purpose: it must not end the walk before
    // A.
    Stream::AddEventListener(StreamEventType::Global_OnSceneStart, EventCallback{}); // an absent entry
    Stream::AddEventListener(StreamEventType::Global_OnSceneStart, a);
    EXPECT_NO_THROW(Stream::DispatchEvent(StreamEventType::Global_OnSceneStart, Pack{}));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"throw", "A"}));
}

// The listener casts the data itself, so a sender that passes the wrong shape gets no error back;
// the listener just has no effect for that dispatch.
TEST_F(GameStreamTest, ListenerReadsKindAndPackOrFailsSilentlyOnAWrongShape) {
    std::vector<std::int32_t> seen;
    auto listener = EventCallback::From([&](const BaseEvent& e) {
        const auto& stream = Selvane::AsStreamEvent(e);
        // The event carries its kind in a form without the enum type, and As restores it. A failed
        // EXPECT is recorded at once, so it is not lost by the stream dropping exceptions.
        EXPECT_EQ(stream.Type().As<StreamEventType>(), StreamEventType::Global_PostData);
        // Both As and At throw before push_back runs, so a bad dispatch adds nothing to the
        // vector. At wants the exact type: an int64_t holding 7 is not converted to int32_t. Of
        // the three dispatches only the first leaves an entry.
        seen.push_back(engine::As<Pack>(stream.Data()).At<std::int32_t>(0));
    });
    Stream::AddEventListener(StreamEventType::Global_PostData, listener);
    Stream::DispatchEvent(StreamEventType::Global_PostData, Pack::Of(std::int32_t{7}));
    Stream::DispatchEvent(StreamEventType::Global_PostData, Pack::Of(std::int64_t{7})); // cast error, dropped
    Stream::DispatchEvent(StreamEventType::Global_PostData, std::string("not a pack"));
    EXPECT_EQ(seen, std::vector<std::int32_t>{7});
}

// Changing the list being walked stops the dispatch with an error to the sender; other kinds may
// change at once.
TEST_F(GameStreamTest, ChangingTheWalkedListStopsTheDispatch) {
    engine::LogCapture log;
    // Declared before the lambda is assigned, because the lambda captures it by reference to
    // remove itself. It has to outlive every dispatch that can call the lambda.
    EventCallback self;
    self = EventCallback::From([&](const BaseEvent&) {
        journal.lines.push_back("self");
        // This changes the list being walked, so the walk ends once this listener returns and A,
        // next in line, is not called.
        Stream::RemoveEventListener(StreamEventType::Global_PostData, self);
        // The UI kind has its own list, which nobody is walking, so this addition alone would not
        // stop the dispatch.
        Stream::AddEventListener(StreamEventType::Global_PostData_UI, b);
    });
    Stream::AddEventListener(StreamEventType::Global_PostData, self);
    Stream::AddEventListener(StreamEventType::Global_PostData, a);
    // The error comes from the dispatcher after the listener has returned. It is therefore not
    // among the listener errors that the stream drops.
    EXPECT_THROW(Stream::DispatchEvent(StreamEventType::Global_PostData, Pack{}),
                 core::InvalidOperationError);
    EXPECT_EQ(journal.lines, std::vector<std::string>{"self"});
    EXPECT_TRUE(Stream::HasEventListener(StreamEventType::Global_PostData_UI));
    // The stopped walk also logs one assert entry, but only in a debug build. The capture has to
    // exist before the dispatch to count it.
    EXPECT_EQ(log.Count(engine::LogKind::Assert), engine.IsDebugBuild() ? 1u : 0u);
}

// The first dispatch proves that the listener is connected. The second then checks that its
// destruction does not turn into an error for the sender.
TEST_F(GameStreamTest, ListenersOfDestroyedObjectsAreSkipped) {
    struct Listening : engine::ComponentOf<Listening> {
        int heard = 0;
        void On(const BaseEvent&) { ++heard; }
    };
    auto& object = engine.CreateObject("listener");
    auto& listening = object.AddComponent<Listening>();
    Stream::AddEventListener(StreamEventType::Global_PostData,
                             engine::MakeListener(&listening, &Listening::On));
    Stream::DispatchEvent(StreamEventType::Global_PostData, Pack{});
    EXPECT_EQ(listening.heard, 1);
    engine.DestroyImmediate(object);
    EXPECT_NO_THROW(Stream::DispatchEvent(StreamEventType::Global_PostData, Pack{}));
}

// A listener whose object is destroyed is dropped from its list: the kind leaves the map once
// nothing else listens, whether a dispatch or a query finds it first.
TEST_F(GameStreamTest, ListenersOfDestroyedObjectsLeaveTheirList) {
    struct Listening : engine::ComponentOf<Listening> {
        int heard = 0;
        void On(const BaseEvent&) { ++heard; }
    };
    // The dead listener can be found in two ways, and each must clear the entry alone. In the
    // second pass no dispatch comes first, so HasEventListener itself has to notice that the
    // object is gone instead of reporting a list that is merely not empty.
    for (const bool dispatchFirst : {true, false}) {
        SCOPED_TRACE(dispatchFirst ? "found by a dispatch" : "found by HasEventListener");
        auto& object = engine.CreateObject("listener");
        auto& listening = object.AddComponent<Listening>();
        Stream::AddEventListener(StreamEventType::Global_PostData,
                                 engine::MakeListener(&listening, &Listening::On));
        engine.DestroyImmediate(object);
        if (dispatchFirst) {
            EXPECT_NO_THROW(Stream::DispatchEvent(StreamEventType::Global_PostData, Pack{}));
        }
        EXPECT_FALSE(Stream::HasEventListener(StreamEventType::Global_PostData));
        // A later registration starts a fresh list and is called alone.
        Stream::AddEventListener(StreamEventType::Global_PostData, a);
        Stream::DispatchEvent(StreamEventType::Global_PostData, Pack{});
        EXPECT_EQ(journal.lines, std::vector<std::string>{"A"});
        // Both passes share the fixture's engine and journal, so the registration and the recorded
        // lines must go before the next pass.
        Stream::RemoveEventListener(StreamEventType::Global_PostData, a);
        journal.lines.clear();
    }
}

// A listener that destroys the object of a later listener: that one is skipped and dropped, the
// dispatch goes on and raises nothing (dropping it is not a change made by a listener).
TEST_F(GameStreamTest, AListenerDestroyedDuringTheDispatchIsSkippedAndDropped) {
    struct Listening : engine::ComponentOf<Listening> {
        int heard = 0;
        void On(const BaseEvent&) { ++heard; }
    };
    auto& object = engine.CreateObject("victim");
    auto& victim = object.AddComponent<Listening>();
    // Registered first so that it runs before the victim is reached. It destroys the object but
    // does not touch the listener list itself, which is why the dispatch may go on.
    Stream::AddEventListener(StreamEventType::Global_PostData, EventCallback::From([&](const BaseEvent&) {
                                 journal.lines.push_back("destroyer");
                                 engine.DestroyImmediate(object);
                             }));
    // The victim stands between the destroyer and A, so the walk has to pass its place to reach A.
    Stream::AddEventListener(StreamEventType::Global_PostData, engine::MakeListener(&victim, &Listening::On));
    Stream::AddEventListener(StreamEventType::Global_PostData, a);
    EXPECT_NO_THROW(Stream::DispatchEvent(StreamEventType::Global_PostData, Pack{}));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"destroyer", "A"}));
    EXPECT_EQ(victim.heard, 0);
    journal.lines.clear();
    // A second dispatch shows that dropping the victim left the other two registrations in place
    // and in order.
    Stream::DispatchEvent(StreamEventType::Global_PostData, Pack{});
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"destroyer", "A"}));
}

// What a listener changes in the list being walked stops the walk after it and still takes
// effect: for the next dispatch and at once for HasEventListener and later removals.
TEST_F(GameStreamTest, ChangesMadeDuringTheWalkTakeEffectInRegistrationOrder) {
    engine::LogCapture log;
    // One change made by a listener to the list being walked, with what must be seen inside the
    // listener and on the next dispatch. Every case starts from the list self, A.
    struct Case {
        const char* name;
        // Takes self as a parameter because that callback is created later, once per case, in the
        // loop below.
        std::function<void(const EventCallback& self)> change;
        // What HasEventListener must answer inside the listener, directly after the change and
        // before the walk has been stopped.
        bool presentInside;
        // Empty means that the kind has no listeners left. The loop uses this for the expected
        // answer of HasEventListener after the dispatch too.
        std::vector<std::string> next; // heard on the next dispatch
    };
    const auto kind = StreamEventType::Global_PostData;
    const std::vector<Case> cases = {
        {"adds a listener",
         [&](const EventCallback&) { Stream::AddEventListener(kind, b); },
         true,
         {"self", "A", "B"}},
        {"removes itself, the only other is A",
         [&](const EventCallback& self) { Stream::RemoveEventListener(kind, self); },
         true,
         {"A"}},
        {"adds B and removes it again",
         [&](const EventCallback&) {
             // The two calls cancel out and the list ends as it began, yet the dispatch must still
             // throw: making a change counts, not whether the contents differ afterwards.
             Stream::AddEventListener(kind, b);
             Stream::RemoveEventListener(kind, b);
         },
         true,
         {"self", "A"}},
        {"removes A and itself: the kind is gone",
         [&](const EventCallback& self) {
             // With both registrations gone the query must answer false at once, although the walk
             // over this kind has not returned yet.
             Stream::RemoveEventListener(kind, a);
             Stream::RemoveEventListener(kind, self);
         },
         false,
         {}},
        {"removes every registration, then adds B",
         [&](const EventCallback& self) {
             // The list becomes empty and is filled again within one listener call. The next
             // dispatch must hear only B, so neither removed entry may come back with the new one.
             Stream::RemoveEventListener(kind, a);
             Stream::RemoveEventListener(kind, self);
             Stream::AddEventListener(kind, b);
         },
         true,
         {"B"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        bool presentInside = false;
        // Lets the change happen on the first call only. In the cases that keep self registered,
        // the second dispatch calls it again, and a repeated change would stop that walk before
        // the expected list was heard.
        bool once = true;
        EventCallback self;
        self = EventCallback::From([&](const BaseEvent&) {
            journal.lines.push_back("self");
            if (!once)
                return;
            once = false;
            c.change(self);
            // Asked while the outer dispatch is still walking, to show that queries already see
            // the change.
            presentInside = Stream::HasEventListener(kind);
        });
        Stream::AddEventListener(kind, self);
        Stream::AddEventListener(kind, a);
        EXPECT_THROW(Stream::DispatchEvent(kind, Pack{}), core::InvalidOperationError);
        // A was registered before the dispatch in every case, but the walk stops after self and
        // never gets to it.
        EXPECT_EQ(journal.lines, std::vector<std::string>{"self"});
        EXPECT_EQ(presentInside, c.presentInside);
        EXPECT_EQ(Stream::HasEventListener(kind), !c.next.empty());
        journal.lines.clear();
        // Nothing changes the list this time, so the walk runs to its end and shows the order that
        // the earlier change left behind.
        Stream::DispatchEvent(kind, Pack{});
        EXPECT_EQ(journal.lines, c.next);
        journal.lines.clear();
        // No case leaves more than one registration of a callback, so one removal each is enough,
        // and removing one that is already gone does nothing.
        Stream::RemoveEventListener(kind, self);
        Stream::RemoveEventListener(kind, a);
        Stream::RemoveEventListener(kind, b);
        // ASSERT rather than EXPECT: a leftover listener would falsify every later case, so the
        // test ends here.
        ASSERT_FALSE(Stream::HasEventListener(kind));
    }
}

// A listener may dispatch again, also the kind being walked: the inner walk calls every listener
// in order, and the outer walk goes on after it.
TEST_F(GameStreamTest, AListenerMayDispatchTheSameKindAgain) {
    int depth = 0;
    Stream::AddEventListener(StreamEventType::Global_PostData, a);
    Stream::AddEventListener(StreamEventType::Global_PostData, EventCallback::From([&](const BaseEvent&) {
                                 journal.lines.push_back("again");
                                 // Only the first call dispatches again; without this bound the
                                 // listener would recurse without end.
                                 if (depth++ == 0)
                                     Stream::DispatchEvent(StreamEventType::Global_PostData, Pack{});
                             }));
    Stream::AddEventListener(StreamEventType::Global_PostData, b);
    EXPECT_NO_THROW(Stream::DispatchEvent(StreamEventType::Global_PostData, Pack{}));
    // The outer walk writes A and again, then the inner walk writes A, again, B, and the outer
    // walk finishes with its own B. An inner dispatch that disturbed the outer position would lose
    // or repeat that last entry.
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"A", "again", "A", "again", "B", "B"}));
}

// A global listener that registers for the kind being dispatched is called in step 2 of that
// same dispatch: other lists change at once.
TEST_F(GameStreamTest, AGlobalListenerMayRegisterForTheKindBeingDispatched) {
    bool registered = false;
    Stream::AddGlobalListener(EventCallback::From([&](const BaseEvent&) {
        // Globals run before the kind's own listeners, so A is added in time to be heard in this
        // same dispatch. The flag keeps it to one registration however often the global listener
        // is called.
        if (!registered)
            Stream::AddEventListener(StreamEventType::Global_PostData, a);
        registered = true;
    }));
    Stream::DispatchEvent(StreamEventType::Global_PostData, Pack{});
    EXPECT_EQ(journal.lines, std::vector<std::string>{"A"});
}

// Holds one observable with two handlers bound to the same journal. Unlike the stream, the
// listener list belongs to the observable object, and handlers also receive the sender.
class ObserverTest : public ::testing::Test {
protected:
    engine::Engine engine;
    Journal journal;
    Selvane::EObject observable;
    Selvane::ChangedEventHandler r = engine::MakeListener(&journal, &Journal::OnResponse);
    Selvane::ChangedEventHandler r2 = engine::MakeListener(&journal, &Journal::OnResponse2);
    // Carries an empty value as its data. The test of handler errors relies on that, since casting
    // it to a Pack must fail.
    ERespond response{StreamEventType::PostData, engine::Boxed{}};
};

TEST_F(ObserverTest, AddEventListenerDeduplicatesWhileTheEventItselfDoesNot) {
    observable.AddEventListener(r);
    // A new handler for the same object and method equals r, so AddEventListener ignores it and R
    // is heard once.
    observable.AddEventListener(engine::MakeListener(&journal, &Journal::OnResponse));
    observable.DispatchEvent(response);
    EXPECT_EQ(journal.lines, std::vector<std::string>{"R"});

    journal.lines.clear();
    // AddToEventListener does not look for duplicates, so r2 is now held twice. One removal takes
    // one of them, which leaves R and a single R2.
    observable.AddToEventListener(r2);
    observable.AddToEventListener(r2);
    observable.RemoveEventListener(r2);
    observable.DispatchEvent(response);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"R", "R2"}));
}

TEST_F(ObserverTest, DispatchWalksTheSnapshotItStartedWith) {
    Selvane::ChangedEventHandler self;
    self = Selvane::ChangedEventHandler::From([&](Observable* sender, const ERespond&) {
        journal.lines.push_back("self");
        // Both changes replace the set for later dispatches only. The current walk still calls r
        // and does not call the new r2, and, unlike the stream, it raises no error. The second
        // dispatch then gives R, R2.
        sender->RemoveEventListener(self);
        sender->AddEventListener(r2);
    });
    observable.AddEventListener(self);
    observable.AddEventListener(r);
    observable.DispatchEvent(response);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"self", "R"}));
    journal.lines.clear();
    observable.DispatchEvent(response);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"R", "R2"}));
}

// Sets retired by changes are refilled by later ones: never one that a snapshot still holds.
TEST_F(ObserverTest, HeldSnapshotsStayAsTheyWereWhileLaterChangesReuseMemory) {
    observable.AddEventListener(r);
    // Holding the returned set keeps its contents fixed: it must still be just r after all the
    // changes below.
    const auto first = observable.EventListener();
    observable.AddEventListener(r2);
    const auto second = observable.EventListener();
    // Each round empties the set and refills it in the opposite order, ending with r2, r. That is
    // 4 changes a round and 16 in all, so reuse of a set that is still held would show in the two
    // snapshots.
    for (int round = 0; round < 4; ++round) {
        observable.RemoveEventListener(r);
        observable.RemoveEventListener(r2);
        observable.AddEventListener(r2);
        observable.AddEventListener(r);
    }
    // ASSERT guards the indexing that follows: with a wrong size the element access could go out
    // of range.
    ASSERT_EQ(first->size(), 1u);
    EXPECT_EQ((*first)[0], r);
    ASSERT_EQ(second->size(), 2u);
    EXPECT_EQ((*second)[0], r);
    EXPECT_EQ((*second)[1], r2);
    observable.DispatchEvent(response);
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"R2", "R"}));

    // A handler that leaves and comes back on every dispatch: each dispatch walks the set it began with.
    Selvane::ChangedEventHandler hop;
    hop = Selvane::ChangedEventHandler::From([&](Observable* sender, const ERespond&) {
        journal.lines.push_back("hop");
        // The set goes from r2, r, hop to r2, r, then r2, then r2, r, all while the dispatch walks
        // the first of these.
        sender->RemoveEventListener(hop);
        sender->RemoveEventListener(r);
        sender->AddEventListener(r);
    });
    observable.AddEventListener(hop);
    for (int round = 0; round < 3; ++round) {
        journal.lines.clear();
        observable.DispatchEvent(response);
        EXPECT_EQ(journal.lines, (std::vector<std::string>{"R2", "R", "hop"})) << round;
        // Puts hop back at the end, so every round starts from r2, r, hop and expects the same
        // lines. After the last round this also makes the final count 3.
        observable.AddEventListener(hop);
    }
    EXPECT_EQ(observable.ListenerCount(), 3u);
}

TEST_F(ObserverTest, HandlerErrorsReachTheSenderAndStopLaterHandlers) {
    // Registered before r: the cast error leaves DispatchEvent at once, so r is not called and the
    // journal stays empty.
    observable.AddEventListener(Selvane::ChangedEventHandler::From([](Observable*, const ERespond& e) {
        (void)engine::As<Pack>(e.Data()); // the data is not a pack: a cast error
    }));
    observable.AddEventListener(r);
    EXPECT_THROW(observable.DispatchEvent(response), engine::InvalidCastError);
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(ObserverTest, ReplyArrivesBeforeDispatchReturns) {
    observable.AddEventListener(Selvane::ChangedEventHandler::From([](Observable*, const ERespond& e) {
        // A response can be made without a reply callback, as the fixture's is, so the handler
        // tests MethOut before calling it.
        if (e.Kind<StreamEventType>() == StreamEventType::GetData && e.MethOut())
            e.MethOut()(std::int32_t{42});
    }));
    std::int32_t answer = 0;
    // The reply callback writes to a local variable by reference. That works because the handlers
    // run inside DispatchEvent and the answer is set when it returns.
    observable.DispatchEvent(
        ERespond([&](const engine::Boxed& value) { answer = engine::As<std::int32_t>(value); },
                 StreamEventType::GetData));
    EXPECT_EQ(answer, 42);
}

TEST_F(ObserverTest, ChangesFromSeveralThreadsAreNotLost) {
    // Sized once and never grown, because the handlers keep the addresses of its elements.
    std::vector<Journal> journals(8);
    std::vector<std::thread> threads;
    // The lambda captures j by reference, which refers to the vector's element and not to the loop
    // variable, so each thread keeps its own journal after the loop has moved on.
    for (auto& j : journals)
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                // The same handler 50 times: deduplication must leave one per thread even while
                // other threads change the set.
                observable.AddEventListener(engine::MakeListener(&j, &Journal::OnResponse));
                // Not deduplicated, so every one of the 50 calls per thread must add an entry.
                observable.AddToEventListener(engine::MakeListener(&j, &Journal::OnResponse2));
            }
        });
    for (auto& t : threads)
        t.join();
    // 8 deduplicated handlers plus 8 * 50 = 400 repeated ones make 408. If two threads built a new
    // set from the same old one, one addition would be lost and the count would be lower.
    EXPECT_EQ(observable.ListenerCount(), 8u + 8u * 50u);
}

TEST(EComponentTest, DestroyedListenersAreSkippedAndCopiesStartEmpty) {
    engine::Engine engine;
    // The second argument makes EComponent the base, which gives the component the observer
    // functions. Item can thus be both sender and listener.
    struct Item : engine::ComponentOf<Item, Selvane::EComponent> {
        int heard = 0;
        void On(Observable*, const ERespond&) { ++heard; }
    };
    auto& sender = engine.CreateObject("sender").AddComponent<Item>();
    auto& listenerObject = engine.CreateObject("listener");
    auto& listener = listenerObject.AddComponent<Item>();
    sender.AddEventListener(engine::MakeListener(&listener, &Item::On));
    // Instantiate copies the component but not its listeners. Otherwise an event sent by the copy
    // would also reach whoever had registered with the original.
    auto& copy = engine.Instantiate(sender);
    EXPECT_EQ(copy.ListenerCount(), 0u);
    sender.DispatchEvent(ERespond(StreamEventType::Ping, engine::Boxed{}));
    EXPECT_EQ(listener.heard, 1);
    // The sender is still alive and was never told to remove the handler; its next dispatch has to
    // cope with the dead target by itself.
    engine.DestroyImmediate(listenerObject);
    EXPECT_NO_THROW(sender.DispatchEvent(ERespond(StreamEventType::Ping, engine::Boxed{})));
}

} // namespace
