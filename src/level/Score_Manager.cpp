/*
 * Runs a level from the opening camera move to its end, mostly through coroutines that read the
 * same counters. Start launches the camera move, which starts the passenger spawner at once and
 * the VIP spawner when the view has settled. Deliveries and losses change two running sums whose
 * total is the score, and each change is announced through TotalPoints. The level ends when that
 * total falls to the losing score or when enough VIPs are delivered. EndGame then sets
 * _gameIsOver, which stops the spawn loops and makes pausing do nothing.
 */
#include "level/Score_Manager.hpp"

#include <algorithm>
#include <string>

#include "app/In_Game_Audio_Manager.hpp"
#include "building/Elevator_Controller.hpp"
#include "building/Global_Floor_Manager.hpp"
#include "hud/Disappearing_Notif.hpp"
#include "level/GameTrace.hpp"
#include "passengers/AchievementLog.hpp"
#include "passengers/NPC.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Random.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/render/Camera.hpp"

namespace {
constexpr int LosingScore = -10;  // a total at or below this ends the level
constexpr int VIPsToWin = 3;
constexpr float FailSoundRepeat = 3.5f;

// Does nothing without a template, so a level can leave either floating text unset. With
// `localised` true, `text` is a table key rather than the words shown.
void ShowText(const Template& t, Vector3 at, const std::string& text, bool localised) {
    if (!t) return;
    GameObject* copy = Object::Instantiate(t, at);
    if (auto* notif = copy ? copy->GetComponent<Disappearing_Notif>() : nullptr) notif->SetDisplay(text, localised);
}
}  // namespace

void Score_Manager::Start() {
    _am = GetComponent<In_Game_Audio_Manager>();
    _gfm = GetComponent<Global_Floor_Manager>();
    // Both lists grow together, so one index stands for the same car in each; DeliveryCount and
    // ResetDeliveryCount depend on that.
    for (GameObject* car : GameObject::FindGameObjectsWithTag("Elevator")) {
        deliveredAtAGo.push_back(0);
        elevatorsInPlay.push_back(car->GetComponent<Elevator_Controller>());
    }
    StartCoroutine(MoveCameraIn());
}

Routine Score_Manager::MoveCameraIn() {
    Ref<Camera> cam = Camera::main();
    if (!cam) co_return;
    const float ori = cam->orthographicSize;
    // A wide window moves the camera to x 0 and takes the larger of the two sizes: a
    // CameraValues.y of 13 becomes 16, while 18 stays 18.
    const Vector2 target =
        cam->aspect() > WideAspect ? Vector2{0, std::max(WideViewSize, CameraValues.y)} : CameraValues;
    float p = 0;
    StartCoroutine(SpawnNPCs());
    while (cam) {
        // The exact comparison works because the last step assigns target.y itself. It is tested
        // at the top of the loop, so the VIPs start on the frame after the landing.
        if (cam->orthographicSize == target.y) {
            StartCoroutine(SpawnVIPs());
            co_return;
        }
        p = Mathf::MoveTowards(p, 1.0f, _speed * Time::deltaTime());
        const float e = Mathf::Clamp01(_curve.Evaluate(p));
        Transform& t = cam->transform();
        Vector3 local = t.localPosition();
        // The x position is scaled from 0, not blended from where the camera stood, so the move
        // begins at local x 0.
        local.x = e * target.x;
        t.SetLocalPosition(local);
        // At full progress land exactly on the target size, or float rounding in the
        // blend could leave it a hair short and the VIPs would never start.
        const float size = e >= 1.0f ? target.y : ori + (target.y - ori) * e;
        cam->orthographicSize = size;
        AdjustCamera(size, ori);
        co_await NextFrame{};
    }
}

void Score_Manager::AdjustCamera(float orthoSizeNow, float ori) {
    CameraZoom.Raise(this, CameraZoomEventArgs{orthoSizeNow / ori});
}

Routine Score_Manager::SpawnNPCs() {
    while (!_gameIsOver) {
        SpawnAnNPC();
        co_await WaitForSeconds{static_cast<double>(Random::Range(timeBetweenSpawns.x, timeBetweenSpawns.y))};
    }
}

// Kinds and spawn points are drawn without replacement: each draw removes its entry, and a bucket
// is refilled only when empty. A kind therefore cannot repeat until the rest of its bucket has
// been used.
void Score_Manager::SpawnAnNPC() {
    if (_gameIsOver) return;
    if (NPCBucket.empty()) NPCBucket = NPC;
    if (SpawnPointBucket.empty()) RefillSpawnBucket();
    if (NPCBucket.empty() || SpawnPointBucket.empty()) return;  // nothing to spawn, or nowhere
    const int point = Random::Range(0, static_cast<int>(SpawnPointBucket.size()));
    int kind = Random::Range(0, static_cast<int>(NPCBucket.size()));
    // The opening passenger is not random: it takes the last entry, which is the last of NPC when
    // the bucket has just been filled.
    if (FirstNPC) {
        kind = static_cast<int>(NPCBucket.size()) - 1;
        FirstNPC = false;
    }
    if (GameObject* at = SpawnPointBucket[point].get())
        Object::Instantiate(NPCBucket[kind], at->transform().position());
    NPCBucket.erase(NPCBucket.begin() + kind);
    SpawnPointBucket.erase(SpawnPointBucket.begin() + point);
}

// A point enters the bucket as many times as its frequency says: frequencies {2, 1} give the first
// point two entries out of three. Points beyond the end of spawnFrequency get none.
void Score_Manager::RefillSpawnBucket() {
    for (size_t i = 0; i < spawnPoints.size(); ++i) {
        const int times = i < spawnFrequency.size() ? spawnFrequency[i] : 0;
        for (int n = 0; n < times; ++n) SpawnPointBucket.push_back(spawnPoints[i]);
    }
}

// Keeps at most one VIP about at a time. Each round waits 25 to 34 s with the default range; if
// the last VIP has not despawned by then, the round ends without a spawn and the wait begins
// again. The first VIP adds 0 to 4 s, later ones 10 to 14 s.
Routine Score_Manager::SpawnVIPs() {
    while (true) {
        if (_gameIsOver) co_return;
        co_await WaitForSeconds{static_cast<double>(Random::Range(timeBetweenVIPSpawns.x, timeBetweenVIPSpawns.y))};
        if (_VIPSpawned == 0 && !_gameIsOver) {
            co_await WaitForSeconds{static_cast<double>(Random::Range(0, 5))};
            ++_VIPSpawned;
            // Never the top floor: the last spawn point is left out of the draw.
            SpawnVIPAt(Random::Range(0, static_cast<int>(spawnPoints.size()) - 1));
        } else if (_VIPDespawned >= _VIPSpawned && !_gameIsOver) {
            co_await WaitForSeconds{static_cast<double>(Random::Range(10, 15))};
            ++_VIPSpawned;
            // The next VIP starts where the previous one left, as recorded by AddDespawnedVIP.
            SpawnVIPAt(_VIPSpawnFloor);
        }
    }
}

GameObject* Score_Manager::SpawnVIPAt(int spawnPoint) {
    if (spawnPoints.empty() || !VIP) return nullptr;
    // A VIP that left from outside the play range still brings the next one in.
    spawnPoint = std::clamp(spawnPoint, 0, static_cast<int>(spawnPoints.size()) - 1);
    GameObject* at = spawnPoints[spawnPoint].get();
    return at ? Object::Instantiate(VIP, at->transform().position()) : nullptr;
}

// Scores one delivery: 3 points for an executive, 2 with the speed bonus, otherwise 1. Points
// alone never end the level; that is left to AddVIP and ApplyLoss.
void Score_Manager::AddPassenger(::NPC* person, Vector3 position, Elevator_Controller* car, bool speedBonus) {
    if (car) {
        for (size_t i = 0; i < elevatorsInPlay.size(); ++i) {
            if (elevatorsInPlay[i].get() == car) {
                DeliveryCount(static_cast<int>(i));
                break;
            }
        }
    }
    const bool executive = person && person->Is(NPCKind::CEO);
    const int points = executive ? 3 : (speedBonus ? 2 : 1);
    // An executive counts as a plain delivery even when speedBonus is true, matching the fixed 3
    // points.
    if (speedBonus && !executive)
        ++_figures.speedBonusDeliveries;
    else
        ++_figures.plainDeliveries;
    if (person) _figures.Wait(person->_waitTime);
    std::string earned = "+";  // appended, not "+" + text: g++ 12 misreads that as an overlapping copy
    earned += std::to_string(points);
    ShowText(Score, position, earned, false);
    if (speedBonus && !executive) ShowText(Notification, position + Vector3{0, 1, 0}, "speedBonus", true);
    if (person) GameTrace::Delivered(*person, points, speedBonus && !executive);
    _pointsEarned += points;
    RaiseTotalPoints();
}

// The audio manager gets the count before it rises, so successive deliveries from one car send 0,
// 1, 2 and then 2 again until ResetDeliveryCount.
void Score_Manager::DeliveryCount(int car) {
    int& n = deliveredAtAGo[car];
    if (_am) _am->PointsAppear(0, static_cast<float>(n));
    if (n < 2) ++n;
}

void Score_Manager::ResetDeliveryCount(Elevator_Controller* car) {
    for (size_t i = 0; i < elevatorsInPlay.size(); ++i) {
        // The null test keeps a null car from matching a list entry whose car is gone.
        if (car && elevatorsInPlay[i].get() == car) {
            deliveredAtAGo[i] = 0;
            return;
        }
    }
}

void Score_Manager::LosePoints(int increment, LevelFigures::Loss cause) {
    if (_am) _am->PointsAppear(1, 0);
    _figures.Lost(cause, increment);
    // Logged before the loss is applied: a loss that ends the level runs the
    // end-of-level report at once, and this level must report it.
    if (_pointsLost + increment <= LosingScore) AchievementLog::Log(3);
    ApplyLoss(increment);
}

// Unlike LosePoints, this plays no sound.
void Score_Manager::LosePointsFromCrowding(int increment) {
    _figures.Lost(LevelFigures::Loss::Crowding, increment);
    ApplyLoss(increment);
}

void Score_Manager::PassengerGaveUp(const ::NPC& person) {
    ++_figures.gaveUp;
    _figures.Wait(person._waitTime);
}

// `increment` is zero or negative. With 4 earned and 13 lost, losing 1 more makes the total -10
// and ends the level.
void Score_Manager::ApplyLoss(int increment) {
    _pointsLost += increment;
    RaiseTotalPoints();
    if (TotalScore() <= LosingScore) EndGame();
}

void Score_Manager::VIPArrived() {
    // Arrivals are capped at the number spawned, so a repeated report cannot push the count past
    // it.
    if (_VIPArrived < _VIPSpawned) ++_VIPArrived;
    RaiseVIPIncremented();
}

void Score_Manager::AddVIP() {
    ++_VIPDelivered;
    if ((_VIPDelivered == 1 || _VIPDelivered == 2) && _am) _am->Janitor(1);
    RaiseVIPIncremented();
    // The third delivery ends the level whatever the score; EndGame decides whether that is a win.
    if (_VIPDelivered >= VIPsToWin && !_gameIsOver) EndGame();
}

void Score_Manager::AddDespawnedVIP(int floor) {
    // Turns a floor number into an index into spawnPoints: floor 7 with a lowest play floor of 5
    // gives 2.
    _VIPSpawnFloor = floor - (_gfm ? _gfm->floorsThru.x : 0);
    ++_VIPDespawned;
}

// A total of 0 or less is a failure, even with all VIPs delivered. The flag is set before the
// events go out, so subscribers that ask IsGameOver get true, and the derived level's hook runs
// last.
void Score_Manager::EndGame() {
    if (_am) _am->EndGameMute();
    if (TotalScore() <= 0) {
        StartCoroutine(FailSound());
    } else if (_am) {
        _am->PlayLevelSucceed();
    }
    _gameIsOver = true;
    RaiseTotalPoints();
    GameEnd.Raise(this, GameEndEventArgs{true, false, TotalScore()});
    ExtraEndFunctions();
}

// Repeats the failure sound for as long as the audio manager exists.
Routine Score_Manager::FailSound() {
    while (_am) {
        _am->PlayLevelFail();
        co_await WaitForSeconds{FailSoundRepeat};
    }
}

void Score_Manager::EndGameLevel10() {
    RaiseTotalPoints();
    GameEnd.Raise(this, GameEndEventArgs{true, true, TotalScore()});
}

void Score_Manager::PauseGame(bool t) {
    if (_gameIsOver) return;
    if (t) {
        if (_am) _am->PauseNoise();
        Time::SetTimeScale(0);
    } else {
        if (_am) _am->PlayNoise();
        Time::SetTimeScale(1);
    }
    GamePause.Raise(this, GamePauseEventArgs{t, false});
}

// Stops time without the pause sound and marks the event with onAppClose. Play resumes through
// PauseGame(false).
void Score_Manager::PauseGameOnAppClose() {
    if (_gameIsOver) return;
    Time::SetTimeScale(0);
    GamePause.Raise(this, GamePauseEventArgs{true, true});
}

void Score_Manager::RaiseTotalPoints() { TotalPoints.Raise(this, TotalPointsEventArgs{_pointsEarned, _pointsLost}); }

void Score_Manager::RaiseVIPIncremented() {
    VIPIncremented.Raise(this, VIPIncrementedEventArgs{_VIPArrived, _VIPDelivered});
}
