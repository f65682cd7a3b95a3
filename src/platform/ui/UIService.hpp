#pragma once
#include <map>
#include <optional>
#include <vector>

#include "platform/core/Engine.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/ui/Rect.hpp"
#include "platform/ui/UIDrawItem.hpp"

class Canvas;
class GameObject;
class UIButton;
class UIGraphic;

// The UI of the engine: keeps screen-space canvases on the screen (at the
// input stage, before anything reads a position), hit-tests pointers and
// gathers what to draw.
//
// Hit testing takes the topmost element under the point that is a raycast
// target (a graphic with raycastTarget, or a button) on an active object whose
// canvas groups block ray casts: canvases by sortingOrder, then later siblings
// over earlier ones. That element's button (on it or its nearest ancestor)
// takes the tap if it is interactable; anything else on top swallows the tap.
class UIService : public EngineService {
public:
    explicit UIService(Engine& engine);

    void Register(Canvas* c);

    // The button a tap at this screen point would press, or null.
    UIButton* HitTest(Vector2 screen);
    // True when the point is over some raycast target (the UI has the pointer).
    bool IsPointerOverUI(Vector2 screen);

    // A press and a release over the same interactable button click it.
    void PointerDown(int pointerId, Vector2 screen);
    void PointerUp(int pointerId, Vector2 screen);
    void Tap(Vector2 screen);

    // The element's rectangle in screen pixels (world-space canvases are
    // projected through their camera); empty when it cannot be seen.
    std::optional<Rect> ScreenRect(const GameObject& element);

    std::vector<UIDrawItem> Collect();

private:
    struct Target {
        GameObject* object;
        UIButton* button;  // the button that takes hits on this target, or null
    };
    std::vector<Canvas*> RootCanvasesTopFirst();
    std::optional<Target> TopmostTarget(Vector2 screen);
    void SyncCanvases();

    Engine& _engine;
    std::vector<Ref<Canvas>> _canvases;
    std::map<int, Ref<UIButton>> _pressed;
};
