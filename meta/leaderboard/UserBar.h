#pragma once
// UserBar: one row of the season leaderboard: place, name, score, a medal for places 1 to 3 and
// the own-row colour. Showing the player's own row raises the relay with the place and keeps the
// shown name as the player's alias ("Auth.Alias"). Keeps nothing beyond what it shows. Owned by
// its scene object; main thread only.

#include <array>
#include <cstdint>
#include <string>

#include "engine/core/Boxed.h"
#include "engine/core/Color.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace engine {
class Image;
class Text;
} // namespace engine

namespace meta {

class UserBar final : public engine::ComponentOf<UserBar> {
public:
    static constexpr const char* kValueFormat = "x{0}";

    UserBar() = default;
    UserBar(const UserBar& other) = default;

    // Set in content.
    engine::Handle<engine::Image> _backgroundBar;
    engine::Handle<engine::Image> _ticketIcon;
    engine::Handle<engine::Image> _winPlaceIcon;
    engine::Handle<engine::Text> _userName;
    engine::Handle<engine::Text> _multiplyTicket;
    engine::Handle<engine::Text> _placeNumber;
    std::array<std::string, 3> _winIcons;
    engine::Color _isMyColor = engine::Colors::Yellow;
    engine::Color defaultColor = engine::Colors::White;

    void SetUserData(std::int64_t place, const std::string& name, const engine::Boxed& value, bool isMy);

    // A score as text: whole numbers in decimal, others in the invariant form, texts as they are.
    static std::string ValueText(const engine::Boxed& value);

    void VisitHandles(engine::HandleVisitor& visitor) override;
};

} // namespace meta
