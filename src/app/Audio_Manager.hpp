#pragma once
#include <memory>
#include <string>
#include <vector>

#include "app/Saved_Progress.hpp"
#include "platform/core/Component.hpp"
#include "platform/core/Ref.hpp"
#include "platform/core/Routine.hpp"
#include "platform/core/Template.hpp"
#include "platform/math/AnimationCurve.hpp"

class App_Manager;
class AudioMixer;
class UIImage;

// The sound manager on a scene's manager object: applies the music and effects
// switches (saved as "MuteMusic" and "MuteSFX") to the mixer when the scene
// starts, toggles them, fades a level's music and effects out at its end, and
// asks the next scene to restart the music. Base of the scenes' cue managers.
class Audio_Manager : public Component {
public:
    // The mixer's exposed volumes, in decibels.
    static constexpr const char* MusicParameter = "musicVolume";
    static constexpr const char* InGameParameter = "inGameVolume";
    static constexpr const char* MenuParameter = "menuVolume";
    static constexpr const char* EndGameParameter = "endGameVolume";
    static constexpr float Full = 0;
    static constexpr float Silent = -80;
    static constexpr float FadeSpeed = 0.25f;  // progress per second: four seconds

    std::shared_ptr<AudioMixer> _audioMixer;
    std::vector<Ref<UIImage>> _audioDoNots;  // the marks "music off" (0) and "effects off" (1)
    AnimationCurve _curve;                   // end-of-level fade-out; clamped to 0..1

    void MuteMusic();
    void MuteSFX();
    void EndGameMute();
    // On restarting a level or leaving the tutorial: a level that is over gets fresh music.
    void RestartMusic();
    // On leaving a level for the menu.
    void ExitLevelRestartMusic();

protected:
    void Start() override;
    // A copy of the cue's template, its source's pitch multiplied by `pitchFactor`.
    void PlayCue(const Template& cue, float pitchFactor = 1);

private:
    // The key is taken by value: the routine outlives the caller's temporary.
    Routine FadeOut(Saved_Progress::BoolKey muteKey, const char* parameter);
    void SetVolume(const char* parameter, bool muted);
    void SetEffectsVolume(bool muted);
    void ShowMark(size_t mark, bool shown);

    Ref<App_Manager> _ap;
};
