#pragma once
#include "menu/Main_Scene_Manager.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"

class Canvas_Animator;

// A panel of the main view or of the options view: swaps with the other view when
// the options open or close, steps aside for the credits, and hides during the
// level-up glide.
class Main_Menu_Canvas_Manager : public Component {
public:
    bool _mainMenu = true;       // false: the panel belongs to the options view
    bool _lockedButton = false;  // the panel is the lock panel
    bool interactable = true;    // takes touches once faded in
    bool _neededForCredits = false;

protected:
    void Start() override;

private:
    void OptionsSelect(const Main_Scene_Manager::OptionsSelectEventArgs& e);
    void OpenCredits(const Main_Scene_Manager::OpenCreditsEventArgs& e);
    void OpeningAnimation(const Main_Scene_Manager::OpeningAnimationEventArgs& e);
    bool Fits(bool unlocked) const;
    bool CarriesCard() const;
    bool CarriesLock() const;
    Routine Vanish();
    Routine Reappear(float s);
    Routine CreditVanish(float m);
    Routine CreditReappear(float m);

    Ref<Canvas_Animator> _canvasAnimator;
    Ref<Main_Scene_Manager> _gameManager;
};
