#pragma once
#include <array>
#include <vector>

#include "platform/core/Component.hpp"
#include "platform/core/Event.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/math/AnimationCurve.hpp"

class App_Manager;
class Colour_Assigner_Main_Screen;
class GameObject;
class Main_Scene_Audio_Manager;
class Selection_Card_Canvas_Manager;
class UIButton;

// The menu's manager: which building the camera rig shows (1 to 10, 11 the credits),
// which buildings can be reached and which are locked by stars, the glides between
// them and the level-up glide after a new building was finished, loading a level or
// the tutorial, the colour theme, the options and reset switches, the game service's
// buttons and the review schedule. It draws nothing: the cards, touch input and texts
// follow its seven events.
class Main_Scene_Manager : public Component {
public:
    struct OptionsSelectEventArgs {
        bool OptionsOpen = false;
        bool Unlocked = false;
    };
    struct LockedEventArgs {
        bool Unlocked = false;
        bool ForCreditScene = false;
        float Multiplier = 1;
    };
    struct AlertEventArgs {
        int StarsNeeded = 0;
    };
    struct OpeningAnimationEventArgs {
        bool TurnStuffOn = false;
        bool Unlocked = false;
        bool ForCreditScene = false;
    };
    struct ChangeThemeEventArgs {
        int ThemeNumber = -1;
    };
    struct ResetGameEventArgs {
        bool TurnOnButtons = false;
    };
    struct OpenCreditsEventArgs {
        bool CreditsOpened = false;
        float Multiplier = 1;
    };

    static constexpr int CreditsPosition = 11;
    static constexpr int LastBuilding = 10;

    Ref<Selection_Card_Canvas_Manager> _sccm;
    AnimationCurve _curve;                // vertical glides; must reach 1 at 1
    float _speed = 1;                     // glide progress per second at multiplier 1
    float _swipeThresholdDistance = 1;    // drag travel (world units) that becomes a move
    std::vector<Ref<UIButton>> _buttons;  // 0 up, 1 down
    std::vector<int> StarsRequired;       // element k: stars to unlock building k + 1
    Ref<GameObject> _cameraParent;
    float _rotationSpeed = 2;  // idle turn, degrees per second
    bool playAnimationStart = false;
    // Rig height and heading facing each position 0..11 (0 is never shown).
    static constexpr std::array<float, 12> LiftPositions{-6, 6, 17, 32, 47, 62, 77, 92, 107, 122, 138.5f, 172};
    static constexpr std::array<float, 12> LiftRotations{0, 45, 135, 225, 45, 225, 45, 225, 315, 135, 315, 0};
    std::vector<float> _liftPositions{LiftPositions.begin(), LiftPositions.end()};
    std::vector<float> _liftRotations{LiftRotations.begin(), LiftRotations.end()};

    Event<OptionsSelectEventArgs> OptionsSelect;
    Event<LockedEventArgs> LevelLocked;
    Event<AlertEventArgs> Alert;
    Event<OpeningAnimationEventArgs> OpeningAnimation;
    Event<ChangeThemeEventArgs> ChangeTheme;
    Event<ResetGameEventArgs> ResetGame;
    Event<OpenCreditsEventArgs> OpenCredits;

    void GoButton(bool up);
    void Drag(float amount);
    void ResetAnimation();
    void Done();
    void LoadScene();
    void LoadTutorial();
    void Locked();
    void ToggleOptions(bool on);
    void ChangeColourTheme();
    void ToggleResetButtons(bool reset);
    void DeleteSaveFile();
    void QuitGame();
    void OpenLeaderboard();
    void OpenLeaderboardAll();
    void OpenAchievements();
    int StarsRequiredVisual() const;

    // For the cards and tests: what the menu shows and whether it is busy.
    int sceneNumber() const { return _sceneNumber; }
    int highestLevel() const { return _highestLevel; }
    int colourTheme() const { return _colourTheme; }
    bool busy() const { return _goHappening; }
    // The lock test of the building shown, without its event.
    bool Unlocked() { return LevelIsntLocked(false, 1, false); }

protected:
    void Start() override;

private:
    void Go(bool up, float multiplier);
    void ToggleButtons();
    bool LevelIsntLocked(bool called, float multiplier, bool CreditScene);
    int HighestLevel() const;
    int TotalStars() const;
    void MoveRig(float height);
    float RigHeight() const;
    Routine RotateBuilding();
    Routine GoSeqeuence(float multiplier);
    Routine ResetSequence();
    Routine LoadLevel();
    Routine StoreReviewCheck();

    Ref<Main_Scene_Audio_Manager> _msam;
    int _sceneNumber = 1;
    float _current = 0;
    bool _goHappening = false;
    int _highestLevel = 0;
    int _starsNeeded = 0;
    int _colourTheme = -1;
    float _heading = 0;  // the idle turn's heading, degrees
    Ref<App_Manager> _ap;
    Ref<Colour_Assigner_Main_Screen> _cams;
};
