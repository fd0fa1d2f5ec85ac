#pragma once
// AutopilotUltimateChest: the player's answer to the ultimate chest of a season win. It presses
// the announcement's button on each of its two pages and Next on the error panel, a few looks
// after each is shown. Going on from the second page ends the level (the game moves on to the
// next level without a win screen), which it reports once through TakeLevelEnded. It acts only
// through the screens' buttons. Main thread only; the watch outlives it.

#include <cstdint>
#include <functional>
#include <string>

namespace startup {

class ScreenWatch;

class AutopilotUltimateChest {
public:
    using Report = std::function<void(const std::string& line)>;

    AutopilotUltimateChest(ScreenWatch& watch, Report report);

    // Once per look. True while one of the ultimate chest's screens is shown, so the autopilot
    // does nothing else on this look.
    bool Look();
    // True once after the player went on from the second page: the claim ended the level.
    bool TakeLevelEnded();
    // Claims the player went on from (second pages), and error panels answered.
    std::int32_t Claimed() const { return m_claimed; }
    std::int32_t Failed() const { return m_failed; }

private:
    bool Due();

    ScreenWatch& m_watch;
    Report m_report;
    std::int32_t m_looks = 0;
    std::int32_t m_claimed = 0;
    std::int32_t m_failed = 0;
    bool m_levelEnded = false;
};

} // namespace startup
