/*
 * Keeps the registered canvases and works out from them what lies under a pointer and what to
 * draw. Both jobs use RootCanvasesTopFirst and the same Walk: hit testing keeps the last match in
 * the highest canvas that has one, while drawing goes through the canvases in reverse and emits
 * items in walk order, so the two agree on what is on top. Presses are held by pointer id from
 * PointerDown to PointerUp.
 */
#include "platform/ui/UIService.hpp"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIGraphic.hpp"

namespace {

// How much of its colour a switched-off button keeps.
constexpr float DisabledAlpha = 0.35f;

bool Live(const Component* c) {
    return c->isActiveAndEnabled() && !c->destroyPending() && !c->gameObject()->destroyPending();
}

// Climbs to the top without stopping at the first canvas, so the outermost enabled one wins and a
// canvas nested in it is handled as part of its tree.
Canvas* RootCanvasOf(const GameObject& element) {
    Canvas* root = nullptr;
    for (const Transform* t = &element.transform(); t; t = t->parent())
        if (auto* c = t->gameObject()->GetComponent<Canvas>(); c && c->enabled()) root = c;
    return root;
}

// Pre-order walk of the active objects under a canvas: parents before children, earlier siblings first.
template <class F>
void Walk(GameObject& o, F&& f) {
    // Returning here cuts off the whole subtree, not just this object.
    if (!o.activeInHierarchy() || o.destroyPending()) return;
    f(o);
    for (Transform* child : o.transform().children()) Walk(*child->gameObject(), f);
}

// Finds the nearest enabled button, even one that is not interactable; HitTest then returns null
// instead of trying a button further up.
UIButton* ButtonAbove(const GameObject& o) {
    for (const Transform* t = &o.transform(); t; t = t->parent())
        for (UIButton* b : t->gameObject()->GetComponents<UIButton>())
            if (b->enabled()) return b;
    return nullptr;
}

bool IsRaycastTarget(const GameObject& o) {
    for (UIGraphic* g : o.GetComponents<UIGraphic>())
        if (g->raycastTarget && g->enabled()) return true;
    for (UIButton* b : o.GetComponents<UIButton>())
        if (b->enabled()) return true;
    return false;
}

}  // namespace

UIService::UIService(Engine& engine) : _engine(engine) {
    _engine.AddStage(Stage::Input, [this] { SyncCanvases(); });
}

void UIService::Register(Canvas* c) { _canvases.emplace_back(c); }

void UIService::SyncCanvases() {
    // Empty references go first, because the loop below dereferences each entry.
    std::erase_if(_canvases, [](const Ref<Canvas>& c) { return !c; });
    for (const auto& c : _canvases)
        if (Live(c.get())) c->SyncToScreen();
}

std::vector<Canvas*> UIService::RootCanvasesTopFirst() {
    std::erase_if(_canvases, [](const Ref<Canvas>& c) { return !c; });
    std::vector<Canvas*> roots;
    for (const auto& ref : _canvases) {
        Canvas* c = ref.get();
        if (Live(c) && RootCanvasOf(*c->gameObject()) == c) roots.push_back(c);
    }
    // Later canvases draw over earlier ones of the same order.
    std::reverse(roots.begin(), roots.end());
    // The sort must be stable to keep the reversed registration order among equals: A, B, C with
    // orders 1, 0, 0 are reversed to C, B, A and sorted to A, C, B.
    std::stable_sort(roots.begin(), roots.end(),
                     [](Canvas* a, Canvas* b) { return a->sortingOrder > b->sortingOrder; });
    return roots;
}

std::optional<Rect> UIService::ScreenRect(const GameObject& element) {
    const auto* rt = element.GetComponent<RectTransform>();
    Canvas* canvas = RootCanvasOf(element);
    if (!rt || !canvas) return std::nullopt;
    auto corners = rt->GetWorldCorners();
    if (!canvas->isScreenSpace()) {
        Camera* cam = canvas->worldCamera ? canvas->worldCamera.get() : Camera::main();
        if (!cam) return std::nullopt;
        for (auto& c : corners) c = cam->WorldToScreenPoint(c);
    }
    // Takes the smallest upright rectangle around all four corners, as rotation or projection can
    // leave any of them at an extreme.
    float x0 = corners[0].x, x1 = x0, y0 = corners[0].y, y1 = y0;
    for (const auto& c : corners) {
        x0 = std::fmin(x0, c.x), x1 = std::fmax(x1, c.x);
        y0 = std::fmin(y0, c.y), y1 = std::fmax(y1, c.y);
    }
    return Rect{x0, y0, x1 - x0, y1 - y0};
}

std::optional<UIService::Target> UIService::TopmostTarget(Vector2 screen) {
    for (Canvas* canvas : RootCanvasesTopFirst()) {
        std::optional<Target> top;
        Walk(*canvas->gameObject(), [&](GameObject& o) {
            if (!IsRaycastTarget(o) || !CanvasGroup::EffectiveBlocksRaycasts(o)) return;
            const auto r = ScreenRect(o);
            // Each match replaces the one before, so the last in walk order, drawn over the
            // others, is kept.
            if (r && r->Contains(screen)) top = Target{&o, ButtonAbove(o)};
        });
        // A target without a button also ends the search, which is how a plain panel shields the
        // canvases below it.
        if (top) return top;
    }
    return std::nullopt;
}

UIButton* UIService::HitTest(Vector2 screen) {
    const auto t = TopmostTarget(screen);
    if (!t || !t->button || !t->button->IsInteractable()) return nullptr;
    return t->button;
}

bool UIService::IsPointerOverUI(Vector2 screen) { return TopmostTarget(screen).has_value(); }

// Stores null when no button can be pressed, and replaces any earlier press with the same id.
void UIService::PointerDown(int pointerId, Vector2 screen) { _pressed[pointerId] = HitTest(screen); }

void UIService::PointerUp(int pointerId, Vector2 screen) {
    auto it = _pressed.find(pointerId);
    if (it == _pressed.end()) return;
    // Copied because erasing destroys the map entry, and erased before the click so that listeners
    // run with this press already forgotten.
    Ref<UIButton> pressed = it->second;
    _pressed.erase(it);
    // The null test comes first: HitTest returns null over empty space, which would otherwise
    // equal an empty press.
    if (pressed && HitTest(screen) == pressed.get()) pressed->Click();
}

void UIService::Tap(Vector2 screen) {
    if (UIButton* b = HitTest(screen)) b->Click();
}

std::vector<UIDrawItem> UIService::Collect() {
    std::vector<UIDrawItem> items;
    auto roots = RootCanvasesTopFirst();
    std::reverse(roots.begin(), roots.end());  // draw bottom first
    for (Canvas* canvas : roots) {
        Walk(*canvas->gameObject(), [&](GameObject& o) {
            const auto* rt = o.GetComponent<RectTransform>();
            if (!rt) return;
            for (UIGraphic* g : o.GetComponents<UIGraphic>()) {
                if (!g->enabled()) continue;
                UIDrawItem item;
                item.color = g->color;
                item.color.a *= CanvasGroup::EffectiveAlpha(o);
                // A button switched off by its own flag looks it; a group that only holds
                // touches during a fade does not grey its buttons.
                if (const UIButton* b = ButtonAbove(o); b && !b->interactable) item.color.a *= DisabledAlpha;
                // Leaves out fully transparent graphics from drawing only; hit testing does not
                // look at alpha, so they can still take the pointer.
                if (item.color.a <= 0) continue;
                item.screenSpace = canvas->isScreenSpace();
                item.corners = rt->GetWorldCorners();
                // Divides the left edge's length in corner units by the local height: an element
                // 100 high under a total scale of 2 has an edge of 200, so the unit is 2. The
                // lower bound avoids dividing by zero when the height is 0.
                const float unit =
                    (item.corners[1] - item.corners[0]).magnitude() / std::fmax(rt->rect().height, 1e-6f);
                g->Describe(item, unit);
                items.push_back(std::move(item));
            }
        });
    }
    return items;
}
