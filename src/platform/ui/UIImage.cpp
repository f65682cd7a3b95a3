/*
 * Copies an image's look into a draw item, scaling the corner radius and clamping the fill to
 * 0..1.
 */
#include "platform/ui/UIImage.hpp"

#include <cmath>

#include "platform/ui/UIDrawItem.hpp"

void UIImage::Describe(UIDrawItem& item, float unit) const {
    item.kind = UIDrawItem::Kind::Image;
    item.shape = shape;
    item.icon = icon;
    item.cornerRadius = cornerRadius * unit;
    item.fillAmount = std::fmin(std::fmax(fillAmount, 0.0f), 1.0f);
}
