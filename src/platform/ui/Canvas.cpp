/*
 * Fits a screen-space canvas to the screen by giving its root a size in reference pixels and a
 * uniform scale that turns them into screen pixels. Waking makes sure there is a RectTransform,
 * registers with the UIService and fits once; the service then repeats the fit at its input stage.
 */
#include "platform/ui/Canvas.hpp"

#include <cmath>
#include <utility>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UIService.hpp"

void Canvas::Awake() {
    if (!GetComponent<RectTransform>()) gameObject()->AddComponent<RectTransform>();
    Engine::current().Service<UIService>().Register(this);
    SyncToScreen();
}

float Canvas::scaleFactor() const {
    if (!isScreenSpace()) return 1;
    const auto& world = Engine::current().Service<RenderWorld>();
    const float w = static_cast<float>(world.screenWidth()), h = static_cast<float>(world.screenHeight());
    if (referenceResolution.x <= 0 || referenceResolution.y <= 0) return 1;
    if (screenMatchMode == ScreenMatchMode::Expand)
        return std::fmin(w / referenceResolution.x, h / referenceResolution.y);
    // Blends the two ratios as logarithms, so doubling one and halving the other cancel out. A
    // 4320 by 1920 screen with a 1080 by 1920 reference gives logs 2 and 0; a match of 0.5 gives
    // 1, so the scale is 2.
    const float logW = std::log2(w / referenceResolution.x), logH = std::log2(h / referenceResolution.y);
    const float match = std::fmin(std::fmax(matchWidthOrHeight, 0.0f), 1.0f);
    return std::exp2(logW + (logH - logW) * match);
}

namespace {
void CollectRects(Transform& t, std::vector<std::pair<RectTransform*, Vector2>>& out) {
    for (Transform* child : t.children()) {
        if (auto* rt = child->gameObject()->GetComponent<RectTransform>()) out.emplace_back(rt, rt->anchoredPosition());
        CollectRects(*child, out);
    }
}
}  // namespace

void Canvas::SyncToScreen() {
    if (!isScreenSpace()) return;
    auto* rt = GetComponent<RectTransform>();
    if (!rt) return;
    const auto& world = Engine::current().Service<RenderWorld>();
    const float s = scaleFactor();
    const Vector2 size{world.screenWidth() / s, world.screenHeight() / s};
    const Vector3 centre{world.screenWidth() * 0.5f, world.screenHeight() * 0.5f, 0};
    Transform& t = transform();
    if (rt->sizeDelta() == size && t.position() == centre && t.localScale() == Vector3{s, s, s}) return;
    // Children keep their anchored positions when the screen changes (parents first: pre-order).
    std::vector<std::pair<RectTransform*, Vector2>> keep;
    // Must run before the root's size changes: an anchored position is computed from the parent's
    // current rectangle, so reading it later would measure from the new anchor points and lose the
    // offsets to restore.
    CollectRects(t, keep);
    rt->SetAnchors({0.5f, 0.5f}, {0.5f, 0.5f});
    rt->SetPivot({0.5f, 0.5f});
    rt->SetSizeDelta(size);
    t.SetPosition(centre);
    t.SetLocalScale({s, s, s});
    for (auto& [child, anchored] : keep) child->SetAnchoredPosition(anchored);
}
