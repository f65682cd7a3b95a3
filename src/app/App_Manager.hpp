#pragma once
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/math/AnimationCurve.hpp"
#include "platform/service/GameService.hpp"

class AudioSource;

// The one object that lives for the whole run (tag "GameHasStarted"): music and
// the two layers of city ambience, the game-service sign-in, the achievements
// earned during a level and their report at its end, the leaderboards by
// building, and the flags that link scenes. An application pause or loss of
// focus pauses the running level.
class App_Manager : public Component {
public:
    static constexpr int AchievementCount = 8;

    // The first manager created in this run; null until then.
    static App_Manager* instance();

    Ref<AudioSource> _lowerCityScape;
    Ref<AudioSource> _higherCityScape;
    Ref<AudioSource> _music;
    std::vector<std::shared_ptr<const AudioClip>> _tracks;  // by track number: 0 the menu, n building n
    std::vector<float> _trackVolume;                        // parallel to _tracks
    AnimationCurve _curve;                                  // ambience cross-fade; clamped to 0..1
    float musicVolume = 0;                                  // the present track's full volume
    float oriLowerVolume = 0;
    float oriHigherVolume = 0;
    bool LevelUpPlay = false;                    // a new highest building was finished: the menu glides to the next one
    bool ResetMusic = false;                     // the next scene restarts the music with its own track
    std::vector<std::string> _GPLeaderboardIDs;  // by building, build index 1 at 0

    App_Manager();

    // Remembers the achievement for the end of the level; nothing is sent yet.
    void LogAchievement(int achievementID);
    // Reports every achievement logged since the last report, in the order logged.
    void DisplayAchievement();
    void RestartMusic(int track);
    // 0..1 of the present track's full volume.
    void MusicVolume(float volume);
    void LevelUpAnimation(bool t) { LevelUpPlay = t; }
    // Cross-fades the ambience toward building `level` at `speed` progress per second.
    void AdjustCityscapeLevel(int level, float speed);

    void OnApplicationPause(bool paused) override;
    void OnApplicationFocus(bool focused) override;

protected:
    void Awake() override;
    void Start() override;

private:
    Routine AdjustCityscape(int level, float speed);
    void PauseGame();
    static void ProcessAuthentication(SignInStatus) {}

    std::vector<int> _loggedAchievements;
    std::vector<std::string> _GPAchievementIDs;  // by achievement number
};
