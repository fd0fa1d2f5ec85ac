/*
 * Turns engine log messages into entries and draws them every GUI pass. Awake must come first, as
 * it fetches the styles and subscribes to the log; Start then supplies the screen size for the
 * layout. From then on OnLogMessage appends to the list that OnGUI reads, and a flag shared by the
 * two moves the view to the end after new messages.
 */
#include "core/debug/ErrorLog.h"

#include <limits>

#include "engine/gui/Gui.h"
#include "engine/loop/Engine.h"
#include "engine/ui/Screen.h"

namespace core {

// Only the base and the skin are copied; the list and listener id keep their defaults until the
// copy's own Awake subscribes.
ErrorLog::ErrorLog(const ErrorLog& other) : engine::ComponentOf<ErrorLog>(other), MySkin(other.MySkin) {}

void ErrorLog::Awake() {
    // Styles are looked up once, so MySkin has to be set before Awake.
    m_errorDetailStyle = MySkin.GetStyle(kErrorDetailStyle);
    m_errorTitleStyle = MySkin.GetStyle(kErrorTitleStyle);
    m_infoDetailStyle = MySkin.GetStyle(kInfoDetailStyle);
    m_infoTitleStyle = MySkin.GetStyle(kInfoTitleStyle);
    // The log outlives the overlay, so the subscription goes with OnDestroy.
    m_listener = engine::Log::AddListener(
        [this](const engine::LogEntry& entry) { OnLogMessage(entry.message, entry.stackTrace, entry.kind); });
}

void ErrorLog::Start() {
    // The size is read only here, so a later change of resolution does not alter the list's area.
    const engine::Screen& screen = engine().System<engine::Screen>();
    m_screenWidth = static_cast<float>(screen.width());
    m_screenHeight = static_cast<float>(screen.height());
}

void ErrorLog::OnDestroy() {
    // Zero marks that there is no subscription, which makes a second call harmless.
    if (m_listener != 0)
        engine::Log::RemoveListener(m_listener);
    m_listener = 0;
}

void ErrorLog::OnLogMessage(const std::string& message, const std::string& stackTrace,
                            engine::LogKind logType) {
    // Set for every kind, including the warnings and assertions that add no entry.
    m_scrollToEnd = true;
    switch (logType) {
    case engine::LogKind::Exception:
        // An exception's message becomes the title, whereas an error gets a fixed title and
        // carries its message at the top of the detail.
        m_logEntries.push_back(std::make_shared<ErrorEntry>(message, kStackTracePrefix + stackTrace, true));
        break;
    case engine::LogKind::Error:
        m_logEntries.push_back(
            std::make_shared<ErrorEntry>(kErrorTitle, message + kErrorSeparator + stackTrace, true));
        break;
    case engine::LogKind::Plain:
        m_logEntries.push_back(std::make_shared<InfoEntry>(kInfoTitle, message, false));
        break;
    case engine::LogKind::Warning:
    case engine::LogKind::Assert:
        break;
    }
}

void ErrorLog::OnGUI() {
    using engine::GuiLayout;
    engine::Gui::SetSkin(MySkin);
    // On a 600-pixel-high screen the area starts at 25 and is 575 high, leaving the bar free.
    GuiLayout::BeginArea(engine::GuiRect{0.0f, kBarHeight, m_screenWidth, m_screenHeight - kBarHeight});
    m_scrollPosition = GuiLayout::BeginScrollView(m_scrollPosition);
    for (const std::shared_ptr<ErrorLogEntry>& entry : m_logEntries) {
        const bool info = dynamic_cast<const InfoEntry*>(entry.get()) != nullptr;
        const engine::GuiStyle& titleStyle = info ? m_infoTitleStyle : m_errorTitleStyle;
        const engine::GuiStyle& detailStyle = info ? m_infoDetailStyle : m_errorDetailStyle;
        // A collapsed entry is a button that shows its title; once pressed it is drawn as two
        // boxes from the next pass on.
        if (entry->Collapsed()) {
            if (GuiLayout::Button(entry->Title(), titleStyle, GuiLayout::ExpandWidth(false)))
                entry->SetCollapsed(false);
        } else {
            GuiLayout::BeginHorizontal();
            GuiLayout::Box(entry->Title(), titleStyle);
            GuiLayout::EndHorizontal();
            GuiLayout::Space(0.0f);
            GuiLayout::BeginHorizontal();
            GuiLayout::Box(entry->Detail(), detailStyle);
            GuiLayout::EndHorizontal();
        }
        GuiLayout::Space(10.0f);
    }
    GuiLayout::EndScrollView();
    if (m_scrollToEnd) {
        // The view is already drawn at this point, so the new position is used by the next pass.
        // Clearing the flag lets the user scroll away again.
        m_scrollPosition.y = std::numeric_limits<float>::infinity();
        m_scrollToEnd = false;
    }
    GuiLayout::EndArea();
    // The button ends at 2 + 23 = 25, the bar's height. Clearing comes after the loop, so no entry
    // is removed while the list is being walked.
    if (!m_logEntries.empty() && engine::Gui::Button(engine::GuiRect{2.0f, 2.0f, 74.0f, 23.0f}, kClearLabel))
        m_logEntries.clear();
}

} // namespace core
