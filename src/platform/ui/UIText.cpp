#include "platform/ui/UIText.hpp"

void UIText::BindLocalized(std::shared_ptr<LocalizedString> s) {
    _binding.Bind(std::move(s), [this](const std::string& t) { text = t; });
}
