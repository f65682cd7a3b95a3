#pragma once
#include <functional>
#include <string>

#include "platform/math/Color.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/render/TextAlignment.hpp"
#include "platform/ui/UIImage.hpp"

class Engine;
class GameObject;
class StringTables;
class Transform;
class UIButton;
class UIText;

// Makes the interface's elements for the scene builders: placed rects, images,
// labels (plain or following a string table entry), fading panels and buttons.
class UiBuilder {
public:
    struct Box {
        Vector2 anchor;  // anchors and pivot
        Vector2 at;      // anchored position
        Vector2 size;
    };
    static constexpr Color Ink{0.96f, 0.97f, 1, 1};
    // Reference pixels of a 1080 x 1920 portrait screen (a 540 x 960 phone draws them at half size).
    static constexpr Vector2 Reference{1080, 1920};

    UiBuilder(Engine& engine, StringTables& strings) : _engine(engine), _strings(strings) {}

    // A screen canvas of Reference pixels that routes touches to its controls. It keeps the
    // whole reference rectangle on screen, so cards laid out for a portrait phone still fit
    // a landscape window, title and buttons included.
    GameObject* ScreenCanvas(Transform& parent, const std::string& name);
    GameObject* Element(Transform& parent, const std::string& name, Box b);
    // Covers its parent.
    GameObject* Fill(Transform& parent, const std::string& name);
    static UIImage* Image(GameObject& go, UIImage::Shape shape, Color c, bool takesTaps = false);
    UIText* Text(Transform& parent, const std::string& name, Box b, const std::string& text, float size,
                 TextAlignment align, Color c);
    UIText* Localised(Transform& parent, const std::string& name, Box b, const std::string& key, float size,
                      TextAlignment align, Color c, const std::string& table = "PlayTable");
    // A panel that fades: its canvas group and animator.
    static void Fader(GameObject& go);
    // A rounded button with a label from `table`; `onClick` may be bound later.
    UIButton* Button(Transform& parent, const std::string& name, Box b, const std::string& key, Color c,
                     std::function<void()> onClick, const std::string& table = "PlayTable", float labelSize = 52);
    // A round button showing a built-in icon.
    UIButton* IconButton(Transform& parent, const std::string& name, Box b, const std::string& icon, Color c, Color ink,
                         std::function<void()> onClick);

private:
    Engine& _engine;
    StringTables& _strings;
};
