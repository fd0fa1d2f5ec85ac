#pragma once
// SeasonEndPopUp: the end-of-season notice in two variants (season over, out of date), shown
// while its blackout is on. Its claim button plays the click and closes it; every link button
// opens the one link SetLink gave (web addresses only). Show and SetLink replace the handlers
// they set, so a click runs each once however often they are called. Owned by its scene object;
// main thread only.

#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace engine {
class Button;
class GameObject;
class Image;
} // namespace engine

namespace meta {

class SeasonEndPopUp final : public engine::ComponentOf<SeasonEndPopUp> {
public:
    SeasonEndPopUp() = default;
    SeasonEndPopUp(const SeasonEndPopUp& other) = default;

    // Set in content.
    engine::Handle<engine::Image> _blackout;
    engine::Handle<engine::Image> _winGift;
    engine::Handle<engine::Button> _claim;
    std::vector<engine::Handle<engine::Button>> _links;
    engine::Handle<engine::GameObject> _seasonOver;
    engine::Handle<engine::GameObject> _outOfDate;

    void Show(bool outOfDate);
    void SetLink(const std::string& link);
    void Hide();
    bool IsShown() const;
    const std::string& Link() const { return m_link; }

    void OnClaimClick();
    void OnLinkClick();

    void VisitHandles(engine::HandleVisitor& visitor) override;

private:
    std::string m_link;
};

} // namespace meta
