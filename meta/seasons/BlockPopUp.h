#pragma once
// BlockPopUp: a blocking notice, shown while its blackout is on, with a button that opens the
// game's fixed page and an OK button that closes it. Show replaces its handlers, so a click runs
// each once. Owned by its scene object; main thread only.

#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace engine {
class Button;
class Image;
} // namespace engine

namespace meta {

class BlockPopUp final : public engine::ComponentOf<BlockPopUp> {
public:
    static constexpr const char* kLink = "https://runner.example.com/season";

    BlockPopUp() = default;
    BlockPopUp(const BlockPopUp& other) = default;

    // Set in content.
    engine::Handle<engine::Image> _blackout;
    engine::Handle<engine::Button> _link;
    engine::Handle<engine::Button> _ok;

    void Show();
    bool IsShown() const;
    void OnLinkClick();
    void OnOkClick();

    void VisitHandles(engine::HandleVisitor& visitor) override;
};

} // namespace meta
