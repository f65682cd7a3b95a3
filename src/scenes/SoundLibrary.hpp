#pragma once
#include <filesystem>
#include <map>
#include <memory>
#include <string>

#include "platform/audio/AudioClip.hpp"
#include "platform/core/Engine.hpp"

class AudioMixer;

// The run's sounds, made from their recipes once (a level loaded again reuses
// its clips), and the game's mixer, loaded into the audio service once.
class SoundLibrary : public EngineService {
public:
    explicit SoundLibrary(Engine& engine) : _engine(engine) {}

    // `audioDir`/<name>.json, read and checked now, synthesised when it is first heard.
    // Throws AssetError for a bad recipe.
    std::shared_ptr<const AudioClip> Clip(const std::filesystem::path& audioDir, const std::string& name);
    // The mixer of `audioDir`/mixer.json, also set as the audio service's. Throws AssetError.
    std::shared_ptr<AudioMixer> Mixer(const std::filesystem::path& audioDir);

private:
    Engine& _engine;
    std::map<std::filesystem::path, std::shared_ptr<const AudioClip>> _clips;
    std::shared_ptr<AudioMixer> _mixer;
};
