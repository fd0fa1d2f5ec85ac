#pragma once
// ErrorLog: a developer overlay that lists the engine log's errors, exceptions and plain messages
// in a scrollable column below a 25-pixel bar whose button empties the list. Errors and
// exceptions arrive collapsed to their title and expand for good on a press; plain messages are
// shown in full; warnings and assertions are not kept. Entries live in memory only, as long as
// the overlay. The log subscription is made on creation and dropped with the overlay. Main thread.

#include <memory>
#include <string>
#include <vector>

#include "engine/gui/GuiSkin.h"
#include "engine/log/Log.h"
#include "engine/math/Vector.h"
#include "engine/object/Component.h"

namespace core {

class ErrorLogEntry {
public:
    virtual ~ErrorLogEntry() = default;
    virtual const std::string& Title() const = 0;
    virtual void SetTitle(std::string title) = 0;
    virtual const std::string& Detail() const = 0;
    virtual void SetDetail(std::string detail) = 0;
    virtual bool Collapsed() const = 0;
    virtual void SetCollapsed(bool collapsed) = 0;
};

// The three fields behind both entry kinds; the kind only picks the styles.
class LogEntryRecord : public ErrorLogEntry {
public:
    LogEntryRecord(std::string title, std::string detail, bool collapsed)
        : m_title(std::move(title)), m_detail(std::move(detail)), m_collapsed(collapsed) {}
    const std::string& Title() const override { return m_title; }
    void SetTitle(std::string title) override { m_title = std::move(title); }
    const std::string& Detail() const override { return m_detail; }
    void SetDetail(std::string detail) override { m_detail = std::move(detail); }
    bool Collapsed() const override { return m_collapsed; }
    void SetCollapsed(bool collapsed) override { m_collapsed = collapsed; }

private:
    std::string m_title;
    std::string m_detail;
    bool m_collapsed;
};

// An error or an exception: error styles.
class ErrorEntry final : public LogEntryRecord {
public:
    using LogEntryRecord::LogEntryRecord;
};

// A plain log message: info styles.
class InfoEntry final : public LogEntryRecord {
public:
    using LogEntryRecord::LogEntryRecord;
};

class ErrorLog final : public engine::ComponentOf<ErrorLog> {
public:
    // Style names looked up in MySkin, the fixed texts of the entries and the clear button.
    static constexpr const char* kErrorDetailStyle = "ErrorDetail";
    static constexpr const char* kErrorTitleStyle = "ErrorTitle";
    static constexpr const char* kInfoDetailStyle = "InfoDetail";
    static constexpr const char* kInfoTitleStyle = "InfoTitle";
    static constexpr const char* kErrorTitle = "Error";
    static constexpr const char* kInfoTitle = "Log";
    static constexpr const char* kStackTracePrefix = "Stack trace:\n";
    static constexpr const char* kErrorSeparator = "\n";
    static constexpr const char* kClearLabel = "Clear";
    static constexpr float kBarHeight = 25.0f;

    ErrorLog() = default;
    explicit ErrorLog(engine::GuiSkin skin) : MySkin(std::move(skin)) {}
    // A copy starts with an empty list and its own subscription.
    ErrorLog(const ErrorLog& other);

    engine::GuiSkin MySkin;

    const std::vector<std::shared_ptr<ErrorLogEntry>>& logEntries() const { return m_logEntries; }
    engine::Vector2 scrollPosition() const { return m_scrollPosition; }

    void OnLogMessage(const std::string& message, const std::string& stackTrace, engine::LogKind logType);

    void Awake() override;
    void Start() override;
    void OnGUI() override;
    void OnDestroy() override;

private:
    std::vector<std::shared_ptr<ErrorLogEntry>> m_logEntries;
    float m_screenWidth = 0.0f;
    float m_screenHeight = 0.0f;
    engine::Vector2 m_scrollPosition{0.0f};
    bool m_scrollToEnd = false;
    engine::GuiStyle m_errorTitleStyle;
    engine::GuiStyle m_infoTitleStyle;
    engine::GuiStyle m_errorDetailStyle;
    engine::GuiStyle m_infoDetailStyle;
    engine::Log::ListenerId m_listener = 0;
};

} // namespace core
