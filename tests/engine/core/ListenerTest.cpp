// Listeners bound from an object and a method call that method on that object, whatever the
// method's kind: plain, noexcept, virtual (the override of the object's final type), of a second
// base class, or taking arguments that convert; a destroyed engine object's listener is skipped.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/Listener.h"
#include "engine/loop/Engine.h"

namespace {

using Heard = std::vector<std::string>;
using IntListener = engine::Listener<void(int)>;

struct Plain {
    Heard* heard = nullptr;
    int offset = 0;
    void On(int value) { heard->push_back("plain " + std::to_string(value + offset)); }
    void OnQuietly(int value) noexcept { heard->push_back("noexcept " + std::to_string(value + offset)); }
    void OnLong(long value) { heard->push_back("long " + std::to_string(value + offset)); }
    void OnConst(int value) const { heard->push_back("const " + std::to_string(value + offset)); }
};

struct Base {
    Heard* heard = nullptr;
    virtual ~Base() = default;
    virtual void On(int value) { heard->push_back("base " + std::to_string(value)); }
};

struct Padding {
    virtual ~Padding() = default;
    double filler[3] = {};
};

// The listening part sits after another base, so its methods need `this` adjusted.
struct Second {
    Heard* heard = nullptr;
    std::string name = "second";
    void On(int value) { heard->push_back(name + " " + std::to_string(value)); }
};

struct Derived : Padding, Base, Second {
    void On(int value) override { Base::heard->push_back("derived " + std::to_string(value)); }
};

// Binds its own virtual method while it is still being built.
struct SelfBinding : Base {
    IntListener listener;
    SelfBinding() { listener = engine::MakeListener(static_cast<Base*>(this), &Base::On); }
};
struct SelfBindingDerived : SelfBinding {
    void On(int value) override { heard->push_back("final " + std::to_string(value)); }
};

TEST(ListenerTest, BoundMethodsReachTheirObject) {
    Heard heard;
    Plain plain{&heard, 100};
    Derived derived;
    derived.Base::heard = &heard;
    derived.Second::heard = &heard;
    SelfBindingDerived self;
    self.heard = &heard;
    struct Case {
        IntListener listener;
        std::string expected;
    };
    const std::vector<Case> cases{
        {engine::MakeListener(&plain, &Plain::On), "plain 101"},
        {IntListener::Bind(&plain, &Plain::OnQuietly), "noexcept 101"},
        {IntListener::Bind(&plain, &Plain::OnLong), "long 101"},
        {IntListener::Bind(&plain, &Plain::OnConst), "const 101"},
        {engine::MakeListener(static_cast<Base*>(&derived), &Base::On), "derived 1"},
        {engine::MakeListener(&derived, &Second::On), "second 1"},
        {engine::MakeListener(static_cast<Second*>(&derived), &Second::On), "second 1"},
        {self.listener, "final 1"},
    };
    for (const Case& entry : cases) {
        heard.clear();
        entry.listener(1);
        EXPECT_EQ(heard, Heard{entry.expected});
    }
    EXPECT_EQ(engine::MakeListener(&derived, &Second::On),
              engine::MakeListener(&derived, &Second::On)) << "identity is the object and method";
}

class Counting final : public engine::ComponentOf<Counting> {
public:
    void On(int value) { total += value; }
    int total = 0;
};

TEST(ListenerTest, ListenerOfADestroyedObjectIsSkipped) {
    engine::Engine engine;
    auto& counting = engine.CreateObject("counting").AddComponent<Counting>();
    const auto listener = engine::MakeListener(&counting, &Counting::On);
    listener(2);
    EXPECT_EQ(counting.total, 2);
    engine.Destroy(counting.gameObject());
    engine.Step(1.0 / 60);
    EXPECT_FALSE(listener.IsAlive());
    listener(3); // must not touch the freed object
}

} // namespace
