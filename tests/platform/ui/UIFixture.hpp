#pragma once
#include "platform/core/EngineFixture.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/RectTransform.hpp"

// A 1080 x 1920 screen with one screen-space canvas at reference size, so
// reference units are pixels and (0, 0) is the bottom left of the screen.
class UITest : public EngineTest {
protected:
    GameObject* canvasObject = nullptr;
    Canvas* canvas = nullptr;

    void SetUp() override {
        engine.Service<RenderWorld>().SetScreenSize(1080, 1920);
        canvasObject = Make("Canvas");
        canvas = canvasObject->AddComponent<Canvas>();
    }
    // An element with a centred rectangle of `size` at anchored position `pos` (from the parent's centre).
    GameObject* Element(const std::string& name, Vector2 pos, Vector2 size, GameObject* parent = nullptr) {
        GameObject* o = Make(name, parent ? parent : canvasObject);
        auto* rt = o->AddComponent<RectTransform>();
        rt->SetSizeDelta(size);
        rt->SetAnchoredPosition(pos);
        return o;
    }
};
