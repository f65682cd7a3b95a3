/*
 * Assembles the persistent App object and hands back the manager in charge. Build sets up the
 * mixer from the audio folder first, then creates one object carrying the manager and three
 * looping sources and fills the manager's fields by hand. The clips come from the engine's shared
 * SoundLibrary service, asked for by recipe name.
 */
#include "scenes/AppBuilder.hpp"

#include <array>
#include <string>

#include "app/App_Manager.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/core/Engine.hpp"
#include "platform/core/GameObject.hpp"
#include "scenes/SoundLibrary.hpp"

namespace {
struct Track {
    const char* recipe;
    float volume;
};
// By track number: the menu, the ten buildings, the tutorial (build index 11).
constexpr std::array<Track, 12> Tracks{{{"music_bed", 0.7f},
                                        {"music_01", 0.6f},
                                        {"music_02", 0.6f},
                                        {"music_03", 0.6f},
                                        {"music_04", 0.6f},
                                        {"music_05", 0.6f},
                                        {"music_06", 0.6f},
                                        {"music_07", 0.6f},
                                        {"music_08", 0.6f},
                                        {"music_09", 0.6f},
                                        {"music_10", 0.6f},
                                        {"music_01", 0.6f}}};
constexpr float CityVolume = 0.5f;  // each layer's full volume; the mix shares it out by building
}  // namespace

AppBuilder::AppBuilder(Engine& engine, std::filesystem::path assetsDir)
    : _engine(engine), _audioDir(std::move(assetsDir) / "audio") {}

App_Manager* AppBuilder::Build(FirstScene first) {
    SoundLibrary& sounds = _engine.Service<SoundLibrary>();
    sounds.Mixer(_audioDir);
    {
        Engine::BuildScope scope(_engine);
        GameObject* go = _engine.CreateGameObject("App");
        go->tag = "GameHasStarted";
        // Called three times on the same object, so the music and the two city layers are separate
        // sources that can sound together.
        auto loop = [&](std::shared_ptr<const AudioClip> clip, float volume, const char* group) {
            auto* source = go->AddComponent<AudioSource>();
            source->clip = std::move(clip);
            source->volume = volume;
            source->loop = true;
            source->playOnAwake = true;
            source->outputGroup = group;
            return source;
        };
        auto* app = go->AddComponent<App_Manager>();
        for (const Track& t : Tracks) {
            // Only the track that plays is synthesised, when it starts.
            app->_tracks.push_back(sounds.Clip(_audioDir, t.recipe));
            // Pushed in step with _tracks, so one index finds both a clip and its volume: index 11
            // gives music_01 at 0.6.
            app->_trackVolume.push_back(t.volume);
        }
        // Reads the first entry of the list filled just above, so the loop over Tracks has to come
        // before it.
        app->_music = loop(app->_tracks[0], Tracks[0].volume, "Music");
        app->_lowerCityScape = loop(sounds.Clip(_audioDir, "city_low"), CityVolume, "Ambience");
        app->_higherCityScape = loop(sounds.Clip(_audioDir, "city_high"), CityVolume, "Ambience");
        app->_curve = AnimationCurve::EaseInOut(0, 0, 1, 1);
        app->ResetMusic = first == FirstScene::Level;
    }
    // Asked for after the scope has closed, and not taken from app, because an earlier manager may
    // be the one that stays.
    return App_Manager::instance();
}
