/*
 * Labels and colours a track marker, then shows its mesh when a body with an IGateUser enters.
 * Init has to run before that entry, because it hides the mesh again.
 */
#include "run/fight/XPlatform.h"

#include <string>

#include "core/utils/HiddenStrings.h"
#include "engine/object/GameObject.h"
#include "engine/physics/Collider.h"
#include "run/contact/IGateUser.h"

namespace run {

namespace {
constexpr auto kLabelPrefix = core::HiddenStrings::Hide("x");
constexpr auto kColorProperty = core::HiddenStrings::Hide("_Color");
constexpr auto kEmissionProperty = core::HiddenStrings::Hide("_EmissionColor");
} // namespace

// A value of 5 gives the label "x5".
void XPlatform::Init(std::int32_t value, const engine::Color& color) {
    if (engine::WorldText* label = m_tField.Get())
        label->SetText(kLabelPrefix.Text() + std::to_string(value));
    SetColor(color);
    // Only the mesh's object is switched off. It must not be the object of this component, or the
    // trigger would go inactive with it.
    if (engine::MeshRenderer* mesh = m_meshRenderer.Get())
        mesh->gameObject().SetActive(false);
}

void XPlatform::SetColor(const engine::Color& color) {
    if (engine::MeshRenderer* mesh = m_meshRenderer.Get()) {
        engine::Material& material = mesh->material();
        material.SetColor(kColorProperty.Text(), color);
        material.SetColor(kEmissionProperty.Text(), color);
    }
}

void XPlatform::OnTriggerEnter(engine::Collider& other) {
    if (!other.gameObject().GetComponent<IGateUser>())
        return;
    // Switched off before the mesh is shown, so later bodies do not enter this trigger again.
    if (auto* own = gameObject().GetComponent<engine::Collider>())
        own->SetEnabled(false);
    if (engine::MeshRenderer* mesh = m_meshRenderer.Get())
        mesh->gameObject().SetActive(true);
}

} // namespace run
