#pragma once
#include <memory>
#include <string>

#include "platform/render/LocalizedTextBinding.hpp"
#include "platform/render/TextAlignment.hpp"
#include "platform/ui/UIGraphic.hpp"

// A text label in the UI.
class UIText : public UIGraphic {
public:
    std::string text;
    float fontSize = 36;  // reference pixels
    TextAlignment alignment = TextAlignment::Center;

    // The text follows the localised string (the label's localised-text binding).
    void BindLocalized(std::shared_ptr<LocalizedString> s);
    const std::shared_ptr<LocalizedString>& localized() const { return _binding.source(); }

    void Describe(UIDrawItem& item, float unit) const override;

private:
    LocalizedTextBinding _binding;
};
