#pragma once
// Logger: a developer overlay that times named intervals. AddLog(id) adds a row (a copy of the
// row template under the content container) showing the id and the seconds since the row became
// active; StopLog(id) freezes the first row with that id. The close button switches the overlay
// off. Instance is the overlay created last in the running engine. LoggerItem is one row: it
// stamps its start on every activation and refreshes its time at each fixed step while running.
// Times come from the engine's wall clock (local time). Main thread only.

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/task/Task.h"
#include "engine/text/DateTime.h"

namespace engine {
class Button;
class Text;
class Transform;
} // namespace engine

namespace core {

class LoggerItem final : public engine::ComponentOf<LoggerItem> {
public:
    LoggerItem() = default;
    LoggerItem(const LoggerItem&) = default;

    engine::Handle<engine::Text> name;
    engine::Handle<engine::Text> time;

    const std::string& Id() const { return m_id; }
    void SetId(std::string id) { m_id = std::move(id); }
    bool isActive() const { return m_isActive; }
    engine::DateTime startTime() const { return m_startTime; }
    // Seconds from startTime to the local now; negative when the clock was set back.
    double delta() const;

    void Init(const std::string& id);
    // Shows the final time, stops the row, and destroys its object when no time has passed.
    void Stop();
    // Sets the time text while the row runs (delta below zero shows as 0).
    void Refresh();
    // Keeps the time text current every 10 ms of scaled game time until the row stops. Not
    // started by the overlay itself.
    engine::Task<void> RefreshLoop();

    void OnEnable() override;
    void FixedUpdate() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    friend class Logger;
    void SetTimeText(double seconds);

    std::string m_id;
    bool m_isActive = false;
    engine::DateTime m_startTime;
};

class Logger final : public engine::ComponentOf<Logger> {
public:
    Logger() = default;
    // A copy starts with no rows.
    Logger(const Logger& other)
        : engine::ComponentOf<Logger>(other), close(other.close), content(other.content), item(other.item) {}

    // The overlay created last, or nullptr.
    static Logger* Instance();

    engine::Handle<engine::Button> close;
    engine::Handle<engine::Transform> content;
    engine::Handle<LoggerItem> item;

    const std::vector<engine::Handle<LoggerItem>>& loggs() const { return m_loggs; }

    void AddLog(const std::string& id);
    void StopLog(const std::string& id);
    void OnClose();

    void Awake() override;
    void Start() override;
    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    std::vector<engine::Handle<LoggerItem>> m_loggs;
    std::vector<std::string> m_loggIds; // the id of each row in m_loggs
};

} // namespace core
