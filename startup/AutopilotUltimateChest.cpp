/*
 * Plays the ultimate chest's screens by polling: each look finds which screen is shown, lets one
 * shared look counter run up, then presses that screen's button. Only an accepted press changes
 * the counts, the report and the level-ended flag; a refused one is tried again after another full
 * wait.
 */
#include "startup/AutopilotUltimateChest.h"

#include "meta/chests/UltimateChestErrorScreen.h"
#include "startup/ScreenWatch.h"
#include "ui/kit/ButtonComponent.h"
#include "ui/kit/TextComponent.h"
#include "ui/screens/UltimateChestScreen.h"

namespace startup {
namespace {

// Looks a screen stays up before the player answers it.
constexpr std::int32_t kLooksBeforeAnswer = 4;

bool Visible(const ui::TextComponent* page) {
    return page && page->gameObject().activeInHierarchy();
}

} // namespace

AutopilotUltimateChest::AutopilotUltimateChest(ScreenWatch& watch, Report report)
    : m_watch(watch), m_report(std::move(report)) {
    m_watch.Watch<ui::UltimateChestScreen>();
    m_watch.Watch<meta::chests::UltimateChestErrorScreen>();
}

bool AutopilotUltimateChest::Due() {
    // Looks 1 to 3 answer false and look 4 true; the counter then restarts, so the second page
    // gets a wait of its own.
    if (++m_looks < kLooksBeforeAnswer)
        return false;
    m_looks = 0;
    return true;
}

bool AutopilotUltimateChest::Look() {
    if (ui::UltimateChestScreen* announcement = m_watch.Shown<ui::UltimateChestScreen>()) {
        if (!Due())
            return true;
        ui::ButtonComponent* button = announcement->button.Get();
        // Read before the press, because the press may change which page is visible.
        const bool secondPage = Visible(announcement->page2.Get()) && !Visible(announcement->page1.Get());
        if (button && button->Button().Press()) {
            m_report("  ultimate chest: go on");
            if (secondPage) {
                ++m_claimed;
                m_levelEnded = true;
            }
        }
        return true;
    }
    if (auto* error = m_watch.Shown<meta::chests::UltimateChestErrorScreen>()) {
        if (!Due())
            return true;
        // Next brings the plain win, whose screen ends the level.
        if (ui::ButtonComponent* next = error->nextButton.Get(); next && next->Button().Press()) {
            ++m_failed;
            m_report("  ultimate chest not claimed: next");
        }
        return true;
    }
    // With neither screen shown a half-finished wait is dropped, so the next screen starts from
    // zero.
    m_looks = 0;
    return false;
}

bool AutopilotUltimateChest::TakeLevelEnded() {
    const bool ended = m_levelEnded;
    m_levelEnded = false;
    return ended;
}

} // namespace startup
