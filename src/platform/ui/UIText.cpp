/*
 * Copies a label's text and scaled font size into a draw item; localized text arrives through a
 * callback that overwrites the text.
 */
#include "platform/ui/UIText.hpp"

#include "platform/ui/UIDrawItem.hpp"

void UIText::BindLocalized(std::shared_ptr<LocalizedString> s) {
    _binding.Bind(std::move(s), [this](const std::string& t) { text = t; });
}

void UIText::Describe(UIDrawItem& item, float unit) const {
    item.kind = UIDrawItem::Kind::Text;
    item.text = text;
    item.fontSize = fontSize * unit;
    item.alignment = alignment;
}
