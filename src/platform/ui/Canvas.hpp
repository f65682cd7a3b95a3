#pragma once
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/Vector2.hpp"

class Camera;

// The root of a UI tree. A screen-space canvas covers the screen: it scales
// its reference resolution to the screen (blending width and height matching
// by matchWidthOrHeight, 0 = width, 1 = height; or, expanding, by whichever
// keeps the whole reference rectangle on screen), so its children's units are
// reference pixels and their world positions are screen pixels. A world-space
// canvas is an ordinary object in the scene, sized by its own RectTransform.
// The object needs a RectTransform; one is added if missing. A canvas made
// world-space after it woke keeps the transform the screen gave it until its
// builder places it.
class Canvas : public Component {
public:
    enum class RenderMode { ScreenSpaceOverlay, WorldSpace };
    enum class ScreenMatchMode { MatchWidthOrHeight, Expand };

    RenderMode renderMode = RenderMode::ScreenSpaceOverlay;
    Vector2 referenceResolution{1080, 1920};
    ScreenMatchMode screenMatchMode = ScreenMatchMode::MatchWidthOrHeight;
    float matchWidthOrHeight = 0.5f;
    int sortingOrder = 0;     // higher draws on top and is hit first
    Ref<Camera> worldCamera;  // world space: the camera that sees it (main camera when null)

    bool isScreenSpace() const { return renderMode == RenderMode::ScreenSpaceOverlay; }
    float scaleFactor() const;
    // Screen space: places the root at the screen centre, scaled, covering the
    // screen; children keep their anchored positions. Called by the UIService
    // at the start of every frame; harmless to call again.
    void SyncToScreen();

protected:
    void Awake() override;
};
