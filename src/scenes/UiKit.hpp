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

// The pieces the interface builders lay out screens with: rectangles, pictures,
// texts bound to one string table, fading panels and buttons.
class UiKit {
public:
    struct Box {
        Vector2 anchor;  // anchors and pivot
        Vector2 at;      // anchored position
        Vector2 size;
    };

    // Texts and button labels come from `table` ("PlayTable", "MenuTable").
    UiKit(Engine& engine, StringTables& strings, std::string table);

    GameObject* Element(Transform& parent, const std::string& name, Box b);
    // Covers its parent.
    GameObject* Fill(Transform& parent, const std::string& name);
    UIImage* Image(GameObject& go, UIImage::Shape shape, Color c, bool takesTaps = false);
    UIText* Text(Transform& parent, const std::string& name, Box b, const std::string& text, float size,
                 TextAlignment align, Color c);
    UIText* Localised(Transform& parent, const std::string& name, Box b, const std::string& key, float size,
                      TextAlignment align, Color c);
    // A panel that fades: its canvas group and animator.
    static void Fader(GameObject& go);
    // A rounded button with a label from the table.
    UIButton* Button(Transform& parent, const std::string& name, Box b, const std::string& key, Color c,
                     std::function<void()> onClick, float labelSize = 52);
    // A round button showing a built-in icon.
    UIButton* IconButton(Transform& parent, const std::string& name, Box b, const std::string& icon, Color c,
                         Color ink, std::function<void()> onClick);

private:
    Engine& _engine;
    StringTables& _strings;
    std::string _table;
};
