/*
 * Writes one leaderboard row into its labels and images and, for the player's own row, passes the
 * result on. SetUserData turns the place into text once, for both the label and the relay, while
 * ValueText finds the score's text by trying the types it knows in turn. Widgets that do not
 * resolve are skipped, and the own-row step does not depend on them.
 */
#include "meta/leaderboard/UserBar.h"

#include "data/spots/SpotNames.h"
#include "engine/app/Application.h"
#include "engine/loop/Engine.h"
#include "engine/text/Invariant.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "meta/leaderboard/StringEventRelay.h"

namespace meta {

void UserBar::VisitHandles(engine::HandleVisitor& visitor) {
    visitor.Visit(_backgroundBar);
    visitor.Visit(_ticketIcon);
    visitor.Visit(_winPlaceIcon);
    visitor.Visit(_userName);
    visitor.Visit(_multiplyTicket);
    visitor.Visit(_placeNumber);
}

std::string UserBar::ValueText(const engine::Boxed& value) {
    if (const auto* whole = engine::TryAs<std::int64_t>(value))
        return engine::Invariant::ToText(*whole);
    if (const auto* small = engine::TryAs<std::int32_t>(value))
        return engine::Invariant::ToText(*small);
    if (const auto* real = engine::TryAs<double>(value))
        return engine::Invariant::ToText(*real);
    if (const auto* text = engine::TryAs<std::string>(value))
        return *text;
    if (const auto* flag = engine::TryAs<bool>(value))
        return *flag ? "True" : "False";
    // A box holding none of the types above gives an empty text, so the row then shows just "x".
    return std::string();
}

void UserBar::SetUserData(std::int64_t place, const std::string& name, const engine::Boxed& value,
                          bool isMy) {
    const std::string placeText = engine::Invariant::ToText(place);
    if (engine::Text* label = _placeNumber.Get())
        label->SetText(placeText);
    if (engine::Text* label = _userName.Get())
        label->SetText(name);
    if (engine::Text* label = _multiplyTicket.Get()) {
        // The score is data, never a format: only the fixed format's "{0}" is replaced.
        std::string shown = kValueFormat;
        // In "x{0}" the placeholder is found at index 1, so a score of 12 becomes "x12". The
        // format must contain "{0}", because std::string::replace throws when given npos.
        shown.replace(shown.find("{0}"), 3, ValueText(value));
        label->SetText(shown);
    }
    if (engine::Image* medal = _winPlaceIcon.Get()) {
        // This range also guards the index below: place 1 reads icon 0 and place 3 reads icon 2,
        // while 0 or 4 must not reach the three-element array.
        const bool podium = place >= 1 && place <= 3;
        medal->SetEnabled(podium);
        if (podium)
            medal->SetSprite(_winIcons[static_cast<std::size_t>(place - 1)]);
    }
    if (engine::Image* background = _backgroundBar.Get())
        background->SetColor(isMy ? _isMyColor : defaultColor);
    if (isMy) {
        StringEventRelay::Raise(placeText);
        engine().System<engine::Application>().Preferences().SetString(
            Services::Spots::SpotNames::Auth::AliasId, name);
    }
}

} // namespace meta
