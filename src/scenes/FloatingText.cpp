/*
 * Gives code-built labels a shared outline and packages one, with its Disappearing_Notif, as a
 * template.
 */
#include "scenes/FloatingText.hpp"

#include "hud/Disappearing_Notif.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/TextLabel3D.hpp"

namespace FloatingText {

void Dress(TextLabel3D& label, float size) {
    label.fontSize = size;
    label.outline = {0.04f, 0.04f, 0.06f, 0.9f};
}

Template Make(const std::string& name, float size) {
    // The size is captured by value because the callback can outlive this call.
    return Template(name, [size](GameObject& root) {
        Dress(*root.AddComponent<TextLabel3D>(), size);
        root.AddComponent<Disappearing_Notif>();
    });
}

}  // namespace FloatingText
