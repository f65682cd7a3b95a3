/*
 * Switches a tourist between following a guide and wandering lost. Its floor offers guides through
 * SetTourGuide, which keeps, drops or replaces the current one. A led tourist copies the guide's
 * desired floor and walks after it; a lost one has desired floor 0 and picks cars for itself in
 * RecalculateDestination. Two car references are kept apart: the one ridden while lost bars
 * boarding that car again, and the one last entered decides whether a delivery counts as shared
 * with the guide.
 */
#include "passengers/Tourist.hpp"

#include <algorithm>
#include <limits>

#include "building/Elevator_Controller.hpp"
#include "building/Global_Floor_Manager.hpp"
#include "building/Global_Functions.hpp"
#include "building/Individual_Floor_Manager.hpp"
#include "passengers/Tour_Guide.hpp"
#include "passengers/Tourist_UI.hpp"
#include "platform/core/GameObject.hpp"

namespace {
constexpr int OrbitalLiftFloor = 50;
constexpr float ShadeOnTheWay = 0.4f;
constexpr float ShadeArrived = 0.1f;
constexpr float SettleTime = 0.5f;
constexpr float ConfusedPopUpAfter = 1;  // only a tourist that has been waiting this long pops its marker up
constexpr float FirstDecisionAfter = 0.1f;

// A null car does not stand, so an empty liftRiding can be passed in directly.
bool Stands(const Elevator_Controller* car) { return car && !car->Moving(); }
}  // namespace

void Tourist::SetDesiredFloor() {
    desiredFloor = 0;
    MakeDecisionIndependently();
    _hasntLostInitialPatience = false;  // a tour group never earns the speed bonus
}

void Tourist::MakeDecisionIndependently() {
    floor = Global_Functions::CalculateFloor(*gameObject());
    PlanFromFloor();
}

// Needs a guide; the caller tests for one first. If both ride, the same car or two standing cars
// will do and floors are not compared. Otherwise both must be on the same floor, and a car that
// either one is in must be standing.
bool Tourist::TogetherWithGuide() const {
    const Tour_Guide* guide = _tourGuide.get();
    const Elevator_Controller* mine = liftRiding.get();
    const Elevator_Controller* theirs = guide->liftRiding.get();
    if (mine && theirs) return mine == theirs || (Stands(mine) && Stands(theirs));
    const bool sameFloor =
        Global_Functions::CalculateFloor(*guide->gameObject()) == Global_Functions::CalculateFloor(*gameObject());
    return sameFloor && ((!mine && !theirs) || (Stands(theirs) && !mine) || (Stands(mine) && !theirs));
}

void Tourist::SetTourGuide(const std::vector<Ref<Tour_Guide>>& guides) {
    if (destroyObjectUponReaching) return;
    if (_tourGuide && TogetherWithGuide()) return;
    const bool hadAGuide = static_cast<bool>(_tourGuide);
    const bool guideOffered = hadAGuide && std::any_of(guides.begin(), guides.end(), [&](const Ref<Tour_Guide>& g) {
                                  return g.get() == _tourGuide.get();
                              });
    // The last branch covers two cases: no guides on offer, and the tourist's own guide on offer
    // but no longer together with it, for instance when the tourist's car is moving.
    if (!guides.empty() && !hadAGuide) {
        FoundTourGuide(guides);
    } else if (!guides.empty() && !guideOffered) {
        // The old guide is dropped first, so the tourist leaves that group's list before joining
        // another. Passing true for a new guide keeps the confused marker from showing in between.
        LostTourGuide(true, true);
        FoundTourGuide(guides);
    } else {
        LostTourGuide(false, hadAGuide);
    }
}

void Tourist::FoundTourGuide(const std::vector<Ref<Tour_Guide>>& guides) {
    if (_tUI) _tUI->ResetAnimator();
    // Outside a car the scoring record starts afresh, so a car ridden before meeting this guide is
    // not held against the guide's.
    if (!liftRiding) _lastRodeLiftForScoring = nullptr;

    // The nearest; on equal distances the earlier in the list.
    Tour_Guide* guide = nullptr;
    float best = std::numeric_limits<float>::max();
    const Vector3 here = transform().position();
    for (const Ref<Tour_Guide>& candidate : guides) {
        if (!candidate) continue;
        const float d = Vector3::Distance(here, candidate->transform().position());
        if (d < best) {
            best = d;
            guide = candidate.get();
        }
    }
    if (!guide) return;

    _tourGuide = guide;
    guide->AddTourist(*this);
    desiredFloor = guide->desiredFloor;
    if (_tUI) _tUI->ToggleIndicator(false, false, floor < desiredFloor);  // back to the arrow

    // If the guide is already leaving for good, the tourist is sent to the floor's exit as well,
    // and the indicator and car steps below are skipped.
    destroyObjectUponReaching = guide->destroyObjectUponReaching;
    if (guide->destroyObjectUponReaching) {
        if (_gameManager) SetNewDestination(_gameManager->GFM_ElevatorExit(floor), true);
        return;
    }
    const bool animate = _timeFromReset > ConfusedPopUpAfter && _isWaiting && !liftRiding && !destroyObjectUponReaching;
    SetIndicator(guide->floor < guide->TargetFloor(), animate);

    Elevator_Controller* guideCar = guide->liftRiding.get();
    if (Stands(guideCar)) {
        const Vector3 inside = guideCar->InSideLink();
        // Only x and z come from the car; the tourist keeps its own height.
        SetNewDestination(true, Vector3{inside.x, here.y, inside.z});
    } else if (!guideCar) {
        SetNewDestination(true, guide->Destination());
    }
    // The guide's car is moving: the tourist stays where it is.
}

void Tourist::LostTourGuide(bool foundNewGuide, bool hadAGuide) {
    desiredFloor = 0;
    if (_timeFromReset > SettleTime) OnDesiredFloor();  // recolour
    // Must come before the pointer is cleared, or the guide would keep a tourist that no longer
    // follows it.
    if (hadAGuide && _tourGuide) _tourGuide->RemoveTourist(*this);
    _tourGuide = nullptr;
    if (!foundNewGuide && !destroyObjectUponReaching && _tUI) {
        _tUI->ResetAnimator();
        if (!liftRiding)
            _tUI->ToggleIndicator(true, hadAGuide && _timeFromReset > ConfusedPopUpAfter && _isWaiting, true);
    }
    if (_timeInGame > FirstDecisionAfter) MakeDecisionIndependently();
    // Comes after desiredFloor has changed to 0, so the car works from the new value.
    if (liftRiding) liftRiding->SetDesiredFloors();
}

// Not a plain query: a guide found to be left behind is dropped here, which also replans the
// tourist. When it returns true, _tourGuide is set, and LiftCanReachRightFloor relies on that.
bool Tourist::TourGuideAvailable() {
    Tour_Guide* guide = _tourGuide.get();
    if (!guide) return false;
    const bool sameFloor =
        Global_Functions::CalculateFloor(*guide->gameObject()) == Global_Functions::CalculateFloor(*gameObject());
    // Two passengers outside cars count as in the same car here.
    if (sameFloor || guide->liftRiding.get() == liftRiding.get() || destroyObjectUponReaching) return true;
    LostTourGuide(false, true);
    return false;
}

// Also records the current car as the one to refuse next. The journey flag keeps a tourist that
// has just boarded from getting out again at the same stop.
bool Tourist::StillLost() {
    if (!_onJourney || !liftRiding) return false;
    _lastRodeLift = liftRiding;
    return true;
}

bool Tourist::LiftCanReachRightFloor(const std::vector<int>& _allFloors) {
    // A lost tourist accepts any shaft.
    if (!TourGuideAvailable()) return true;
    return _tourGuide->LiftCanReachRightFloor(_allFloors);
}

bool Tourist::BoardingRequirements(const std::vector<int>& /*_allFloors*/, Elevator_Controller& _candidate,
                                   bool /*temp*/) {
    return LiftIsNotFull(_candidate) && IsNotLastLift(_candidate) && VIPIsNotInLift(_candidate) &&
           SoldierIsNotInLift(_candidate);
}

void Tourist::RecalculateDestination(Individual_Floor_Manager& _ifm, const CarList& _elevatorsAtFloor, bool add,
                                     bool beenLoopedViaLeaveLift) {
    if (!_notDestroyed) return;
    if (TourGuideAvailable()) return;  // the guide decides for it
    if (destroyObjectUponReaching) {
        // With beenLoopedViaLeaveLift set, the two branches after this one are passed over and the
        // tourist chooses a car instead of leaving again. StillLost runs before that flag is
        // tested, so the ridden car is recorded even then.
        LeaveLift(_ifm, false);
    } else if (StillLost() && !beenLoopedViaLeaveLift) {
        LeaveLift(_ifm, true);  // a lost tourist gets out at the first stop after its car has travelled
    } else if (_ifm.IFM_FloorValue() == OrbitalLiftFloor && !beenLoopedViaLeaveLift) {
        LeaveLift(_ifm, false);
    } else {
        const CarList cars = _elevatorsAtFloor;  // the floor's live list; the tests below call out
        CarList possible;
        for (const Ref<Elevator_Controller>& car : cars)
            if (car && BoardingRequirements(car->EC_FloorsTravelable(), *car, false)) possible.push_back(car);
        // With no car that passes the full test, the choice falls back to the temporary ones.
        if (possible.empty()) possible = TemporaryLifts(cars);
        ExecuteDecision(_ifm, possible, add);
        // Once no car suits and the last-ridden one has gone, the refusal is forgotten.
        const bool lastStillHere = std::any_of(cars.begin(), cars.end(), [&](const Ref<Elevator_Controller>& c) {
            return c.get() == _lastRodeLift.get();
        });
        if (possible.empty() && !lastStillHere) _lastRodeLift = nullptr;
    }
}

void Tourist::CacheLift(Elevator_Controller& car) { _lastRodeLiftForScoring = &car; }

bool Tourist::IsNotLastLift(Elevator_Controller& car) const { return _lastRodeLift.get() != &car; }

void Tourist::RemoveFromLift() {
    NPC::RemoveFromLift();
    // The next car must be sent on in its turn before StillLost lets the tourist out.
    _onJourney = false;
}

// Refreshes floor and recolours as it answers. Floor 50 or _on50thFloor forces the 0.4 shade even
// on a tourist that has scored. The result compares floors only, so it can be true while the shade
// still says on the way.
bool Tourist::OnDesiredFloor() {
    floor = Global_Functions::CalculateFloor(*gameObject());
    float shade = ShadeOnTheWay;
    if (floor == OrbitalLiftFloor || _on50thFloor)
        shade = ShadeOnTheWay;
    else if (floor == desiredFloor && _tourGuide && _tourGuide->SameLiftAsTourist(_lastRodeLiftForScoring.get()))
        shade = ShadeArrived;
    else if (_scored)
        shade = ShadeArrived;
    SetMaterialFloat("_Value", shade);
    return floor == desiredFloor;
}

void Tourist::SetIndicator(bool UpOrDown, bool animateIndicator) {
    if (!_tUI) return;
    const bool mayAnimate = _timeFromReset > SettleTime && !destroyObjectUponReaching && !_on50thFloor && !liftRiding;
    if (Tour_Guide* guide = _tourGuide.get()) {
        // When the guide's temporary floor is the one the tourist is on, the marker stays as it
        // was.
        if (guide->temporaryDesiredFloor == floor) return;
        if (mayAnimate)
            _tUI->PlayAnimation(guide->floor < guide->TargetFloor(), animateIndicator);
        else
            _tUI->PlayAnimation(UpOrDown, false);
        return;
    }
    _tUI->PlayAnimation(UpOrDown, animateIndicator && mayAnimate);
}

void Tourist::TurnOffIndicator() {
    if (_tUI) _tUI->SetIndicatorOff();
}

void Tourist::SetNewDestination(bool /*GoingToLift*/, Vector3 point) {
    NPC::SetNewDestination(false, point);
    // Lets the next animated call start a fresh motion; while the playing flag stays set,
    // PlayAnimation only shows the marker.
    if (_tUI) _tUI->ResetAnimator();
}

void Tourist::SetNewDestination(Vector3 point, bool destroy) {
    TurnOffIndicator();
    NPC::SetNewDestination(point, destroy);
}

void Tourist::SetLayer(int layer) {
    NPC::SetLayer(layer);
    for (const Ref<GameObject>& part : Clothes)
        if (part) part->layer = layer;
}

void Tourist::ReachedFinalFloor() {
    // Delivered without its guide, a tourist earns nothing.
    if (!_tourGuide || !_tourGuide->SameLiftAsTourist(_lastRodeLiftForScoring.get())) return;
    // Keeps the arrived shade in later recolours even once the guide is gone.
    _scored = true;
    NPC::ReachedFinalFloor();
}
