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

enum class OtherKind : std::int32_t { PostData = 0 };

struct Journal {
    std::vector<std::string> lines;
    void OnA(const BaseEvent&) { lines.push_back("A"); }
    void OnB(const BaseEvent&) { lines.push_back("B"); }
    void Throws(const BaseEvent&) {
        lines.push_back("throw");
        throw std::runtime_error("listener failed");
    }
    void OnResponse(Observable*, const ERespond&) { lines.push_back("R"); }
    void OnResponse2(Observable*, const ERespond&) { lines.push_back("R2"); }
};

class GameStreamTest : public ::testing::Test {
protected:
    engine::Engine engine;
    Journal journal;
    EventCallback a = engine::MakeListener(&journal, &Journal::OnA);
    EventCallback b = engine::MakeListener(&journal, &Journal::OnB);
};

TEST_F(GameStreamTest, KindsGlobalsAndRegistrations) {
    EXPECT_FALSE(Stream::HasEventListener(StreamEventType::Global_PostData));
    Stream::DispatchEvent(StreamEventType::Global_PostData, Pack::Of(1));
    EXPECT_TRUE(journal.lines.empty());

    Stream::AddEventListener(StreamEventType::Global_PostData, a);
    Stream::AddEventListener(StreamEventType::Global_PostData, a);
    Stream::AddGlobalListener(b);
    Stream::DispatchEvent(StreamEventType::Global_PostData, Pack{});
    Stream::DispatchEvent(StreamEventType::Global_PostData_UI, Pack{}); // globals hear every kind
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"B", "A", "A", "B"}));

    // A fresh callback for the same object and method removes one registration.
    Stream::RemoveEventListener(StreamEventType::Global_PostData,
                                engine::MakeListener(&journal, &Journal::OnA));
    EXPECT_TRUE(Stream::HasEventListener(StreamEventType::Global_PostData));
    Stream::RemoveEventListener(StreamEventType::Global_PostData, a);
    EXPECT_FALSE(Stream::HasEventListener(StreamEventType::Global_PostData));
    Stream::RemoveEventListener(StreamEventType::Global_PostData, a);
    EXPECT_FALSE(Stream::HasEventListener(StreamEventType::Global_PostData));
}

TEST_F(GameStreamTest, StreamsOfTwoKindTypesAndTwoEnginesAreIndependent) {
    GameStream<OtherKind>::AddEventListener(OtherKind::PostData, a);
    Stream::DispatchEvent(StreamEventType::PostData, {});
    EXPECT_TRUE(journal.lines.empty());
    {
        engine::Engine second;
        EXPECT_FALSE(GameStream<OtherKind>::HasEventListener(OtherKind::PostData));
    }
    GameStream<OtherKind>::DispatchEvent(OtherKind::PostData, {});
    EXPECT_EQ(journal.lines, std::vector<std::string>{"A"});
}

TEST_F(GameStreamTest, ListenerErrorsAreDroppedAndTheWalkGoesOn) {
    Stream::AddEventListener(StreamEventType::Global_OnSceneStart,
                             engine::MakeListener(&journal, &Journal::Throws));
    Stream::AddEventListener(StreamEventType::Global_OnSceneStart, EventCallback{}); // an absent entry
    Stream::AddEventListener(StreamEventType::Global_OnSceneStart, a);
    EXPECT_NO_THROW(Stream::DispatchEvent(StreamEventType::Global_OnSceneStart, Pack{}));
    EXPECT_EQ(journal.lines, (std::vector<std::string>{"throw", "A"}));
}

TEST_F(GameStreamTest, ListenerReadsKindAndPackOrFailsSilentlyOnAWrongShape) {
    std::vector<std::int32_t> seen;
    auto listener = EventCallback::From([&](const BaseEvent& e) {
        const auto& stream = Selvane::AsStreamEvent(e);
        EXPECT_EQ(stream.Type().As<StreamEventType>(), StreamEventType::Global_PostData);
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
    EventCallback self;
    self = EventCallback::From([&](const BaseEvent&) {
        journal.lines.push_back("self");
        Stream::RemoveEventListener(StreamEventType::Global_PostData, self);
        Stream::AddEventListener(StreamEventType::Global_PostData_UI, b);
    });
    Stream::AddEventListener(StreamEventType::Global_PostData, self);
    Stream::AddEventListener(StreamEventType::Global_PostData, a);
    EXPECT_THROW(Stream::DispatchEvent(StreamEventType::Global_PostData, Pack{}),
                 core::InvalidOperationError);
    EXPECT_EQ(journal.lines, std::vector<std::string>{"self"});
    EXPECT_TRUE(Stream::HasEventListener(StreamEventType::Global_PostData_UI));
    EXPECT_EQ(log.Count(engine::LogKind::Assert), engine.IsDebugBuild() ? 1u : 0u);
}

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

class ObserverTest : public ::testing::Test {
protected:
    engine::Engine engine;
    Journal journal;
    Selvane::EObject observable;
    Selvane::ChangedEventHandler r = engine::MakeListener(&journal, &Journal::OnResponse);
    Selvane::ChangedEventHandler r2 = engine::MakeListener(&journal, &Journal::OnResponse2);
    ERespond response{StreamEventType::PostData, engine::Boxed{}};
};

TEST_F(ObserverTest, AddEventListenerDeduplicatesWhileTheEventItselfDoesNot) {
    observable.AddEventListener(r);
    observable.AddEventListener(engine::MakeListener(&journal, &Journal::OnResponse));
    observable.DispatchEvent(response);
    EXPECT_EQ(journal.lines, std::vector<std::string>{"R"});

    journal.lines.clear();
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

TEST_F(ObserverTest, HandlerErrorsReachTheSenderAndStopLaterHandlers) {
    observable.AddEventListener(Selvane::ChangedEventHandler::From([](Observable*, const ERespond& e) {
        (void)engine::As<Pack>(e.Data()); // the data is not a pack: a cast error
    }));
    observable.AddEventListener(r);
    EXPECT_THROW(observable.DispatchEvent(response), engine::InvalidCastError);
    EXPECT_TRUE(journal.lines.empty());
}

TEST_F(ObserverTest, ReplyArrivesBeforeDispatchReturns) {
    observable.AddEventListener(Selvane::ChangedEventHandler::From([](Observable*, const ERespond& e) {
        if (e.Kind<StreamEventType>() == StreamEventType::GetData && e.MethOut())
            e.MethOut()(std::int32_t{42});
    }));
    std::int32_t answer = 0;
    observable.DispatchEvent(
        ERespond([&](const engine::Boxed& value) { answer = engine::As<std::int32_t>(value); },
                 StreamEventType::GetData));
    EXPECT_EQ(answer, 42);
}

TEST_F(ObserverTest, ChangesFromSeveralThreadsAreNotLost) {
    std::vector<Journal> journals(8);
    std::vector<std::thread> threads;
    for (auto& j : journals)
        threads.emplace_back([&] {
            for (int i = 0; i < 50; ++i) {
                observable.AddEventListener(engine::MakeListener(&j, &Journal::OnResponse));
                observable.AddToEventListener(engine::MakeListener(&j, &Journal::OnResponse2));
            }
        });
    for (auto& t : threads)
        t.join();
    EXPECT_EQ(observable.ListenerCount(), 8u + 8u * 50u);
}

TEST(EComponentTest, DestroyedListenersAreSkippedAndCopiesStartEmpty) {
    engine::Engine engine;
    struct Item : engine::ComponentOf<Item, Selvane::EComponent> {
        int heard = 0;
        void On(Observable*, const ERespond&) { ++heard; }
    };
    auto& sender = engine.CreateObject("sender").AddComponent<Item>();
    auto& listenerObject = engine.CreateObject("listener");
    auto& listener = listenerObject.AddComponent<Item>();
    sender.AddEventListener(engine::MakeListener(&listener, &Item::On));
    auto& copy = engine.Instantiate(sender);
    EXPECT_EQ(copy.ListenerCount(), 0u);
    sender.DispatchEvent(ERespond(StreamEventType::Ping, engine::Boxed{}));
    EXPECT_EQ(listener.heard, 1);
    engine.DestroyImmediate(listenerObject);
    EXPECT_NO_THROW(sender.DispatchEvent(ERespond(StreamEventType::Ping, engine::Boxed{})));
}

} // namespace
