/*
 * Fills the audio manager of a scene's manager object with its sound cues: the full set for a
 * level, or a single button press for the start screen. Both paths fetch the SoundLibrary service
 * from the engine, take the mixer and the clips from it by recipe name, and wrap each clip with a
 * cue name, a mixer group and a volume. The component sits on the manager object, and the caller
 * gets a plain pointer to it.
 */
#include "scenes/LevelSoundBuilder.hpp"

#include <memory>
#include <string>

#include "app/In_Game_Audio_Manager.hpp"
#include "app/Main_Scene_Audio_Manager.hpp"
#include "platform/core/GameObject.hpp"
#include "scenes/SoundCue.hpp"
#include "scenes/SoundLibrary.hpp"

namespace {
// The mixer groups of the exposed volumes: the level's effects fade out at its
// end, the end card's and the buttons' do not.
constexpr const char* InGame = "InGame";
constexpr const char* EndGame = "EndGame";
constexpr const char* Menu = "Menu";

using SoundCue::Heard;
}  // namespace

// Keeps only the audio subfolder: an assetsDir of "assets" becomes "assets/audio".
LevelSoundBuilder::LevelSoundBuilder(Engine& engine, std::filesystem::path assetsDir)
    : _engine(engine), _audioDir(std::move(assetsDir) / "audio") {}

In_Game_Audio_Manager* LevelSoundBuilder::Build(GameObject& manager) {
    SoundLibrary& sounds = _engine.Service<SoundLibrary>();
    auto clip = [&](const char* recipe) { return sounds.Clip(_audioDir, recipe); };
    auto* am = manager.AddComponent<In_Game_Audio_Manager>();
    am->_audioMixer = sounds.Mixer(_audioDir);
    // A straight line from (0, 0) to (1, 1), so a quarter of the way in the value is 0.25.
    am->_curve = AnimationCurve::Linear(0, 0, 1, 1);
    am->_janitors = {SoundCue::Make("JanitorCounter", clip("janitor_tick"), InGame, 0.8f),
                     SoundCue::Make("JanitorDelivered", clip("janitor_cheer"), InGame, 0.8f),
                     SoundCue::Make("JanitorBonusLost", clip("janitor_grumble"), InGame, 0.8f)};
    am->_points = {SoundCue::Make("PointsGained", clip("ding"), InGame, 0.6f),
                   SoundCue::Make("PointsLost", clip("points_loss"), InGame, 0.7f)};
    am->_boardLift = SoundCue::Make("BoardLift", clip("board"), InGame, 0.6f);
    am->_exitLift = SoundCue::Make("ExitLift", clip("alight"), InGame, 0.6f);
    am->_levelSucceed = SoundCue::Make("LevelSucceed", clip("fanfare"), EndGame, 0.8f);
    am->_levelFail = SoundCue::Make("LevelFail", clip("level_fail"), InGame, 0.8f);
    am->_pauseNoise = SoundCue::Make("PauseNoise", clip("pause_click"), InGame, 0.7f);
    am->_playNoise = SoundCue::Make("PlayNoise", clip("resume_click"), InGame, 0.7f);
    // Restart and exit share one clip and both leave the level, so they are marked to be heard
    // through the change of scene, on a group that does not fade with the level's effects.
    am->_restart = SoundCue::Make("Restart", clip("whoosh"), Menu, 0.7f, Heard::AcrossLoad);
    am->_exit = SoundCue::Make("Exit", clip("whoosh"), Menu, 0.7f, Heard::AcrossLoad);
    am->_starAppear = SoundCue::Make("StarAppear", clip("star"), EndGame, 0.7f);
    am->_menuPress = SoundCue::Make("MenuPress", clip("click"), Menu, 0.7f, Heard::AcrossLoad);
    am->_endCardNoise = SoundCue::Make("EndCardNoise", clip("end_card"), EndGame, 0.7f);
    return am;
}

Main_Scene_Audio_Manager* LevelSoundBuilder::BuildStartScreen(GameObject& manager) {
    SoundLibrary& sounds = _engine.Service<SoundLibrary>();
    auto* am = manager.AddComponent<Main_Scene_Audio_Manager>();
    am->_audioMixer = sounds.Mixer(_audioDir);
    am->_curve = AnimationCurve::Linear(0, 0, 1, 1);
    am->_menuPress = SoundCue::Make("MenuPress", sounds.Clip(_audioDir, "click"), Menu, 0.7f, Heard::AcrossLoad);
    return am;
}
