/*
 * Runs a level through a script of numbered steps on top of the ordinary scoring. Two coroutines
 * poll the step: SpawnNPCs places the scripted passengers of steps 1 and 4 and ordinary ones from
 * step 8, while SpawnVIPs idles until step 6. Between their ticks, calls such as StepOne,
 * StepThree, StepFive, AddPassenger and AddVIP move the step on, and only from the steps they
 * expect, so repeated calls do not advance it twice. ShowStatement sends the current step, so
 * whether it runs before or after SetStep decides which statement appears.
 */
#include "level/Tutorial_Score_Manager.hpp"

#include <algorithm>

#include "building/Global_Floor_Manager.hpp"
#include "building/Global_Functions.hpp"
#include "level/GameTrace.hpp"
#include "level/Tutorial_Touch_Controller.hpp"
#include "passengers/Tutorial_NPC.hpp"
#include "passengers/Tutorial_VIP.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Random.hpp"

namespace {
constexpr double FirstStatementDelay = 2;
constexpr double FirstPassengerStatementDelay = 3;
constexpr double HurriedPassengerStatementDelay = 4;
constexpr float HurriedInitialPatience = 1.5f;
constexpr float HurriedTotalPatience = 4;
constexpr double ScriptTick = 1;         // the passenger script looks again every second
constexpr double OrdinarySpawnGap = 10;  // from step 7 on
constexpr double VIPCheckGap = 3;
constexpr double VIPStatementDelay = 2;
constexpr double QuotaStatementDelay = 4;
}  // namespace

void Tutorial_Score_Manager::Start() {
    Score_Manager::Start();
    // SetStep ignores a step equal to the current one, so the opening step has to be traced
    // directly.
    GameTrace::TutorialStep(_tutorialStep);  // the step the level starts in
}

Tutorial_Touch_Controller* Tutorial_Score_Manager::Touch() { return GetComponent<Tutorial_Touch_Controller>(); }

void Tutorial_Score_Manager::SetStep(int step) {
    if (step == _tutorialStep) return;
    _tutorialStep = step;
    GameTrace::TutorialStep(step);
}

// The statement carries the step current at the moment it is raised.
void Tutorial_Score_Manager::ShowStatement() {
    TutorialText.Raise(this, TutorialTextEventArgs{_tutorialStep, "", true});
}

void Tutorial_Score_Manager::HideStatement() { TutorialText.Raise(this, TutorialTextEventArgs{0, "", false}); }

Routine Tutorial_Score_Manager::SpawnNPCs() {
    if (_tutorialStep == 0) {
        co_await WaitForSeconds{FirstStatementDelay};
        // StepZero stays silent until this is set, so a missed tap cannot bring the statement up
        // ahead of its delay.
        _textStartedAppearing = true;
        ShowStatement();
    }
    while (!_gameIsOver) {
        // Below step 6 the flag allows one pass until AddPassenger clears it; from step 6 on it no
        // longer holds anything back.
        if ((!_npcSpawned && _tutorialStep != 0) || (_npcSpawned && _tutorialStep >= 6)) {
            _npcSpawned = true;
            if (_tutorialStep == 4) {
                // This first switch brings the touch controller's count to 1, the value at which
                // pausing and resuming leave touch alone.
                if (Tutorial_Touch_Controller* touch = Touch()) touch->ToggleTouch(false);
                if (Tutorial_NPC* p = SpawnScripted()) {
                    p->SetPatienceValues(HurriedInitialPatience, HurriedTotalPatience);
                    // It boards nothing: a car that opened at its door before touch went off
                    // would carry it off, it would never give up, and touch would stay off for good.
                    p->isNotSecondDude = false;
                }
                co_await WaitForSeconds{HurriedPassengerStatementDelay};
                ShowStatement();
                // StepFive acts at step 5 alone, so the script must get here before a passenger
                // giving up can move it on.
                SetStep(_tutorialStep + 1);
            } else if (_tutorialStep == 1) {
                if (Tutorial_NPC* p = SpawnScripted()) p->SetPatienceValues();
                co_await WaitForSeconds{FirstPassengerStatementDelay};
                ShowStatement();
                SetStep(_tutorialStep + 1);
                // Has to follow SetStep, because StepThree returns unless the step is 2. An early
                // boarding thus raises statements 1 and 2 back to back and leaves the script at 3.
                if (_boardedBeforeStepTwo) StepThree();
            } else if (_tutorialStep >= 8) {
                if (SpawnPointBucket.empty()) RefillSpawnBucket();
                if (!SpawnPointBucket.empty() && !NPC.empty()) {
                    // The upper bound is exclusive: five points give an index from 0 to 4.
                    const int point = Random::Range(0, static_cast<int>(SpawnPointBucket.size()));
                    const int kind = Random::Range(0, static_cast<int>(NPC.size()));
                    if (GameObject* at = SpawnPointBucket[point].get())
                        Object::Instantiate(NPC[kind], at->transform().position());
                    // Erased even when its object is gone, so a dead entry is not drawn again
                    // before the next refill.
                    SpawnPointBucket.erase(SpawnPointBucket.begin() + point);
                }
            }
        }
        // Step 7 already waits the long gap although ordinary passengers start at step 8, so the
        // first may come about ten seconds after that step is reached.
        co_await WaitForSeconds{_tutorialStep < 7 ? ScriptTick : OrdinarySpawnGap};
    }
}

void Tutorial_Score_Manager::RefillEveryPointOnce() {
    // Appends without clearing, so it is meant for an empty bucket; SpawnScripted checks that
    // before each use.
    for (const auto& p : spawnPoints) SpawnPointBucket.push_back(p);
}

Tutorial_NPC* Tutorial_Score_Manager::SpawnScripted() {
    const bool firstPassenger = _tutorialStep == 1;
    auto refillWhenDrawing = [&] { firstPassenger ? RefillEveryPointOnce() : RefillSpawnBucket(); };
    auto refillWhenAvoiding = [&] { firstPassenger ? RefillSpawnBucket() : RefillEveryPointOnce(); };
    // A missing spawn point counts as floor -1, which is also what avoid holds when no floor is
    // barred; the loop below then discards such points.
    auto floorOf = [](const Ref<GameObject>& p) { return p ? Global_Functions::CalculateFloor(*p) : -1; };

    if (SpawnPointBucket.empty()) refillWhenDrawing();
    if (SpawnPointBucket.empty() || NPC.empty()) return nullptr;
    int avoid = _gfm ? _gfm->SingleElevatorOnFloor() : -1;
    // A scene whose every spawn point stands on that floor could never place anyone.
    if (std::none_of(spawnPoints.begin(), spawnPoints.end(),
                     [&](const Ref<GameObject>& p) { return floorOf(p) != avoid; }))
        avoid = -1;
    int index = Random::Range(0, static_cast<int>(SpawnPointBucket.size()));
    // Rejected points leave the bucket, so a redraw cannot hit them again. With points on floors
    // 0, 2 and 3 and avoid at 2, drawing index 1 erases it and the next draw is between the other
    // two.
    while (floorOf(SpawnPointBucket[index]) == avoid) {
        SpawnPointBucket.erase(SpawnPointBucket.begin() + index);
        // The bucket can only empty by losing its last point, at index 0, so after a refill the
        // first new point is tested next.
        const bool refilled = SpawnPointBucket.empty();
        if (refilled) refillWhenAvoiding();
        if (SpawnPointBucket.empty()) return nullptr;
        // A refill keeps the index, as long as it still points into the bucket.
        if (!refilled || index >= static_cast<int>(SpawnPointBucket.size()))
            index = Random::Range(0, static_cast<int>(SpawnPointBucket.size()));
    }
    GameObject* at = SpawnPointBucket[index].get();
    const int kind = Random::Range(0, static_cast<int>(NPC.size()));
    GameObject* copy = at ? Object::Instantiate(NPC[kind], at->transform().position()) : nullptr;
    SpawnPointBucket.erase(SpawnPointBucket.begin() + index);
    return copy ? copy->GetComponent<Tutorial_NPC>() : nullptr;
}

Routine Tutorial_Score_Manager::SpawnVIPs() {
    while (!_gameIsOver) {
        if (_tutorialStep >= 6) {
            if (_VIPSpawned == 0) {
                _VIPSpawned = 1;
                // Never the top floor: the last spawn point is left out of the draw.
                const int point = Random::Range(0, std::max(1, static_cast<int>(spawnPoints.size()) - 1));
                if (GameObject* vip = SpawnVIPAt(point))
                    if (auto* first = vip->GetComponent<Tutorial_VIP>()) first->SetPatienceValues();
            } else if (_VIPDespawned >= _VIPSpawned) {
                // One VIP at a time: the second waits until _VIPDespawned reaches 1, the third
                // until it reaches 2.
                ++_VIPSpawned;
                SpawnVIPAt(_VIPSpawnFloor);
            }
            if (_tutorialStep == 6) {
                co_await WaitForSeconds{VIPStatementDelay};
                ShowStatement();
                UIAppear.Raise(this, UIAppearingEventArgs{true, true});
                SetStep(_tutorialStep + 1);
                co_await WaitForSeconds{QuotaStatementDelay};
                // Carries the step as it stands after the wait: 7, or 8 if the VIP was delivered
                // meanwhile.
                ShowStatement();
            }
        }
        co_await WaitForSeconds{VIPCheckGap};
    }
}

void Tutorial_Score_Manager::StepZero() {
    if (_tutorialStep == 0 && _textStartedAppearing) ShowStatement();
}

void Tutorial_Score_Manager::StepOne() {
    if (_tutorialStep == 0) SetStep(1);
}

void Tutorial_Score_Manager::StepThree() {
    // A quick player's first passenger can board before the script reaches step 2;
    // forgotten, that boarding would leave the tutorial waiting at step 2 for good.
    if (_tutorialStep == 1) _boardedBeforeStepTwo = true;
    // Boardings at later steps end here and leave the script as it is.
    if (_tutorialStep != 2) return;
    ShowStatement();
    SetStep(3);
}

void Tutorial_Score_Manager::StepFive() {
    if (_tutorialStep != 5) return;
    ShowStatement();
    SetStep(6);
    // The second switch takes the controller's count to 2, so pausing governs touch again.
    if (Tutorial_Touch_Controller* touch = Touch()) touch->ToggleTouch(true);
}

void Tutorial_Score_Manager::AddPassenger(::NPC* person, Vector3 position, Elevator_Controller* car, bool speedBonus) {
    // Cleared at every step; at step 3 this is what lets SpawnNPCs place the hurried passenger on
    // its next tick at step 4.
    _npcSpawned = false;
    Score_Manager::AddPassenger(person, position, car, speedBonus);
    if (_tutorialStep != 3) return;
    ShowStatement();
    UIAppear.Raise(this, UIAppearingEventArgs{true, false});
    SetStep(4);
}

// Three deliveries take the script from 7 to 8, 9 and 10. SetStep comes before ShowStatement here,
// since statement 7 belongs to SpawnVIPs and this one must carry 8. The base class counts the VIP
// last, with the step already advanced.
void Tutorial_Score_Manager::AddVIP() {
    if (_tutorialStep == 7) {
        SetStep(8);
        ShowStatement();
    } else if (_tutorialStep == 8) {
        SetStep(9);
    } else if (_tutorialStep == 9) {
        SetStep(LastStep);
        HideStatement();
    }
    Score_Manager::AddVIP();
}
