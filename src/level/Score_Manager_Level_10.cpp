/*
 * Adds a closing sequence to the ordinary level by overriding the hook EndGame calls last.
 * CameraMovements runs the stages in order, each awaited before the next: boarding, camera rise,
 * lift-off, a short delay, then the follow. Both camera stages move the carrier with StepCarrier
 * until CarrierAt reports arrival. EndingOver combines the sequence's flags with the lift's own
 * progress.
 */
#include "level/Score_Manager_Level_10.hpp"

#include "building/Space_Elevator_Controller.hpp"
#include "building/Space_Elevator_Door.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/render/Camera.hpp"

namespace {
constexpr float ArrivedSqr = 1e-10f;  // the carrier stands on its target
}

void Score_Manager_Level_10::RefillSpawnBucket() {
    // The top floor is the orbital lift's: ordinary passengers only ever arrive there.
    for (size_t i = 0; i + 1 < spawnPoints.size(); ++i) {
        const int times = i < spawnFrequency.size() ? spawnFrequency[i] : 0;
        for (int n = 0; n < times; ++n) SpawnPointBucket.push_back(spawnPoints[i]);
    }
}

void Score_Manager_Level_10::ExtraEndFunctions() {
    if (TotalScore() <= 0) return;  // a lost final level ends like any other
    _closingSequence = true;
    StartCoroutine(CameraMovements());
}

bool Score_Manager_Level_10::EndingOver() const {
    // A lost level is over at once, but a won one also waits for the camera's follow and, while
    // the lift exists, for its ascent to finish.
    if (!_gameIsOver) return false;
    if (!_closingSequence) return true;
    return _creditSequenceOver && (!_sec || _sec->AscentOver());
}

Routine Score_Manager_Level_10::CameraMovements() {
    if (!_sed || !_sec) co_return;
    // Opening the door starts the boarding; the loop below polls once per frame until the door
    // reports ready.
    _sed->OpenDoor();
    while (_sed && !_sed->ReadyToLiftOff()) co_await NextFrame{};
    co_await UpAndOut();
    if (_sec) _sec->StartAscent();
    co_await WaitForSeconds{FollowDelay};
    co_await CameraFollow();
}

Routine Score_Manager_Level_10::UpAndOut() {
    if (!_cameraParent) co_return;
    Ref<Camera> cam = Camera::main();
    const float ori = cam ? cam->orthographicSize : LiftViewSize;
    const Vector3 origin = _cameraParent->transform().position();
    float p = 0;
    while (_cameraParent && !CarrierAt(LiftView)) {
        // The rise uses _speed, the same rate as the opening camera move.
        const float e = StepCarrier(origin, LiftView, _upCurve, _speed, p);
        const float size = e >= 1 ? LiftViewSize : ori + (LiftViewSize - ori) * e;
        if (cam) cam->orthographicSize = size;
        AdjustCamera(size, LiftViewSize);
        co_await NextFrame{};
    }
}

Routine Score_Manager_Level_10::CameraFollow() {
    if (!_cameraParent) co_return;
    const Vector3 origin = _cameraParent->transform().position();
    float p = 0;
    while (_cameraParent && !CarrierAt(AscentView)) {
        StepCarrier(origin, AscentView, _ascendCurve, FollowRate, p);
        co_await NextFrame{};
    }
    // Set before the second GameEnd goes out, so a subscriber that asks EndingOver already sees
    // the camera's part finished.
    _creditSequenceOver = true;
    EndGameLevel10();
}

bool Score_Manager_Level_10::CarrierAt(Vector3 target) const {
    // Compares squared distances: 1e-10 means within 0.00001 units. Callers check _cameraParent
    // first.
    return (_cameraParent->transform().position() - target).sqrMagnitude() < ArrivedSqr;
}

float Score_Manager_Level_10::StepCarrier(Vector3 origin, Vector3 target, const AnimationCurve& curve, float rate,
                                          float& p) {
    // `p` belongs to the caller and carries progress between frames, while `origin` stays fixed,
    // so the curve shapes the whole path and not each step.
    p = Mathf::MoveTowards(p, 1.0f, rate * Time::deltaTime());
    const float e = Mathf::Clamp01(curve.Evaluate(p));
    // Full progress lands on the target itself, or rounding could leave the carrier short for ever.
    _cameraParent->transform().SetPosition(e >= 1 ? target : origin + (target - origin) * e);
    return e;
}
