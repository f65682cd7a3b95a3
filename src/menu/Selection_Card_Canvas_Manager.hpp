#pragma once
#include <memory>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/math/Vector3.hpp"

class Canvas_Animator;
class Credits_Canvas_Manager;
class GameObject;
class LocalizedString;
class Main_Scene_Manager;
class UIText;

// The building card: the name, best score and stars of the building shown. On a
// move it slides out (down on a move up, up on a move down) and back in from the
// other side with the new building's data; toward the credits it stays away.
class Selection_Card_Canvas_Manager : public Component {
public:
    static constexpr float Slide = 100;  // reference pixels above and below the resting place

    Ref<UIText> _levelName;
    Ref<UIText> _highscoreText;
    std::vector<Ref<GameObject>> _stars;     // the earned-star images, in order
    std::vector<Ref<GameObject>> _starBuds;  // the empty-star images, in order
    Ref<Credits_Canvas_Manager> _ccm;

    void RetrieveLevelData(int level);
    void SCCM_Vanish(int level, bool up, float m);
    // The card has faded out toward the credits.
    bool CanStartCreditAnimation() const { return _canStartCanvasAnimation; }

protected:
    void Start() override;

private:
    Routine Vanish(int level, bool up, float m);
    Routine Reappear(float m);

    Ref<Canvas_Animator> _canvasAnimator;
    Ref<Main_Scene_Manager> _gameManager;
    std::shared_ptr<LocalizedString> _lse;
    Vector3 _upPos, _downPos, _oriPos;
    bool _up = false;
    bool _canStartCanvasAnimation = false;
};
