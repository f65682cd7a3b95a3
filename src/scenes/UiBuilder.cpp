/*
 * Builds interface objects by composition: a helper creates a game object under the given parent,
 * gives it a rect, then adds the parts that draw or react. Element supplies a placed rect and Fill
 * a stretched one; Text and both kinds of button start from Element, and Localised starts from
 * Text. Graphics take no taps unless asked, so a button is touched through its background, while
 * its label or icon lets the tap through.
 */
#include "scenes/UiBuilder.hpp"

#include "app/StringTables.hpp"
#include "hud/Canvas_Animator.hpp"
#include "hud/UI_Touch_Router.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/RectTransform.hpp"
#include "platform/ui/UIButton.hpp"
#include "platform/ui/UIText.hpp"

GameObject* UiBuilder::ScreenCanvas(Transform& parent, const std::string& name) {
    GameObject* go = _engine.CreateGameObject(name, &parent);
    go->AddComponent<RectTransform>()->SetSizeDelta(Reference);
    auto* canvas = go->AddComponent<Canvas>();
    canvas->referenceResolution = Reference;
    canvas->screenMatchMode = Canvas::ScreenMatchMode::Expand;
    go->AddComponent<UI_Touch_Router>();
    return go;
}

// One point serves as anchors and pivot, so `at` is the distance between the same point on parent
// and element: with an anchor x of 1 and `at` x of -20, the right edge sits 20 units inside the
// parent's right edge.
GameObject* UiBuilder::Element(Transform& parent, const std::string& name, Box b) {
    GameObject* go = _engine.CreateGameObject(name, &parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->SetAnchors(b.anchor, b.anchor);
    rt->SetPivot(b.anchor);
    rt->SetSizeDelta(b.size);
    rt->SetAnchoredPosition(b.at);
    return go;
}

GameObject* UiBuilder::Fill(Transform& parent, const std::string& name) {
    GameObject* go = _engine.CreateGameObject(name, &parent);
    auto* rt = go->AddComponent<RectTransform>();
    // With the anchors at opposite corners the size delta is added to the parent's size, so zero
    // keeps both equal.
    rt->SetAnchors({0, 0}, {1, 1});
    rt->SetSizeDelta({0, 0});
    rt->SetAnchoredPosition({0, 0});
    return go;
}

UIImage* UiBuilder::Image(GameObject& go, UIImage::Shape shape, Color c, bool takesTaps) {
    auto* img = go.AddComponent<UIImage>();
    img->shape = shape;
    img->color = c;
    img->raycastTarget = takesTaps;
    return img;
}

UIText* UiBuilder::Text(Transform& parent, const std::string& name, Box b, const std::string& text, float size,
                        TextAlignment align, Color c) {
    GameObject* go = Element(parent, name, b);
    auto* t = go->AddComponent<UIText>();
    t->text = text;
    t->fontSize = size;
    t->alignment = align;
    t->color = c;
    t->raycastTarget = false;
    return t;
}

UIText* UiBuilder::Localised(Transform& parent, const std::string& name, Box b, const std::string& key, float size,
                             TextAlignment align, Color c, const std::string& table) {
    UIText* t = Text(parent, name, b, key, size, align, c);
    // The key given to Text is only the starting text; this binding ties the label to the table
    // entry.
    t->BindLocalized(_strings.Entry(table, key));
    return t;
}

void UiBuilder::Fader(GameObject& go) {
    go.AddComponent<CanvasGroup>();
    // The curve rises from 0 at time 0 to 1 at time 1, slow at both ends.
    go.AddComponent<Canvas_Animator>()->_curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
}

UIButton* UiBuilder::Button(Transform& parent, const std::string& name, Box b, const std::string& key, Color c,
                            std::function<void()> onClick, const std::string& table, float labelSize) {
    GameObject* go = Element(parent, name, b);
    // Half the height rounds the short sides fully: a button 120 high gets a radius of 60.
    Image(*go, UIImage::Shape::RoundedRect, c, true)->cornerRadius = b.size.y * 0.5f;
    Localised(go->transform(), name + " Label", {{0.5f, 0.5f}, {0, 0}, b.size}, key, labelSize, TextAlignment::Center,
              Ink, table);
    auto* button = go->AddComponent<UIButton>();
    // An empty callback is not added, so the caller can add a listener to the returned button
    // later.
    if (onClick) button->AddListener(std::move(onClick));
    return button;
}

UIButton* UiBuilder::IconButton(Transform& parent, const std::string& name, Box b, const std::string& icon, Color c,
                                Color ink, std::function<void()> onClick) {
    GameObject* go = Element(parent, name, b);
    Image(*go, UIImage::Shape::Circle, c, true);
    // The icon is centred at 60% of the circle: 100 across gives 60.
    GameObject* glyph = Element(go->transform(), name + " Icon", {{0.5f, 0.5f}, {0, 0}, b.size * 0.6f});
    Image(*glyph, UIImage::Shape::Icon, ink)->icon = icon;
    auto* button = go->AddComponent<UIButton>();
    button->AddListener(std::move(onClick));
    return button;
}
