#pragma once
#include "level/Score_Manager.hpp"
#include "level/TutorialEventArgs.hpp"

class Tutorial_NPC;
class Tutorial_Touch_Controller;

// The tutorial's level manager: the ordinary scoring, VIP counting, pause and end,
// plus a script of steps 0 to 10. Each step is entered on a game event (a tap, a
// boarding, a delivery, a passenger giving up, a VIP delivered) or after a wait, and
// announces itself through TutorialText (the statement overlay) and UIAppear (the
// HUD panels fading in). It teaches, in order: tap a landing door; serve a first
// passenger who never runs out of patience; watch a second one give up while touch
// is off; serve VIPs until three are delivered.
class Tutorial_Score_Manager : public Score_Manager {
public:
    static constexpr int LastStep = 10;

    Event<UIAppearingEventArgs> UIAppear;
    Event<TutorialTextEventArgs> TutorialText;

    void AddVIP() override;
    void AddPassenger(::NPC* person, Vector3 position, Elevator_Controller* car, bool speedBonus) override;

    // A first tap that hit no door shows the first statement again.
    void StepZero();
    void StepOne();
    // The first passenger has boarded.
    void StepThree();
    // A tutorial passenger gave up.
    void StepFive();
    bool IsStepFive() const { return _tutorialStep == 5; }
    int tutorialStep() const { return _tutorialStep; }

protected:
    void Start() override;
    Routine SpawnNPCs() override;
    Routine SpawnVIPs() override;

private:
    // Every change of step goes through here, so the trace sees each one.
    void SetStep(int step);
    void ShowStatement();
    void HideStatement();
    // A scripted passenger (steps 1 and 4), never on the floor where the lowest open car stands.
    Tutorial_NPC* SpawnScripted();
    void RefillEveryPointOnce();
    Tutorial_Touch_Controller* Touch();

    bool _npcSpawned = false;
    bool _textStartedAppearing = false;
    int _tutorialStep = 0;
    bool _boardedBeforeStepTwo = false;
};
