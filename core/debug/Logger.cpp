/*
 * Shows a list of named timers. AddLog clones a template row under the content object, the row
 * refreshes its own elapsed time on each fixed update, and StopLog finds a row by id and freezes
 * it. The logger keeps row handles and ids in two parallel lists, so a row destroyed elsewhere is
 * still recognised by its last known id. Awake registers the logger in the engine's singleton
 * slot, where Instance looks it up.
 */
#include "core/debug/Logger.h"

#include "core/singletons/SingletonRegistry.h"
#include "engine/loop/Engine.h"
#include "engine/math/Mathf.h"
#include "engine/object/GameObject.h"
#include "engine/task/Tasks.h"
#include "engine/text/Format.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace core {

// --- LoggerItem --------------------------------------------------------------------------------

double LoggerItem::delta() const {
    return (engine::DateTime::Now(engine().Clock()) - m_startTime).TotalSeconds();
}

void LoggerItem::Init(const std::string& id) {
    m_id = id;
    if (engine::Text* label = name.Get())
        label->SetText(id);
    m_isActive = true;
    Refresh();
}

void LoggerItem::OnEnable() {
    // Enabling a row again restarts its count from zero.
    m_startTime = engine::DateTime::Now(engine().Clock());
}

void LoggerItem::FixedUpdate() {
    Refresh();
}

void LoggerItem::SetTimeText(double seconds) {
    // Rounds to two decimals with ties to even: 1.234 becomes 123.4, then 123, then 1.23, while
    // 0.125 becomes 12.5, then 12, then 0.12.
    if (engine::Text* label = time.Get())
        label->SetText(engine::Format("{0} s", engine::Mathf::RoundHalfEven(seconds * 100.0) / 100.0));
}

void LoggerItem::Refresh() {
    if (!m_isActive)
        return;
    const double seconds = delta();
    // A clock set back after the start would give a negative time, which is shown as zero.
    SetTimeText(seconds < 0.0 ? 0.0 : seconds);
}

void LoggerItem::Stop() {
    // The last refresh must precede clearing the flag, because Refresh does nothing on an inactive
    // row.
    Refresh();
    m_isActive = false;
    // A row with no measurable time is removed instead of staying at zero.
    if (delta() <= 0.0)
        engine().Destroy(gameObject());
}

engine::Task<void> LoggerItem::RefreshLoop() {
    engine::Handle<LoggerItem> self(this);
    SetTimeText(delta());
    // The handle is tested after each wait before any member is read, since the row may have been
    // destroyed meanwhile.
    while (self && self->m_isActive) {
        SetTimeText(delta());
        co_await engine::Tasks::DelayMs(10, DestroyCancellationToken());
    }
}

void LoggerItem::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(name);
    visitor.Visit(time);
}

// --- Logger ------------------------------------------------------------------------------------

Logger* Logger::Instance() {
    engine::Engine* running = engine::Engine::Current();
    // Without a running engine there is no registry to ask, so the result is null.
    if (!running)
        return nullptr;
    return static_cast<Logger*>(Selvane::SingletonRegistry::Of(*running).Slot(typeid(Logger)).Get());
}

void Logger::Awake() {
    // The latest logger to awake takes over the slot.
    Selvane::SingletonRegistry::Of(engine()).Slot(typeid(Logger)) = engine::Handle<engine::Component>(this);
    engine::Transform* root = &gameObject().transform();
    while (root->parent())
        root = root->parent();
    // The topmost ancestor is marked, not this object: for a logger under a panel under a canvas,
    // that is the canvas.
    engine().DontDestroyOnLoad(root->gameObject());
}

void Logger::Start() {
    if (engine::Button* button = close.Get()) {
        // Removing first keeps a repeated Start from registering the handler twice.
        button->onClick().RemoveListener(this, &Logger::OnClose);
        button->onClick().AddListener(this, &Logger::OnClose);
    }
}

void Logger::OnClose() {
    gameObject().SetActive(false);
}

void Logger::AddLog(const std::string& id) {
    engine::Transform* parent = content.Get();
    const LoggerItem* original = item.Get();
    // Without a content parent or a template row the call does nothing.
    if (!parent || !original)
        return;
    parent->gameObject().SetActive(true);
    LoggerItem& row = engine().Instantiate(*original, parent, false);
    row.m_id = id;
    if (engine::Text* label = row.name.Get())
        label->SetText(id);
    row.m_isActive = true;
    row.Refresh();
    // Both lists grow together, so index i names the same row in each; StopLog depends on this.
    m_loggs.emplace_back(&row);
    m_loggIds.push_back(id);
}

void Logger::StopLog(const std::string& id) {
    // A destroyed row still counts with the id it had last seen here, so it can be the first
    // match (and then nothing happens).
    for (std::size_t i = 0; i < m_loggs.size(); ++i) {
        LoggerItem* row = m_loggs[i].Get();
        // The row's id can change through Init, so the stored copy is renewed before comparing.
        if (row)
            m_loggIds[i] = row->m_id;
        if (m_loggIds[i] == id) {
            if (row)
                row->Stop();
            return;
        }
    }
}

void Logger::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(close);
    visitor.Visit(content);
    visitor.Visit(item);
}

} // namespace core
