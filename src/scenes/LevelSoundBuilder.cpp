#include "scenes/LevelSoundBuilder.hpp"

#include <memory>
#include <string>

#include "app/In_Game_Audio_Manager.hpp"
#include "app/Main_Scene_Audio_Manager.hpp"
#include "app/Preserved_Sound.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/GameObject.hpp"
#include "scenes/SoundLibrary.hpp"

namespace {
// The mixer groups of the exposed volumes: the level's effects fade out at its
// end, the end card's and the buttons' do not.
constexpr const char* InGame = "InGame";
constexpr const char* EndGame = "EndGame";
constexpr const char* Menu = "Menu";

enum class Heard { InScene, AcrossLoad };

Template Cue(const std::string& name, std::shared_ptr<const AudioClip> clip, const char* group, float volume,
             Heard heard = Heard::InScene) {
    return Template(name, [clip = std::move(clip), group, volume, heard](GameObject& root) {
        auto* source = root.AddComponent<AudioSource>();
        source->clip = clip;
        source->volume = volume;
        source->outputGroup = group;
        Sound* sound = heard == Heard::AcrossLoad ? root.AddComponent<Preserved_Sound>() : root.AddComponent<Sound>();
        sound->SoundBucket = {clip};
        sound->_as = source;
    });
}
}  // namespace

LevelSoundBuilder::LevelSoundBuilder(Engine& engine, std::filesystem::path assetsDir)
    : _engine(engine), _audioDir(std::move(assetsDir) / "audio") {}

In_Game_Audio_Manager* LevelSoundBuilder::Build(GameObject& manager) {
    SoundLibrary& sounds = _engine.Service<SoundLibrary>();
    auto clip = [&](const char* recipe) { return sounds.Clip(_audioDir, recipe); };
    auto* am = manager.AddComponent<In_Game_Audio_Manager>();
    am->_audioMixer = sounds.Mixer(_audioDir);
    am->_curve = AnimationCurve::Linear(0, 0, 1, 1);
    am->_janitors = {Cue("JanitorCounter", clip("janitor_tick"), InGame, 0.8f),
                     Cue("JanitorDelivered", clip("janitor_cheer"), InGame, 0.8f),
                     Cue("JanitorBonusLost", clip("janitor_grumble"), InGame, 0.8f)};
    am->_points = {Cue("PointsGained", clip("ding"), InGame, 0.6f), Cue("PointsLost", clip("points_loss"), InGame, 0.7f)};
    am->_boardLift = Cue("BoardLift", clip("board"), InGame, 0.6f);
    am->_exitLift = Cue("ExitLift", clip("alight"), InGame, 0.6f);
    am->_levelSucceed = Cue("LevelSucceed", clip("fanfare"), EndGame, 0.8f);
    am->_levelFail = Cue("LevelFail", clip("level_fail"), InGame, 0.8f);
    am->_pauseNoise = Cue("PauseNoise", clip("pause_click"), InGame, 0.7f);
    am->_playNoise = Cue("PlayNoise", clip("resume_click"), InGame, 0.7f);
    am->_restart = Cue("Restart", clip("whoosh"), Menu, 0.7f, Heard::AcrossLoad);
    am->_exit = Cue("Exit", clip("whoosh"), Menu, 0.7f, Heard::AcrossLoad);
    am->_starAppear = Cue("StarAppear", clip("star"), EndGame, 0.7f);
    am->_menuPress = Cue("MenuPress", clip("click"), Menu, 0.7f, Heard::AcrossLoad);
    am->_endCardNoise = Cue("EndCardNoise", clip("end_card"), EndGame, 0.7f);
    return am;
}

Main_Scene_Audio_Manager* LevelSoundBuilder::BuildStartScreen(GameObject& manager) {
    SoundLibrary& sounds = _engine.Service<SoundLibrary>();
    auto* am = manager.AddComponent<Main_Scene_Audio_Manager>();
    am->_audioMixer = sounds.Mixer(_audioDir);
    am->_curve = AnimationCurve::Linear(0, 0, 1, 1);
    am->_menuPress = Cue("MenuPress", sounds.Clip(_audioDir, "click"), Menu, 0.7f, Heard::AcrossLoad);
    return am;
}
