/*
 * Moves a camera rig between the building positions and keeps the menu's state: position, highest
 * level and theme. Go changes _sceneNumber at once, tells the card and the colours, and starts the
 * glide; other components follow through events. _goHappening is the shared gate: moves and
 * loading set it and are refused while it is set. After a move Done clears it, and ResetSequence
 * clears its own. Progress is read from and written to the save store as it is needed.
 */
#include "menu/Main_Scene_Manager.hpp"

#include <algorithm>
#include <cmath>
#include <limits>

#include "app/App_Manager.hpp"
#include "app/GameServiceClient.hpp"
#include "app/Main_Scene_Audio_Manager.hpp"
#include "app/ProgressStore.hpp"
#include "app/ReplayShelf.hpp"
#include "app/Saved_Progress.hpp"
#include "menu/Colour_Assigner_Main_Screen.hpp"
#include "menu/Selection_Card_Canvas_Manager.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/math/Quaternion.hpp"
#include "platform/save/SaveStore.hpp"
#include "platform/service/GameService.hpp"
#include "platform/ui/UIButton.hpp"

namespace {
constexpr float Tilt = 15;             // the rig looks down on the buildings this much
constexpr float DragFollowShare = 15;  // a short drag moves the rig by its travel over this
constexpr float LevelUpMultiplier = 0.4f;
constexpr float PlayerMultiplier = 1;
constexpr int64_t TicksPerDay = 864'000'000'000;
constexpr int ReviewFromBuilding = 5;
constexpr double ReviewAfterDays = 7;

SaveStore* Store() { return Engine::current().Service<ProgressStore>().store(); }

// A run without a save store reads every key's default and writes nothing.
template <class K>
auto Load(const K& key) {
    const SaveStore* store = Store();
    return store ? Saved_Progress::Load(*store, key) : key.fallback;
}
template <class K, class V>
void Save(const K& key, V value) {
    if (SaveStore* store = Store()) Saved_Progress::Save(*store, key, value);
}

GameService* Service() { return Engine::current().Service<GameServiceClient>().service(); }
}  // namespace

void Main_Scene_Manager::Start() {
    GameObject* app = GameObject::FindWithTag("GameHasStarted");
    _ap = app ? app->GetComponent<App_Manager>() : nullptr;
    // An edited save may name any number: no frontier beyond the credits, and the menu
    // always opens on a building.
    _highestLevel = std::clamp(Load(Saved_Progress::HighestLevel()), 0, LastBuilding);
    _sceneNumber = std::clamp(Load(Saved_Progress::ActiveScene()), 1, LastBuilding);
    _colourTheme = Load(Saved_Progress::Theme());

    MoveRig(_liftPositions[_sceneNumber]);
    StartCoroutine(RotateBuilding());
    if (_sccm) _sccm->RetrieveLevelData(_sceneNumber);
    LevelIsntLocked(true, 0, _sceneNumber == LastBuilding);

    ToggleButtons();
    _msam = GetComponent<Main_Scene_Audio_Manager>();
    _cams = GetComponent<Colour_Assigner_Main_Screen>();

    if (_ap && _ap->ResetMusic) _ap->RestartMusic(0);
    if (_ap && _ap->LevelUpPlay) {
        // Raised before Go so the panels are hidden when the glide starts; GoSeqeuence raises it
        // again with true on arrival.
        OpeningAnimation.Raise(this, {false, Unlocked(), _sceneNumber == LastBuilding});
        Go(true, LevelUpMultiplier);
        // Cleared so the same win isn't played again on a later visit.
        _ap->LevelUpPlay = false;
    }
    ChangeTheme.Raise(this, {_colourTheme});
    StartCoroutine(StoreReviewCheck());
}

// The highest position the player may go to: a _highestLevel of 3 gives 4. With 0 it stays 0,
// below building 1, so Go refuses to move up from there.
int Main_Scene_Manager::HighestLevel() const { return _highestLevel == 0 ? 0 : _highestLevel + 1; }

int Main_Scene_Manager::TotalStars() const {
    int sum = 0;
    for (size_t k = 1; k <= StarsRequired.size(); ++k) sum += Load(Saved_Progress::Stars(static_cast<int>(k)));
    return sum;
}

// Only the building at HighestLevel() is put to the star test; the ones below it and the credits
// count as open. With _highestLevel 3, building 4 is tested against StarsRequired[3]. With 0,
// building 1 is open without a test, since HighestLevel() is then 0. Listeners are told only when
// called is true.
bool Main_Scene_Manager::LevelIsntLocked(bool called, float multiplier, bool CreditScene) {
    const int n = _sceneNumber;
    if (n == CreditsPosition || n != HighestLevel()) {
        if (called && n != CreditsPosition) LevelLocked.Raise(this, {true, CreditScene, multiplier});
        return true;
    }
    const int sum = TotalStars();
    // A stars table shorter than the buildings locks what it does not list.
    const bool listed = _highestLevel >= 0 && _highestLevel < static_cast<int>(StarsRequired.size());
    const int required = listed ? StarsRequired[_highestLevel] : std::numeric_limits<int>::max();
    if (called) LevelLocked.Raise(this, {sum >= required, CreditScene, multiplier});
    _starsNeeded = listed ? required - sum : 0;
    return sum >= required;
}

void Main_Scene_Manager::ToggleButtons() {
    // Up greys out at the frontier. The raw value plus one is used because HighestLevel() gives 0
    // on a fresh save, where the frontier is 1.
    if (_buttons.size() > 0 && _buttons[0]) _buttons[0]->interactable = _sceneNumber != _highestLevel + 1;
    if (_buttons.size() > 1 && _buttons[1]) _buttons[1]->interactable = _sceneNumber != 1;
}

void Main_Scene_Manager::GoButton(bool up) {
    if (_goHappening) return;
    if (_msam) up ? _msam->PlayUpSound() : _msam->PlayDownSound();
    Go(up, PlayerMultiplier);
}

void Main_Scene_Manager::Go(bool up, float multiplier) {
    if (!_goHappening) {
        _goHappening = true;
        // Up stops at the frontier and down at building 1. A refused move must open the gate
        // again, as no animation follows it.
        if (up ? _sceneNumber >= HighestLevel() : _sceneNumber < 2) {
            _goHappening = false;
        } else {
            // Changed before the glide, so the calls below work with the destination.
            _sceneNumber += up ? 1 : -1;
            if (_sccm) _sccm->SCCM_Vanish(_sceneNumber, up, multiplier);
            if (up && _sceneNumber == CreditsPosition) OpenCredits.Raise(this, {true, multiplier});
            if (!up && _sceneNumber == LastBuilding) OpenCredits.Raise(this, {false, multiplier});
            if (_cams) _cams->TransitionColour(multiplier, up ? _sceneNumber - 1 : _sceneNumber + 1, _sceneNumber);
            StartCoroutine(GoSeqeuence(multiplier));
            if (_ap) _ap->AdjustCityscapeLevel(_sceneNumber, _speed * multiplier);
            // The level-up glide passes false: no lock event goes out, and the panels return
            // through OpeningAnimation instead.
            if (up)
                LevelIsntLocked(multiplier == PlayerMultiplier && _sceneNumber <= LastBuilding, multiplier,
                                _sceneNumber == CreditsPosition);
            else
                LevelIsntLocked(true, multiplier, _sceneNumber == LastBuilding);
        }
    }
    ToggleButtons();
}

float Main_Scene_Manager::RigHeight() const { return _cameraParent ? _cameraParent->transform().position().y : 0; }

void Main_Scene_Manager::MoveRig(float height) {
    if (_cameraParent) _cameraParent->transform().SetPosition({0, height, 0});
}

Routine Main_Scene_Manager::GoSeqeuence(float multiplier) {
    if (multiplier != PlayerMultiplier) co_await WaitForSeconds{1};
    _current = 0;
    const float start = RigHeight();
    for (;;) {
        const float target = _liftPositions[_sceneNumber];
        if (RigHeight() == target) break;
        // _current runs from 0 to 1 at _speed times the multiplier per second, so at 0.4 it takes
        // 2.5 times as long as in a player's move. Unscaled time keeps it going when the time
        // scale is 0.
        _current = Mathf::MoveTowards(_current, 1.0f, _speed * Time::unscaledDeltaTime() * multiplier);
        MoveRig(start + (target - start) * Mathf::Clamp01(_curve.Evaluate(_current)));
        co_await NextFrame{};
    }
    // The credits are not stored, so the saved position stays on a building.
    if (_sceneNumber <= LastBuilding) Save(Saved_Progress::ActiveScene(), _sceneNumber);
    if (multiplier != PlayerMultiplier)
        OpeningAnimation.Raise(this, {true, Unlocked(), _sceneNumber == CreditsPosition});
}

void Main_Scene_Manager::Drag(float amount) {
    if (_goHappening) return;
    // A short drag aims at amount / 15 below the present height, so 3 aims 0.2 lower, with the
    // step capped at Time::deltaTime() per call. A longer drag becomes a whole move: positive goes
    // down, negative up.
    if (std::fabs(amount) < _swipeThresholdDistance) {
        const float height = RigHeight();
        MoveRig(Mathf::MoveTowards(height, height - amount / DragFollowShare, Time::deltaTime()));
    } else if (amount > 0) {
        Go(false, PlayerMultiplier);
    } else {
        Go(true, PlayerMultiplier);
    }
}

void Main_Scene_Manager::ResetAnimation() {
    if (_goHappening) return;
    _goHappening = true;
    StartCoroutine(ResetSequence());
}

// Takes the rig back to the current building from wherever a drag left it, along the same curve as
// a move. No card moves with it, so it opens the gate itself.
Routine Main_Scene_Manager::ResetSequence() {
    _current = 0;
    const float start = RigHeight();
    for (;;) {
        const float target = _liftPositions[_sceneNumber];
        if (RigHeight() == target) break;
        _current = Mathf::MoveTowards(_current, 1.0f, _speed * Time::unscaledDeltaTime());
        MoveRig(start + (target - start) * Mathf::Clamp01(_curve.Evaluate(_current)));
        co_await NextFrame{};
    }
    _goHappening = false;
    ToggleButtons();
}

void Main_Scene_Manager::Done() {
    _goHappening = false;
    ToggleButtons();
}

// Spins the rig until LoadLevel sets playAnimationStart; it then stops writing the rotation, which
// LoadLevel takes over from the last _heading.
Routine Main_Scene_Manager::RotateBuilding() {
    _heading = _liftRotations[_sceneNumber];
    while (!playAnimationStart) {
        if (_cameraParent) _cameraParent->transform().SetLocalRotation(Quaternion::Euler(Tilt, _heading, 0));
        _heading += Time::deltaTime() * _rotationSpeed;
        co_await NextFrame{};
    }
}

void Main_Scene_Manager::LoadScene() {
    if (_goHappening) return;
    _goHappening = true;
    // LoadLevel counts in scaled time, which would stand still at a time scale of 0.
    Time::SetTimeScale(1);
    StartCoroutine(LoadLevel());
}

Routine Main_Scene_Manager::LoadLevel() {
    if (_msam) {
        _msam->PlayEnterSound();
        _msam->MenuPress();
    }
    if (_ap) _ap->ResetMusic = true;
    playAnimationStart = true;
    float timer = 0;
    // Brings the heading into 0 to 360: fmod keeps the sign, so -30 needs the added 360 to become
    // 330, and the outer fmod takes 30 + 360 back to 30.
    const float a = std::fmod(std::fmod(_heading, 360.0f) + 360.0f, 360.0f);
    float heading = a;
    float target = _liftRotations[_sceneNumber];
    // Picks the shorter way round. From 350 to 90 the target becomes 450 and the sweep 100; from
    // 10 to 300 the sweep of 290 becomes -70.
    if (a > target) target += 360;
    float sweep = target - a;
    if (sweep > 180) sweep -= 360;
    // The turn and the music fade share one second: sweep is the whole turn, used here as degrees
    // per second.
    while (timer <= 1) {
        // Positive sweeps stop at the target; a negative one turns back the short way without a stop.
        heading = sweep > 0 ? Mathf::MoveTowards(heading, target, sweep * Time::deltaTime())
                            : heading + sweep * Time::deltaTime();
        if (_cameraParent) _cameraParent->transform().SetLocalRotation(Quaternion::Euler(Tilt, heading, 0));
        if (_ap) _ap->MusicVolume(1 - timer);
        timer += Time::deltaTime();
        co_await NextFrame{};
    }
    Scenes::LoadScene(_sceneNumber);
}

void Main_Scene_Manager::LoadTutorial() {
    if (_goHappening) return;
    if (_msam) _msam->MenuPress();
    _goHappening = true;
    Scenes::LoadScene("Tutorial");
}

void Main_Scene_Manager::Locked() {
    if (_msam) _msam->PlayLockedSound();
    Alert.Raise(this, {_starsNeeded});
}

void Main_Scene_Manager::ToggleOptions(bool on) {
    if (!_goHappening) OptionsSelect.Raise(this, {on, Unlocked()});
    if (_msam) on ? _msam->PlayOpenOptionsSound() : _msam->PlayCloseOptionsSounds();
}

void Main_Scene_Manager::ChangeColourTheme() {
    if (_msam) _msam->MenuPress();
    // Steps from -1 up to _highestLevel + 1 and wraps: with 3, theme 4 is followed by -1. With
    // _highestLevel at LastBuilding the wrap comes one step earlier, after LastBuilding.
    const int next = (_colourTheme > _highestLevel || (_colourTheme >= LastBuilding && _highestLevel == LastBuilding))
                         ? -1
                         : _colourTheme + 1;
    _colourTheme = next;
    if (_cams) _cams->ThemeChangeColour(next, _sceneNumber);
    Save(Saved_Progress::Theme(), next);
    ChangeTheme.Raise(this, {next});
}

void Main_Scene_Manager::ToggleResetButtons(bool reset) {
    if (_msam) _msam->MenuPress();
    ResetGame.Raise(this, {reset});
}

void Main_Scene_Manager::DeleteSaveFile() {
    if (_msam) _msam->MenuPress();
    if (SaveStore* store = Store()) {
        // Read before DeleteAll, which would wipe them; the player's mute choices outlive the
        // reset.
        const bool music = Saved_Progress::Load(*store, Saved_Progress::MuteMusic());
        const bool sfx = Saved_Progress::Load(*store, Saved_Progress::MuteSFX());
        // One replacement of the file: a crash leaves the old progress or the reset one.
        SaveStore::Batch reset(*store);
        store->DeleteAll();
        Saved_Progress::Save(*store, Saved_Progress::MuteMusic(), music);
        Saved_Progress::Save(*store, Saved_Progress::MuteSFX(), sfx);
        Engine::current().Service<ReplayShelf>().DeleteAll();  // the replays go with the progress
    }
    if (_ap) _ap->RestartMusic(0);
    _goHappening = true;  // nothing moves while the start screen loads
    Scenes::LoadScene("Starting_Scene");
}

void Main_Scene_Manager::QuitGame() { Application::Quit(); }

void Main_Scene_Manager::OpenLeaderboard() {
    if (_goHappening) return;
    if (_msam) _msam->MenuPress();
    GameService* service = Service();
    const int index = _sceneNumber - 1;
    // The credits have no leaderboard of their own.
    if (service && _ap && index >= 0 && index < static_cast<int>(_ap->_GPLeaderboardIDs.size()))
        service->ShowLeaderboardUI(_ap->_GPLeaderboardIDs[index]);
}

void Main_Scene_Manager::OpenLeaderboardAll() {
    if (_msam) _msam->MenuPress();
    if (GameService* service = Service()) service->ShowAllLeaderboardsUI();
}

void Main_Scene_Manager::OpenAchievements() {
    if (_msam) _msam->MenuPress();
    if (GameService* service = Service()) service->ShowAchievementsUI();
}

int Main_Scene_Manager::StarsRequiredVisual() const {
    // For building 4 this is entry 3, the same one the lock test uses when building 4 is the
    // frontier; outside the table the result is 0.
    const int index = _sceneNumber - 1;
    return index >= 0 && index < static_cast<int>(StarsRequired.size()) ? StarsRequired[index] : 0;
}

// Moves the saved request state from 0 to 1 to 2. Reaching 1 stores the time, and a visit more
// than 7 days later, say 8, sets 2. A visit after 5 days changes nothing, so the count goes on
// from the stored time.
Routine Main_Scene_Manager::StoreReviewCheck() {
    while (_goHappening) co_await NextFrame{};
    const int64_t now = Time::UtcNowTicks();
    int64_t last = now;
    const SaveStore* store = Store();
    if (store && store->HasKey(Saved_Progress::LastOpenedTicks(now).name))
        last = Load(Saved_Progress::LastOpenedTicks(now));
    else
        Save(Saved_Progress::LastOpenedTicks(now), now);
    const double days = static_cast<double>(now - last) / static_cast<double>(TicksPerDay);
    if (_highestLevel < ReviewFromBuilding) co_return;
    const int r = Load(Saved_Progress::RequestForReview());
    const ProgressStore::Batch both(Engine::current().Service<ProgressStore>());  // the two keys change together
    if (r == 0) {
        Save(Saved_Progress::LastOpenedTicks(now), now);
        Save(Saved_Progress::RequestForReview(), 1);
    } else if (days > ReviewAfterDays && r == 1) {
        Save(Saved_Progress::RequestForReview(), 2);
        Save(Saved_Progress::LastOpenedTicks(now), now);
    }
}
