#include "baseline/PlainCalls.h"

namespace bench::baseline {
namespace {

class Spinner final : public Updatable {
public:
    void Update() override;
    float Value() const override { return m_angle; }

private:
    float m_angle = 0.0f;
};

class Counter final : public Receiver {
public:
    void Receive(const void* event) override;
    int Count() const override { return m_count; }

private:
    int m_count = 0;
};

} // namespace

Updatable::~Updatable() = default;
Receiver::~Receiver() = default;

void Spinner::Update() {
    m_angle += 1.0f;
}

void Counter::Receive(const void* event) {
    if (event)
        ++m_count;
}

std::vector<std::unique_ptr<Updatable>> MakeUpdatables(std::size_t count) {
    std::vector<std::unique_ptr<Updatable>> objects;
    objects.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        objects.push_back(std::make_unique<Spinner>());
    return objects;
}

std::vector<std::unique_ptr<Receiver>> MakeReceivers(std::size_t count) {
    std::vector<std::unique_ptr<Receiver>> receivers;
    receivers.reserve(count);
    for (std::size_t i = 0; i < count; ++i)
        receivers.push_back(std::make_unique<Counter>());
    return receivers;
}

} // namespace bench::baseline
