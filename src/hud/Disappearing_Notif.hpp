#pragma once
#include <string>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/math/AnimationCurve.hpp"

class Camera;
class TextLabel3D;

// A floating text over the building (points, notices): turns to the camera's side,
// keeps within the screen's width, rises 4 units while it fades out, and removes itself.
class Disappearing_Notif : public Component {
public:
    AnimationCurve _curve = AnimationCurve::Linear(0, 0, 1, 1);
    float _speed = 1;  // progress per second of scaled time

    // With `notif` the text is a "PlayTable" entry key (when the label is localised);
    // otherwise it is shown as it is. Call right after creating the copy.
    void SetDisplay(const std::string& display, bool notif);
    const std::string& Display() const { return _display; }

protected:
    void Start() override;

private:
    Routine Rise(Vector3 origin, Vector3 target);
    void KeepOnScreen(const Camera& cam);

    float _current = 0;
    Ref<TextLabel3D> _points;
    std::string _display = "0";  // "0" keeps the label's own text
    float _degrees = 0;
};
