#include "app/App_Manager.hpp"

#include <algorithm>
#include <cmath>

#include "app/GPGSIds.hpp"
#include "app/GameServiceClient.hpp"
#include "app/ProgressStore.hpp"
#include "app/Saved_Progress.hpp"
#include "level/Score_Manager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/save/SaveStore.hpp"

namespace {
// The run's first manager. Kept by the engine, so each run (and each test) has its own.
struct FirstManager : EngineService {
    explicit FirstManager(Engine&) {}
    Ref<App_Manager> manager;
};

// The ambience mix is laid out for buildings 1 to 10 and the credits (11); an
// edited save must not give a source a negative volume.
constexpr int FirstMixLevel = 1;
constexpr int LastMixLevel = 11;

float LowerCityShare(int level) { return (12 - level) * 0.1f; }
float HigherCityShare(int level) { return level * 0.1f; }
}  // namespace

App_Manager* App_Manager::instance() { return Engine::current().Service<FirstManager>().manager.get(); }

App_Manager::App_Manager() {
    for (auto id : GPGSIds::Leaderboards) _GPLeaderboardIDs.emplace_back(id);
    for (auto id : GPGSIds::Achievements) _GPAchievementIDs.emplace_back(id);
}

void App_Manager::Awake() {
    auto& first = Engine::current().Service<FirstManager>().manager;
    if (first) {
        // A scene loaded again brings a second copy; the first one stays. Inactive at
        // once, so the copy's music never starts over the first one's.
        gameObject()->SetActive(false);
        Object::Destroy(gameObject());
        return;
    }
    first = this;
    Object::DontDestroyOnLoad(gameObject());
    oriHigherVolume = _higherCityScape ? _higherCityScape->volume : 0;
    oriLowerVolume = _lowerCityScape ? _lowerCityScape->volume : 0;
    musicVolume = _music ? _music->volume : 0;
    const SaveStore* save = Engine::current().Service<ProgressStore>().store();
    const auto key = Saved_Progress::ActiveScene();
    const int a = std::clamp(save ? Saved_Progress::Load(*save, key) : key.fallback, FirstMixLevel, LastMixLevel);
    if (_lowerCityScape) _lowerCityScape->volume = oriLowerVolume * LowerCityShare(a);
    if (_higherCityScape) _higherCityScape->volume = oriHigherVolume * HigherCityShare(a);
}

void App_Manager::Start() {
    if (GameService* service = Engine::current().Service<GameServiceClient>().service())
        service->Authenticate(&App_Manager::ProcessAuthentication);
}

void App_Manager::LogAchievement(int achievementID) {
    if (achievementID < 0 || achievementID >= AchievementCount) return;
    if (std::find(_loggedAchievements.begin(), _loggedAchievements.end(), achievementID) != _loggedAchievements.end())
        return;
    _loggedAchievements.push_back(achievementID);
}

void App_Manager::DisplayAchievement() {
    // Without a game service the reports simply fail, as they do without sign-in.
    if (GameService* service = Engine::current().Service<GameServiceClient>().service())
        for (int n : _loggedAchievements) service->ReportProgress(_GPAchievementIDs[n], 100.0, [](bool) {});
    _loggedAchievements = {};
}

void App_Manager::RestartMusic(int track) {
    ResetMusic = false;
    // A track the scene values lack keeps the present music rather than silence it.
    if (!_music || track < 0 || track >= static_cast<int>(std::min(_tracks.size(), _trackVolume.size()))) return;
    _music->Stop();
    _music->clip = _tracks[track];
    _music->volume = musicVolume = _trackVolume[track];
    _music->Play();
}

void App_Manager::MusicVolume(float volume) {
    if (_music) _music->volume = musicVolume * volume;
}

void App_Manager::AdjustCityscapeLevel(int level, float speed) { StartCoroutine(AdjustCityscape(level, speed)); }

Routine App_Manager::AdjustCityscape(int level, float speed) {
    float progress = 0;
    const float startLow = _lowerCityScape ? _lowerCityScape->volume : 0;
    const float startHigh = _higherCityScape ? _higherCityScape->volume : 0;
    level = std::clamp(level, FirstMixLevel, LastMixLevel);
    const float targetHigh = oriHigherVolume * HigherCityShare(level);
    const float targetLow = oriLowerVolume * LowerCityShare(level);
    // A fade that cannot advance would hold the old mix for ever against every later
    // fade, so a speed of 0 or less changes the mix at once.
    const bool instant = !(speed > 0);
    while (progress != 1) {
        progress = instant ? 1.0f : Mathf::MoveTowards(progress, 1.0f, speed * Time::unscaledDeltaTime());
        const float e = Mathf::Clamp01(_curve.Evaluate(progress));
        if (_lowerCityScape) _lowerCityScape->volume = startLow + (targetLow - startLow) * e;
        if (_higherCityScape) _higherCityScape->volume = startHigh + (targetHigh - startHigh) * e;
        co_await NextFrame{};
    }
}

void App_Manager::OnApplicationPause(bool paused) {
    if (paused) PauseGame();
}

void App_Manager::OnApplicationFocus(bool focused) {
    if (!focused) PauseGame();
}

void App_Manager::PauseGame() {
    if (instance() != this) return;  // a copy on its way out
    GameObject* manager = GameObject::FindWithTag("GameManager");
    if (auto* level = manager ? manager->GetComponent<Score_Manager>() : nullptr) level->PauseGameOnAppClose();
}
