#pragma once
// CountUpText<T>: the count animation of one counter label. Show writes the label at once (no
// animation asked, or nothing to count), or counts from one value to another over 1 s with an
// out-quad ease, writing every step and finally the exact end value. A new Show ends the
// previous count where it stands, so the label always ends on the latest change. Finish jumps a
// running count to its end, so a widget that stops listening leaves nothing to write later. The
// tween's target is the label: destroying the label ends it silently, and so does destroying
// this object. Main thread only.

#include <string>

#include "core/events/BaseEvent.h"
#include "core/events/StreamEventType.h"
#include "core/observer/Pack.h"

#include "engine/object/Handle.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/TweenSystem.h"
#include "engine/ui/Text.h"

namespace ui {

template <class T> class CountUpText {
public:
    using Format = std::string (*)(T);
    static constexpr float kSeconds = 1.0f;

    CountUpText() = default;
    // A copy (a widget copied by Instantiate) counts nothing yet: a running count belongs to the
    // original's label.
    CountUpText(const CountUpText&) {}
    CountUpText& operator=(const CountUpText&) {
        m_tween.Kill();
        m_tween = {};
        return *this;
    }
    // The count's callbacks reach this object: it ends with it.
    ~CountUpText() { m_tween.Kill(); }

    void Show(engine::Text& label, T from, T to, bool animate, Format format) {
        m_tween.Kill();
        if (!animate || from == to) {
            label.SetText(format(to));
            return;
        }
        // The count's state lives here and its callbacks hold only this object, so that a count
        // (a coin taken, a stat raised) allocates nothing.
        m_label = engine::Handle<engine::Text>(label);
        m_format = format;
        m_to = to;
        m_tween = engine::TweenSystem::Of(label.engine())
                      .FromTo<T>([this](const T& value) { Write(value); }, from, to, kSeconds)
                      .SetEase(engine::Ease::OutQuad)
                      .SetTarget(label)
                      .OnComplete([this] { Write(m_to); });
    }
    void Finish() { m_tween.Complete(); }
    bool IsCounting() const { return m_tween.IsActive(); }

private:
    void Write(T value) {
        if (engine::Text* text = m_label.Get())
            text->SetText(m_format(value));
    }

    engine::Tween m_tween;
    engine::Handle<engine::Text> m_label;
    Format m_format = nullptr;
    T m_to{};
};

// The pack of a Global_PostData event ([kind, value, animate]), or nullptr for another kind.
inline const Selvane::Pack* GlobalDataPack(const Selvane::BaseEvent& e) {
    const Selvane::StreamEvent& event = Selvane::AsStreamEvent(e);
    if (event.Type() != Selvane::EventKey::Of(Selvane::StreamEventType::Global_PostData))
        return nullptr;
    return &engine::As<Selvane::Pack>(event.Data());
}

} // namespace ui
