/*
 * Turns the two saved mute switches into mixer volumes and marks. Start reads the switches, sets
 * the mixer and, on a level's manager, finds the App_Manager that later calls use to ask for fresh
 * music. That request is a flag on the App_Manager, which the next level's Start answers by
 * restarting the track. The toggles read the store, change mark and mixer, then save the opposite
 * value.
 */
#include "app/Audio_Manager.hpp"

#include "app/App_Manager.hpp"
#include "app/ProgressStore.hpp"
#include "app/Saved_Progress.hpp"
#include "level/Score_Manager.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "platform/core/SceneManager.hpp"
#include "platform/core/Time.hpp"
#include "platform/math/Mathf.hpp"
#include "platform/save/SaveStore.hpp"
#include "platform/ui/UIImage.hpp"

namespace {
SaveStore* Store() { return Engine::current().Service<ProgressStore>().store(); }

// A run without a save store plays unmuted.
bool Muted(const Saved_Progress::BoolKey& key) {
    const SaveStore* save = Store();
    return save ? Saved_Progress::Load(*save, key) : key.fallback;
}
}  // namespace

void Audio_Manager::Start() {
    const bool mm = Muted(Saved_Progress::MuteMusic());
    const bool fx = Muted(Saved_Progress::MuteSFX());
    if (_audioDoNots.size() >= 2) {
        ShowMark(0, mm);
        ShowMark(1, fx);
    }
    SetVolume(MusicParameter, mm);
    SetEffectsVolume(fx);
    // Without a Score_Manager beside it the component stops here, so _ap stays unset and the music
    // requests below do nothing.
    if (!GetComponent<Score_Manager>()) return;
    GameObject* app = GameObject::FindWithTag("GameHasStarted");
    _ap = app ? app->GetComponent<App_Manager>() : nullptr;
    // The scene's index serves as the track number, and App_Manager::RestartMusic clears the flag.
    if (_ap && _ap->ResetMusic) _ap->RestartMusic(Scenes::ActiveSceneIndex());
}

// The switches read the saved state on every press, so without a store they have nothing to toggle.
void Audio_Manager::MuteMusic() {
    SaveStore* save = Store();
    if (!save) return;
    const bool m = Saved_Progress::Load(*save, Saved_Progress::MuteMusic());
    ShowMark(0, !m);
    SetVolume(MusicParameter, !m);
    Saved_Progress::Save(*save, Saved_Progress::MuteMusic(), !m);
}

void Audio_Manager::MuteSFX() {
    SaveStore* save = Store();
    if (!save) return;
    const bool f = Saved_Progress::Load(*save, Saved_Progress::MuteSFX());
    ShowMark(1, !f);
    SetEffectsVolume(!f);
    Saved_Progress::Save(*save, Saved_Progress::MuteSFX(), !f);
}

// The menu and end-game volumes are left alone, so sounds on them stay audible after the fade.
void Audio_Manager::EndGameMute() {
    StartCoroutine(FadeOut(Saved_Progress::MuteSFX(), InGameParameter));
    StartCoroutine(FadeOut(Saved_Progress::MuteMusic(), MusicParameter));
}

Routine Audio_Manager::FadeOut(Saved_Progress::BoolKey muteKey, const char* parameter) {
    if (Muted(muteKey)) co_return;  // already silent
    float p = 0;
    while (p < 1) {
        // Unscaled time keeps the fade moving while the game's time scale is 0.
        p = Mathf::MoveTowards(p, 1.0f, FadeSpeed * Time::unscaledDeltaTime());
        // The curve scales the decibels, not the loudness: a value of 0.5 gives -40.
        if (_audioMixer) _audioMixer->SetFloat(parameter, Silent * Mathf::Clamp01(_curve.Evaluate(p)));
        co_await NextFrame{};
    }
}

void Audio_Manager::RestartMusic() {
    auto* level = GetComponent<Score_Manager>();
    if (level && level->IsGameOver() && _ap) _ap->ResetMusic = true;
}

void Audio_Manager::ExitLevelRestartMusic() {
    if (_ap) _ap->ResetMusic = true;
}

void Audio_Manager::PlayCue(const Template& cue, float pitchFactor) {
    GameObject* copy = Object::Instantiate(cue, transform().position());
    // Multiplying keeps the template's own pitch: 1.2 with a factor of 0.5 plays at 0.6.
    if (auto* source = copy ? copy->GetComponent<AudioSource>() : nullptr) source->pitch *= pitchFactor;
}

void Audio_Manager::SetVolume(const char* parameter, bool muted) {
    if (_audioMixer) _audioMixer->SetFloat(parameter, muted ? Silent : Full);
}

void Audio_Manager::SetEffectsVolume(bool muted) {
    for (const char* parameter : {InGameParameter, MenuParameter, EndGameParameter}) SetVolume(parameter, muted);
}

void Audio_Manager::ShowMark(size_t mark, bool shown) {
    if (mark < _audioDoNots.size() && _audioDoNots[mark]) _audioDoNots[mark]->SetEnabled(shown);
}
