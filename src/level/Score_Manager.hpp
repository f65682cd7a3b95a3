#pragma once
#include <vector>

#include "level/LevelEventArgs.hpp"
#include "level/LevelFigures.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Event.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/Template.hpp"
#include "platform/math/AnimationCurve.hpp"
#include "platform/math/Vector2.hpp"
#include "platform/math/Vector3.hpp"

class Elevator_Controller;
class GameObject;
class Global_Floor_Manager;
class In_Game_Audio_Manager;
class NPC;

// The level manager, on the object tagged "GameManager": opens the level with a
// camera move, spawns passengers and VIPs, keeps the score and the VIP counts,
// pauses and ends the level, and tells the rest of the level through five events.
// The final level and the tutorial derive from it.
class Score_Manager : public Component {
public:
    // Whole seconds drawn in [x, y - 1].
    struct SecondsRange {
        int x = 0;
        int y = 1;
    };

    SecondsRange timeBetweenSpawns{3, 15};
    SecondsRange timeBetweenVIPSpawns{25, 35};
    std::vector<Template> NPC;  // ordinary passenger kinds; the last is the level's first passenger
    std::vector<Template> NPCBucket;
    std::vector<Ref<GameObject>> SpawnPointBucket;
    Template VIP;
    Template Score;                            // floating points text (literal)
    Template Notification;                     // floating notice (a "PlayTable" entry)
    std::vector<Ref<GameObject>> spawnPoints;  // one per floor of the play range, lowest first
    std::vector<int> spawnFrequency;           // parallel to spawnPoints
    Vector2 CameraValues{3.15f, 13.0f};        // x: camera's local x, y: orthographic size
    bool FirstNPC = true;
    std::vector<int> deliveredAtAGo;                        // per car, since it was last sent
    std::vector<Ref<Elevator_Controller>> elevatorsInPlay;  // parallel to deliveredAtAGo
    AnimationCurve _curve;                                  // opening camera move; must reach exactly 1 at 1
    float _speed = 1;                                       // progress per second of the opening camera move

    Event<VIPIncrementedEventArgs> VIPIncremented;
    Event<GameEndEventArgs> GameEnd;
    Event<GamePauseEventArgs> GamePause;
    Event<CameraZoomEventArgs> CameraZoom;
    Event<TotalPointsEventArgs> TotalPoints;

    // Above this width / height the view is centred on the rig instead of the scene's
    // offset, at least WideViewSize high: never lower than the scene's portrait view, which
    // is made to show every play floor clear of the interface (a wide window's interface
    // takes the same share of its height).
    static constexpr float WideAspect = 0.65f;
    static constexpr float WideViewSize = 16.0f;

    virtual void AddVIP();
    virtual void AddPassenger(::NPC* person, Vector3 position, Elevator_Controller* car, bool speedBonus);

    void LosePoints(int increment, LevelFigures::Loss cause = LevelFigures::Loss::GivingUp);
    void LosePointsFromCrowding(int increment);
    // A passenger ran out of patience and leaves (its points go through LosePoints).
    void PassengerGaveUp(const ::NPC& person);
    const LevelFigures& figures() const { return _figures; }
    int score() const { return TotalScore(); }
    void VIPArrived();
    void AddDespawnedVIP(int floor);
    void ResetDeliveryCount(Elevator_Controller* car);
    void PauseGame(bool t);
    void PauseGameOnAppClose();
    bool IsGameOver() const { return _gameIsOver; }
    // Over, and nothing of the ending left to play (the final level's closing sequence).
    virtual bool EndingOver() const { return _gameIsOver; }
    bool IsFinalVIP() const { return _VIPSpawned > 2; }

protected:
    void Start() override;

    virtual Routine SpawnNPCs();
    virtual Routine SpawnVIPs();
    virtual void RefillSpawnBucket();
    virtual void ExtraEndFunctions() {}

    int TotalScore() const { return _pointsEarned + _pointsLost; }
    void EndGame();
    void EndGameLevel10();
    void AdjustCamera(float orthoSizeNow, float ori);
    void SpawnAnNPC();
    // The VIP template at a spawn point (clamped into the list); null if none was made.
    GameObject* SpawnVIPAt(int spawnPoint);

    bool _gameIsOver = false;
    int _VIPSpawned = 0;
    int _VIPDelivered = 0;
    int _VIPDespawned = 0;
    int _VIPArrived = 0;
    int _VIPSpawnFloor = 0;
    int _pointsEarned = 0;
    int _pointsLost = 0;
    LevelFigures _figures;
    Ref<In_Game_Audio_Manager> _am;
    Ref<Global_Floor_Manager> _gfm;

private:
    Routine MoveCameraIn();
    Routine FailSound();
    void DeliveryCount(int car);
    void ApplyLoss(int increment);
    void RaiseTotalPoints();
    void RaiseVIPIncremented();
};
