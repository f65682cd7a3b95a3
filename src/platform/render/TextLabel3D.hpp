#pragma once
#include <memory>
#include <string>

#include "platform/core/Component.hpp"
#include "platform/math/Color.hpp"
#include "platform/render/LocalizedTextBinding.hpp"
#include "platform/render/TextAlignment.hpp"

// A text drawn in the 3D scene at its object's transform, facing -z of the
// object (floating points and notices over the building).
class TextLabel3D : public Component {
public:
    std::string text;
    Color color = Color::White();
    float fontSize = 1;  // world units of line height at scale 1
    TextAlignment alignment = TextAlignment::Center;
    // Drawn round every glyph when not clear, fading with the text: keeps a pale text
    // readable over a pale scene.
    Color outline = Color::Clear();

    // The text follows the localised string from now on.
    void BindLocalized(std::shared_ptr<LocalizedString> s);
    const std::shared_ptr<LocalizedString>& localized() const { return _binding.source(); }

protected:
    void Awake() override;

private:
    LocalizedTextBinding _binding;
};
